#include "MyPageVC.h"

#include "core/skin/SkinTheme.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/AccountRights.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"

MyPageVC::MyPageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("我的"));
}

MyPageVC::~MyPageVC()
{
    delete m_themeWind.data();
}

void MyPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    const qreal W = ScreenMetrics::W();
    const qreal headerH = ScreenMetrics::isNarrow() ? Style::narrowHeaderHeight : Style::headerHeight;
    m_header = new ImageView(view());
    m_header->setContentMode(ImageView::ContentMode::AspectFill);
    m_header->setGeometry(QRectF(0, 0, W, headerH).toRect());
    m_drawerButton = headerButton(QStringLiteral("N"), 0);
    m_drawerButton->setGeometry(QRectF(0, Style::buttonTop, Style::buttonSide, Style::buttonSide).toRect());
    m_skinButton = headerButton(QString(QChar(0x02DC)), 1);
    m_skinButton->setGeometry(
        QRectF(W - Style::buttonSide, Style::buttonTop, Style::buttonSide, Style::buttonSide).toRect());
    setHeaderMessage();

    m_themeWind = new KAlertView;
    m_themeWind->setDelegate(this);
    createSwipe();
}

Button *MyPageVC::headerButton(const QString &glyph, int index)
{
    auto *button = new Button(view());
    button->setTitleFont(Fonts::icon(Style::glyphSize));
    button->setTitle(glyph);
    button->setTitleColor(Qt::white);
    connect(button, &Button::clicked, this, [this, index] { navgationClick(index); });
    return button;
}

void MyPageVC::viewWillAppear(bool animated)
{
    TabRootController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(true);
}

void MyPageVC::viewDidAppear(bool animated)
{
    TabRootController::viewDidAppear(animated);
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(true, false);
        nav->navigationBar()->setTranslucent(true);
    }
    setHeaderMessage();
}

void MyPageVC::setHeaderMessage()
{
    if (m_header)
        m_header->setImageName(SkinTheme::mybg());
}

void MyPageVC::navgationClick(int index)
{
    if (index == 0) {
        showSideBarVC();
        return;
    }
    if (index != 1 || loginClick())
        return;
    const AccountRights::Gate gate = AccountRights::gate(skinRight());
    if (gate.isUnLock) {
        if (m_themeWind)
            m_themeWind->show();
        return;
    }
    QDAlerterView::alerterTitle(QStringLiteral("提示"), AccountRights::lockedMessage(gate.unLockNeedLevel),
                                Style::lockedToastSeconds);
}

void MyPageVC::colorSelectedAtIndex(int index)
{
    SkinTheme::colorSelectedAtIndex(index);
}

void MyPageVC::alertViewAtIndex(KAlertView *alertView, int index)
{
    Q_UNUSED(alertView);
    colorSelectedAtIndex(index);
    NotificationCenter::defaultCenter().post(SkinTheme::changedNotification(), this);
}

void MyPageVC::swipeFrom(SwipeGesture::Direction direction, QPointF start)
{
    swipeOpeningDrawerAtEdge(direction, start);
}
