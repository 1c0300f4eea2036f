/*
 * Runs the me tab: a header with the profile, level, points and counters, and a grouped menu under
 * it. The constructor asks for level and points. Each appearance bumps m_headerUser, rebuilds the
 * header from the stored profile and, for a signed-in user, asks for counters and level again.
 * Replies are dropped if they captured an older m_headerUser. Header taps lead to the drawer, the
 * skin chooser or a follows, fans or favourites list. Menu rows go through openRow, which is keyed
 * by section*10+row. Every push goes through pushTarget.
 */
#include "MyPageVC.h"

#include "MyAttentionVC.h"
#include "PersonalInfoVC.h"
#include "PersonalPages.h"
#include "PersonalRequests.h"
#include "VKMyCellHeadView.h"
#include "VKMyCellView.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/skin/SkinTheme.h"
#include "kit/ui/Palette.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/AccountRights.h"
#include "net/session/WriteHelper.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// A menu row is built from a code point, an RGB colour and a title, with the news badge off.
VKMyCell myPageRow(ushort glyph, QRgb colour, const QString &title)
{
    return {QString(QChar(glyph)), QColor(colour), title, false};
}

QString myPageNumber(const QVariantMap &map, const QString &key)
{
    // The value is read as an integer and then written as text. For example, "5" or 5 gives "5",
    // while a missing or non-numeric value gives "0".
    return QString::number(map.value(key).toLongLong());
}

} // namespace

MyPageVC::MyPageVC(QObject *parent) : TabRootController(parent), m_requests(new PersonalRequests(this))
{
    setTitle(QStringLiteral("我的"));
    // This request captures m_headerUser as 0. The first viewDidAppear raises it to 1 before
    // sending its own request, so a constructor reply that arrives after that is dropped.
    requestLevelAndPoints();
}

MyPageVC::~MyPageVC()
{
    // m_themeWind is created without a parent, so the page deletes it. The QPointer reads null if
    // it is already gone, and deleting null does nothing.
    delete m_themeWind.data();
}

std::optional<QString> MyPageVC::signedInUser()
{
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
}

ImageView *MyPageVC::headerImage() const
{
    return m_headView ? m_headView->backgroundImage() : nullptr;
}

Button *MyPageVC::drawerButton() const
{
    return m_headView ? m_headView->leftButton() : nullptr;
}

Button *MyPageVC::skinButton() const
{
    return m_headView ? m_headView->rightButton() : nullptr;
}

void MyPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    // Every press the window broadcasts is recorded by noteTouchStart, and swipeFrom reads it.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("nScreenTouch"),
                                                    [this](const Notification &n) { noteTouchStart(n); });
    createSwipe();
    createView();
    m_themeWind = new KAlertView;
    m_themeWind->setDelegate(this);
}

void MyPageVC::createView()
{
    const qreal width = ScreenMetrics::W();
    const qreal headHeight = VKMyCellHeadView::heightFor(width);
    m_headView = new VKMyCellHeadView(QRectF(0, 0, width, headHeight).toRect(), view());
    m_headView->show();
    // The header's callbacks hold a QPointer, so a tap that arrives after the page is destroyed
    // does nothing.
    const QPointer<MyPageVC> self(this);
    m_headView->tapBlock = [self](int) {
        if (self)
            self->sideViewsHeadClick(nullptr);
    };
    m_headView->attentionTabClickBlock = [self](int tag) {
        if (self)
            self->tabClick(tag);
    };
    m_headView->navgationTapClickBlock = [self](int index) {
        if (self)
            self->navgationClick(index);
    };
    setHeaderMessage();
    buildMenu();
    // The menu fills the space between the header and the tab bar. For example, a screen height of
    // 667 and a header of 200 leave 667-200-49 = 418.
    m_table = new TableView(TableView::Style::Grouped, view());
    m_table->setGeometry(
        QRectF(0, headHeight, width, ScreenMetrics::H() - headHeight - Style::tabBarHeight).toRect());
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->registerCellClass<VKMyCellView>(Style::cellIdentifier);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
}

