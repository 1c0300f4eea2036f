/*
 * Implements the tab root: a process-wide drawer factory slot, the drawer made on view load, and
 * the drawer's callbacks. Each callback takes its maker from DrawerScreens::shared() and checks
 * sign-in through loginClick where the row needs it. It then pushes the screen on this screen's
 * stack via push, which deals with null screens and a missing stack. Swipe recognisers record
 * where each touch began and hand the direction and start to swipeFrom, which posts "changeVC" and
 * may open the drawer.
 */
#include "TabRootController.h"

#include "DrawerScreens.h"
#include "LoginGate.h"
#include "core/base/CommoneTopNavigation.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/AppConfig.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"

#include <QUrlQuery>

namespace {
SideBarFactory &factorySlot()
{
    // One slot for all tab roots. It stays empty until setSideBarFactory runs, and drawers made
    // after that use what it set.
    static SideBarFactory factory;
    return factory;
}

QString directionText(SwipeGesture::Direction direction)
{
    // Any direction other than Left is reported as "right".
    return direction == SwipeGesture::Left ? QStringLiteral("left") : QStringLiteral("right");
}
} // namespace

TabRootController::TabRootController(QObject *parent) : PublicController(parent) {}

TabRootController::~TabRootController() = default;

void TabRootController::setSideBarFactory(SideBarFactory factory)
{
    factorySlot() = std::move(factory);
}

const SideBarFactory &TabRootController::sideBarFactory()
{
    return factorySlot();
}

void TabRootController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Null when no factory is registered; showSideBarVC then does nothing and the level falls back
    // to "0".
    m_sideBar = createSideBar();
    hiddenNoContentTipsView(false);
}

std::unique_ptr<SideBar> TabRootController::createSideBar()
{
    const SideBarFactory &factory = sideBarFactory();
    // An empty factory gives no drawer instead of being called.
    return factory ? factory(this, QStringLiteral("0")) : nullptr;
}

QString TabRootController::levelRightsBase() const
{
    return AppConfig::instance().webBase();
}

void TabRootController::showSideBarVC()
{
    if (m_sideBar)
        m_sideBar->showSideBarVC();
}

bool TabRootController::loginClick()
{
    // When signed in, it answers false and callers go on. Otherwise the sign-in screen is
    // presented and true tells callers to stop.
    if (LoginGate::checkIsLogined(QStringLiteral("0")))
        return false;
    LoginGate::presentLogin(this);
    return true;
}

QString TabRootController::drawerRowAddress(int row) const
{
    switch (row) {
    case 1:
        return AppConfig::instance().serverBase() + QStringLiteral("/MobileWeb/integral/shop.html");
    case 2:
        return AppConfig::instance().serverBase() + QStringLiteral("/MobileWeb/integral/rule.html");
    case 3: {
        const QString level = m_sideBar ? m_sideBar->Level() : QStringLiteral("0");
        // The level goes in as a query value, so it cannot add a query item of its own.
        QUrl address(levelRightsBase() + QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("userLv"), QString::fromLatin1(QUrl::toPercentEncoding(level)));
        address.setQuery(query);
        // A level of "3" gives an address ending in jurisdiction.html?userLv=3.
        return address.toString(QUrl::FullyEncoded);
    }
    default:
        // Rows 0 and 4, and any other row, give an empty string.
        return {};
    }
}

void TabRootController::push(ViewController *controller)
{
    NavigationController *nav = navigationController();
    if (!controller)
        return;
    // Without a stack, the screen is deleted here, since nothing else would own it.
    if (!nav) {
        delete controller;
        return;
    }
    nav->pushViewController(controller, true);
}