void MyPageVC::buildMenu()
{
    // Five sections. Their positions are the codes that openRow switches on, row [0][0] carries
    // the badge that changeMessageNewIcon sets, and [4][1] is the settings row that skips the
    // sign-in check.
    m_arrDatas = {
        {myPageRow(0x2014, 0xea535d, QStringLiteral("动态消息"))},
        {myPageRow(0x201C, 0x6dba43, QStringLiteral("个人信息")),
         myPageRow(0x201D, 0xfabe00, QStringLiteral("个人相册"))},
        {myPageRow(0x2018, 0x00afcc, QStringLiteral("我的艺圈")),
         myPageRow(0x2019, 0x8ec43c, QStringLiteral("我的视频"))},
        {myPageRow(0x00F7, 0x2b71b8, QStringLiteral("我创建的圈子")),
         myPageRow(0x2039, 0xef858c, QStringLiteral("我参与的活动"))},
        {myPageRow('k', 0xf08200, QStringLiteral("账号与安全")),
         myPageRow('l', 0x2b71b8, QStringLiteral("软件设置"))},
    };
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
    // Replies asked for by an earlier appearance may belong to a user who has signed out since.
    ++m_headerUser;
    if (!signedInUser()) {
        // The user who signed out leaves neither the level nor the news badge behind.
        m_arrUsersLeveAndJiFen.reset();
        changeMessageNewIcon(false);
        setHeaderMessage();
        return;
    }
    // The header is first filled from the stored profile and the cached level, and the two
    // requests then refresh it.
    setHeaderMessage();
    requestIsNewIcon();
    requestLevelAndPoints();
}

void MyPageVC::setHeaderMessage()
{
    // The header data is reset first, so the counters read "0" again until requestIsNewIcon's
    // reply comes in.
    m_myHeadData = VKMyCellHead();
    const std::optional<QString> user = signedInUser();
    // When signed out, or when no profile is stored, the map is empty. The header then shows the
    // placeholder name and an empty head picture.
    const QVariantMap profile =
        user ? WriteHelper::getUserInfosFromFileWithUserID(*user).value_or(QVariantMap()) : QVariantMap();
    m_myHeadData.vk_HeadUrl = profile.isEmpty() ? QString("") : profile.value("HeadImagePath").toString();
    m_myHeadData.vk_Name = profile.isEmpty() ? QStringLiteral("用户名称") : profile.value("Name").toString();
    m_myHeadData.vk_ShouCang = QStringLiteral("0");
    m_myHeadData.vk_Leave = QStringLiteral("1");
    m_myHeadData.vk_JiFen = QStringLiteral("0");
    m_myHeadData.vk_GuanZhu = QStringLiteral("0");
    m_myHeadData.vk_Fans = QStringLiteral("0");
    m_myHeadData.vk_BackImg = SkinTheme::mybg();
    // The cached level and points are shown only together with a stored profile; otherwise the
    // defaults "1" and "0" stay.
    if (!profile.isEmpty() && m_arrUsersLeveAndJiFen) {
        m_myHeadData.vk_Leave = myPageNumber(*m_arrUsersLeveAndJiFen, QStringLiteral("Level"));
        m_myHeadData.vk_JiFen = myPageNumber(*m_arrUsersLeveAndJiFen, QStringLiteral("Integral"));
    }
    if (m_headView)
        m_headView->refreshDataWithModel(m_myHeadData);
}