void TabRootController::clickCellTag(int row)
{
    const DrawerScreens &screens = DrawerScreens::shared();
    // Messages open without a sign-in check.
    if (row == 0) {
        if (screens.messages)
            push(screens.messages());
        return;
    }
    // The range check comes first, so rows outside 1 to 4 never present sign-in. Rows 1 to 4 stop
    // here when nobody is signed in.
    if (row < 1 || row > 4 || loginClick())
        return;
    switch (row) {
    case 1:
    case 2:
        if (screens.integralMall)
            push(screens.integralMall(row - 1, drawerRowAddress(row)));
        break;
    case 3:
        if (screens.userRights)
            push(screens.userRights(QUrl(drawerRowAddress(row))));
        break;
    case 4:
        if (screens.invitation)
            push(screens.invitation());
        break;
    default:
        break;
    }
}

void TabRootController::sideViewsHeadClick(QWidget *headButton)
{
    Q_UNUSED(headButton);
    if (loginClick())
        return;
    const DrawerScreens &screens = DrawerScreens::shared();
    if (!screens.personalHome)
        return;
    const MyMessageObject::Ptr me = MyMessageObject::MySelfInfoUser();
    PublicController *page = screens.personalHome(me->MySelfUserID(), me->MySelfName());
    // The subclass decides whether the page is told to hide the navigation bar.
    if (page && hidesNavBarUnderPersonalHome())
        page->setIsHiddenNavBarWithSuper(true);
    push(page);
}

void TabRootController::sideViewsSheZhiClick()
{
    // Settings open without a sign-in check.
    if (DrawerScreens::shared().settings)
        push(DrawerScreens::shared().settings());
}

void TabRootController::sideViewsHeadQianDaoClickLogin()
{
    // Only presents sign-in when nobody is signed in; the answer is not used.
    loginClick();
}

void TabRootController::createSwipe()
{
    for (SwipeGesture::Direction direction : {SwipeGesture::Left, SwipeGesture::Right}) {
        // Each recogniser has its own start point, shared by its two lambdas and kept alive by
        // them.
        auto *swipe = new SwipeGesture(view(), direction);
        // The recogniser reports where the finger is now; the rules ask where the swipe began.
        auto start = std::make_shared<QPointF>();
        // Called for every touch: it records the point and never refuses the touch.
        swipe->shouldReceiveTouch = [start](GestureRecognizer *, QPointF pos) {
            *start = pos;
            return true;
        };
        connect(swipe, &GestureRecognizer::triggered, this,
                [this, swipe, start] { swipeFrom(swipe->recognizedDirection(), *start); });
    }
}

void TabRootController::swipeFrom(SwipeGesture::Direction direction, QPointF start)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("changeVC"), directionText(direction));
    // A rightward swipe from x 40 posts "right" and opens the drawer, while one from x 100 only
    // posts. Leftward swipes never open it.
    if (direction == SwipeGesture::Right && start.x() >= 0 && start.x() <= Style::drawerEdge)
        showSideBarVC();
}

void TabRootController::swipeOpeningDrawerAtEdge(SwipeGesture::Direction direction, QPointF start)
{
    // Here the start point decides alone: from x 0 to 66, in either direction, the drawer opens
    // and nothing is posted.
    if (start.x() >= 0 && start.x() <= Style::drawerEdge) {
        showSideBarVC();
        return;
    }
    NotificationCenter::defaultCenter().post(QStringLiteral("changeVC"), directionText(direction));
}

void TabRootController::NavButtonClick(Button *sender)
{
    // A null sender or any other tag is ignored.
    if (sender && sender->tag() == kLeftTag)
        showSideBarVC();
}

SegmentedControl *TabRootController::setSegmentedNavState(qreal widthInset, const QStringList &titles,
                                                          const QString &rightGlyph)
{
    // Kept in m_segments so that segmentedControl() returns it later.
    m_segments = CommoneTopNavigation().topCenterSegmentedControl(ScreenMetrics::W() - widthInset, titles);
    SetNavStateTitleView(m_segments, QStringLiteral("N"), rightGlyph, false);
    return m_segments;
}