void MyPageVC::requestLevelAndPoints()
{
    const std::optional<QString> user = signedInUser();
    if (!user)
        return;
    m_requests->levelAndPoints(
        *user, [this, asked = m_headerUser](const PersonalRequests::RecordResult &result) {
            // A reply that comes after its user signed out (or another signed in) is not this header's.
            if (asked != m_headerUser)
                return;
            if (!result.replied) {
                CommonHelper::showAlertWithMsg(Style::requestFailed, Style::failedToastSeconds);
                return;
            }
            // A successful reply with an empty map counts as a failure too.
            if (!result.succeeded() || !result.payload || result.payload->isEmpty()) {
                CommonHelper::showAlertWithMsg(Style::levelFailed, Style::levelToastSeconds);
                return;
            }
            // The result is cached so that later calls to setHeaderMessage keep showing it.
            m_arrUsersLeveAndJiFen = *result.payload;
            m_myHeadData.vk_Leave = myPageNumber(*result.payload, QStringLiteral("Level"));
            m_myHeadData.vk_JiFen = myPageNumber(*result.payload, QStringLiteral("Integral"));
            if (m_headView)
                m_headView->refreshDataWithModel(m_myHeadData);
        });
}

void MyPageVC::requestIsNewIcon()
{
    // The signed-in user of the session store: the one in memory outlives a sign-out.
    const QString user = signedInUser().value_or(QString());
    m_requests->meCounters(user, [this, asked = m_headerUser](const PersonalRequests::RecordResult &result) {
        if (asked != m_headerUser)
            return;
        // A refusal from the server is silent; only a missing reply or payload shows the toast.
        if (result.replied && !result.succeeded())
            return;
        if (!result.replied || !result.payload) {
            CommonHelper::showAlertWithMsg(Style::countersFailed, Style::failedToastSeconds);
            return;
        }
        const QVariantMap &value = *result.payload;
        // The badge is on when either count is non-zero.
        changeMessageNewIcon(value.value(QStringLiteral("NewSystemInfo")).toLongLong() != 0 ||
                             value.value(QStringLiteral("NewThemeDynamic")).toLongLong() != 0);
        // ToAttUserCount fills the fans counter and AttUserCount fills the follows counter.
        m_myHeadData.vk_Fans = myPageNumber(value, QStringLiteral("ToAttUserCount"));
        m_myHeadData.vk_GuanZhu = myPageNumber(value, QStringLiteral("AttUserCount"));
        m_myHeadData.vk_ShouCang = myPageNumber(value, QStringLiteral("CollCount"));
        if (m_headView)
            m_headView->refreshDataWithModel(m_myHeadData);
    });
}

void MyPageVC::changeMessageNewIcon(bool haveNew)
{
    // Does nothing until buildMenu has filled the first section.
    if (m_arrDatas.isEmpty() || m_arrDatas.first().isEmpty())
        return;
    m_arrDatas[0][0].vk_HaveNew = haveNew;
    if (m_table)
        m_table->reloadData();
}

void MyPageVC::navgationClick(int index)
{
    if (index == 0) {
        showSideBarVC();
        return;
    }
    // Indexes other than 0 and 1 are ignored. For 1, a true from loginClick ends the click, as it
    // does in tabClick and didSelectRow.
    if (index != 1 || loginClick())
        return;
    // The skinRight code decides the gate. When locked, a toast shows the level needed for 0.5
    // seconds.
    const AccountRights::Gate gate = AccountRights::gate(skinRight());
    if (gate.isUnLock) {
        if (m_themeWind)
            m_themeWind->show();
        return;
    }
    QDAlerterView::alerterTitle(QStringLiteral("提示"), AccountRights::lockedMessage(gate.unLockNeedLevel),
                                Style::lockedToastSeconds);
}

void MyPageVC::tabClick(int tag)
{
    // Tags outside 0 to 2 are ignored before the sign-in check runs.
    if (tag < 0 || tag > 2 || loginClick())
        return;
    if (tag == 2) {
        // When the favourites factory is unset, the tap does nothing.
        if (const auto &make = PersonalPages::shared().favourites)
            pushTarget(make());
        return;
    }
    // No TpUserID is set, so the list is of the signed-in user's follows or fans.
    auto *list = new MyAttentionVC;
    list->setActionNum(tag == 0 ? MyAttentionVC::followsAction() : MyAttentionVC::fansAction());
    list->setTitle(tag == 0 ? QStringLiteral("关注") : QStringLiteral("粉丝"));
    pushTarget(list);
}

void MyPageVC::colorSelectedAtIndex(int index)
{
    SkinTheme::colorSelectedAtIndex(index);
}

void MyPageVC::alertViewAtIndex(KAlertView *alertView, int index)
{
    Q_UNUSED(alertView);
    // The chosen colour is stored first and then announced, so observers of the change read the
    // new record.
    colorSelectedAtIndex(index);
    NotificationCenter::defaultCenter().post(SkinTheme::changedNotification(), this);
}

void MyPageVC::swipeFrom(SwipeGesture::Direction direction, QPointF start)
{
    // The press recorded from the window's broadcast wins over the gesture's own start; the
    // gesture's start is used only when no press was recorded.
    swipeOpeningDrawerAtEdge(direction, m_touchStart.value_or(start));
}

// Over the menu the scroller holds a press back and hands it on later where the pointer is by
// then, so where a swipe began is taken from the window's own broadcast of the press.
void MyPageVC::noteTouchStart(const Notification &notification)
{
    const auto touch = notification.userInfo.value(QStringLiteral("data")).value<ScreenTouch>();
    // Only a Began touch with a non-zero timestamp counts, and only once the view is loaded and
    // sits in a window.
    if (touch.phase != ScreenTouch::Began || touch.timestamp == 0 || !isViewLoaded() || !view()->window())
        return;
    // The window position is mapped into the view's own coordinates.
    m_touchStart = view()->mapFrom(view()->window(), touch.windowPos);
}

int MyPageVC::numberOfSections(TableView *)
{
    return int(m_arrDatas.size());
}

int MyPageVC::numberOfRows(TableView *, int section)
{
    // QList::value gives an empty list for a section that does not exist, so such a section has 0
    // rows.
    return int(m_arrDatas.value(section).size());
}

TableViewCell *MyPageVC::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<VKMyCellView *>(tableView->dequeueReusableCell(Style::cellIdentifier));
    View::setTag(cell, indexPath.row);
    // A row out of range refreshes the cell with a default VKMyCell.
    cell->refreshData(m_arrDatas.value(indexPath.section).value(indexPath.row));
    return cell;
}

qreal MyPageVC::heightForHeader(TableView *, int)
{
    return Style::sectionHeader;
}

qreal MyPageVC::heightForFooter(TableView *, int)
{
    return Style::sectionFooter;
}

void MyPageVC::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // Only the settings row, section 4 row 1, opens without the sign-in check.
    const bool settings = indexPath.section == 4 && indexPath.row == 1;
    if (!settings && loginClick())
        return;
    openRow(indexPath);
}

void MyPageVC::openRow(const IndexPath &indexPath)
{
    const PersonalPages &pages = PersonalPages::shared();
    // A factory that is unset opens nothing. Any extra arguments are passed on to the factory.
    const auto open = [this](const auto &make, auto &&...args) {
        if (make)
            pushTarget(make(args...));
    };
    // The key is section*10+row, so section 3 row 1 gives 31. This stays unique while every
    // section has fewer than ten rows.
    switch (indexPath.section * 10 + indexPath.row) {
    case 0:
        open(DrawerScreens::shared().messages);
        break;
    case 10:
        pushTarget(new PersonalInfoVC);
        break;
    case 11:
        open(pages.ownAlbum);
        break;
    case 20:
        // The circles factory is given an empty user ID here.
        open(pages.userCircles, QString());
        break;
    case 21:
        open(pages.ownVideos);
        break;
    case 30:
        open(pages.createdCircles);
        break;
    case 31:
        open(HomeEntryScreens::shared().activityList, true);
        break;
    case 40:
        open(pages.accountSafety);
        break;
    case 41:
        open(DrawerScreens::shared().settings);
        break;
    default:
        break;
    }
}

void MyPageVC::pushTarget(ViewController *target)
{
    // A null screen is ignored. Without a navigation controller the screen is deleted, because
    // nothing else holds it.
    if (!target)
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(target, true);
    else
        delete target;
}
