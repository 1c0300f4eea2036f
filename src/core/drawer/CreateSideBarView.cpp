/*
 * Runs one tab root's side drawer. The constructor puts a backdrop and the SideBarView, off-screen
 * to the left, as overlays on the key window, and hooks a swipe and a tap on the backdrop to close
 * it. showSideBarVC slides the drawer in. When a user is stored and the network is reachable, it
 * sends the points and new-message requests, whose answers fill fields that bindSidebarVCDatas and
 * showMessageIcon display. The sign button runs the daily sign-in, and row, head and settings taps
 * go to the owner delegate.
 */
#include "CreateSideBarView.h"

#include "SideBarStyle.h"
#include "core/common/CommonHelper.h"
#include "core/shell/TabRootController.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QPropertyAnimation>

namespace {
QString signTitle(bool signedToday)
{
    return QString(QChar(0x0192)) + (signedToday ? QStringLiteral(" 已签到") : QStringLiteral(" 签到"));
}

int intOf(const QVariantMap &record, const QString &key)
{
    return VariantText::intValue(record.value(key));
}
} // namespace

std::optional<QString> CreateSideBarView::identity() const
{
    // Until the owner sets one, no identity: the stored session matches whatever it holds.
    if (m_userType.isEmpty())
        return std::nullopt;
    return m_userType;
}

// m_requests is this drawer's child, so its answers stop with it. The views are built before the
// gestures, which attach to m_sidebarBack.
CreateSideBarView::CreateSideBarView(QObject *parent) : QObject(parent), m_requests(new CoreRequests(this))
{
    createSideView();
    createSwipe();
}

CreateSideBarView::~CreateSideBarView()
{
    delete m_requests; // no answer reaches a drawer on its way out
    // QPointer yields null once a view has been destroyed elsewhere, so these deletes then do
    // nothing.
    delete m_sidebarVC.data();
    delete m_sidebarBack.data();
}

void CreateSideBarView::registerSideBarFactory()
{
    // The drawer is made with no QObject parent; the unique_ptr handed back to the tab root owns
    // it.
    TabRootController::setSideBarFactory([](CreateSideBarViewDelegate *owner, const QString &userType) {
        auto drawer = std::make_unique<CreateSideBarView>();
        drawer->setCreateSideBarDelegate(owner);
        drawer->setUserType(userType);
        return std::unique_ptr<SideBar>(std::move(drawer));
    });
}

qreal CreateSideBarView::drawerWidth()
{
    return ScreenMetrics::W() * SideBarStyle::widthFraction;
}

void CreateSideBarView::createSideView()
{
    Window *window = Window::keyWindow();
    const qreal w = drawerWidth();
    const qreal h = ScreenMetrics::H();

    m_sidebarBack = new QWidget;
    m_sidebarBack->resize(int(ScreenMetrics::W()), int(h));
    // The drawer starts at x = -w, out of view until it slides. m_userType is still empty here,
    // because the factory calls setUserType only after construction.
    m_sidebarVC = new SideBarView(QRectF(-w, 0, w, h).toRect(), m_userType);
    m_sidebarVC->setDelegate(this);
    // Tag 0 means not signed today: qiandaoClick acts only on tag 0, and bindSidebarVCDatas sets
    // the tag from IsSign.
    m_sidebarVC->btnQianDao()->setTag(0);
    connect(m_sidebarVC->btnQianDao(), &Button::clicked, this, &CreateSideBarView::qiandaoClick);
    if (window) {
        window->addOverlay(m_sidebarBack, true);
        window->addOverlay(m_sidebarVC, false);
    }
    m_sidebarBack->hide();
    m_sidebarVC->hide();
}

void CreateSideBarView::createSwipe()
{
    // Both gestures sit on the backdrop; a left swipe and a tap both end in TapGesture.
    auto *swipe = new SwipeGesture(m_sidebarBack, SwipeGesture::Left);
    connect(swipe, &GestureRecognizer::triggered, this, [this] { LeftSwipeFrom(); });
    auto *tap = new ::TapGesture(m_sidebarBack);
    connect(tap, &GestureRecognizer::triggered, this, [this] { TapGesture(); });
}

void CreateSideBarView::showSideBarVC()
{
    if (!m_sidebarVC)
        return;
    // Both views are raised above any overlays added since; then the drawer slides from its hidden
    // x to 0.
    m_sidebarBack->show();
    m_sidebarBack->raise();
    m_sidebarVC->show();
    m_sidebarVC->raise();
    Animations::run(
        Animations::property(m_sidebarVC, "pos", QPoint(0, m_sidebarVC->y()), SideBarStyle::slideSeconds));
    // Signed out, with or without a network: nobody's figures, nothing sent.
    if (storedUserId().isEmpty()) {
        showNobody();
        return;
    }
    // Offline with a user stored, the figures shown last stay on screen.
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    sendNewMessageRequest();
    bindDatas();
}

void CreateSideBarView::hiddenSelf()
{
    // Slides back to one drawer width left of 0, where createSideView placed it.
    setSidebarOriginX(-drawerWidth());
}

void CreateSideBarView::setSidebarOriginX(qreal x)
{
    if (!m_sidebarVC)
        return;
    // The slide's end handler can run after this drawer is gone; the QPointer makes that case
    // return at once.
    QPointer<CreateSideBarView> self(this);
    Animations::run(Animations::property(m_sidebarVC, "pos", QPoint(int(x), m_sidebarVC->y()),
                                         SideBarStyle::slideSeconds),
                    [self] {
                        if (!self || !self->m_sidebarVC)
                            return;
                        self->m_sidebarBack->hide();
                        self->m_sidebarVC->hide();
                    });
}

void CreateSideBarView::hiddensidebarVC()
{
    if (!m_sidebarVC || m_sidebarVC->isHidden())
        return;
    // Jumps straight to the closed x, so the next open slides in from the same place as after a
    // slid close. An already hidden drawer is left alone.
    m_sidebarVC->move(int(-drawerWidth()), m_sidebarVC->y());
    m_sidebarBack->hide();
    m_sidebarVC->hide();
}

void CreateSideBarView::TapGesture()
{
    // Closed or still sliding: the tap is not for us.
    if (!m_sidebarVC || m_sidebarVC->x() < 0)
        return;
    if (!m_sidebarVC->isHidden())
        hiddenSelf();
}

void CreateSideBarView::LeftSwipeFrom()
{
    TapGesture();
}

QString CreateSideBarView::storedUserId() const
{
    return WriteHelper::getUserIDWithCurrentLoginer(identity()).value_or(QString());
}

void CreateSideBarView::sendNewMessageRequest()
{
    // Who is signed in now, asked of the session store: the user in memory outlives a sign-out,
    // and nobody signed in sees no one's mark.
    const QString userId = storedUserId();
    if (userId.isEmpty())
        return;
    // "NewMyMsg" decides the mark: a nonzero value shows it, 0 hides it.
    m_requests->newMsgShowWithUserID(userId, [this](const CoreRequests::RecordResult &result) {
        if (!usable(result))
            return;
        // The whole record replaces m_messageDic on each usable reply, for messageDic() readers.
        m_messageDic = result.payload.value.value_or(QVariantMap());
        if (m_sidebarVC)
            m_sidebarVC->showMessageIcon(intOf(m_messageDic, QStringLiteral("NewMyMsg")) != 0);
    });
}

void CreateSideBarView::showNobody()
{
    // The user who signed out leaves neither the level nor the messages mark behind.
    m_jiFenMy = 0;
    // The level is text and resets to "0", its starting value.
    m_level = QStringLiteral("0");
    m_isSign = 0;
    m_signDayCount = 0;
    m_messageDic.clear();
    // The mark is cleared only when the view has its message label.
    if (m_sidebarVC && m_sidebarVC->messageBl())
        m_sidebarVC->showMessageIcon(false);
    bindHeadAndName();
    bindSidebarVCDatas();
}

void CreateSideBarView::bindDatas()
{
    // Offline, neither request is sent. selectJiFenFromService checks again because
    // handleSignInReply also calls it on its own.
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    selectJiFenFromService();
    sendNewMessageRequest();
}

void CreateSideBarView::selectJiFenFromService()
{
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    const QString userId = storedUserId();
    // With no stored user, the figures reset at once and nothing is sent.
    if (userId.isEmpty()) {
        showNobody();
        return;
    }
    m_requests->levelAndPoints(userId, [this](const CoreRequests::RecordResult &result) {
        if (!usable(result))
            return;
        const QVariantMap value = result.payload.value.value_or(QVariantMap());
        m_jiFenMy = intOf(value, QStringLiteral("Integral"));
        // The level keeps only its number as text, e.g. Level 5 becomes "5", which
        // bindSidebarVCDatas shows as "LV 5".
        m_level = QString::number(intOf(value, QStringLiteral("Level")));
        m_isSign = intOf(value, QStringLiteral("IsSign"));
        m_signDayCount = intOf(value, QStringLiteral("SignDayCount"));
        // The head and name are rebound from the session store along with the figures.
        bindHeadAndName();
        bindSidebarVCDatas();
    });
}

void CreateSideBarView::qiandaoClick(Button *sender)
{
    if (sender && sender->tag() != 0)
        return; // already signed in today
    // Offline, the alert shows and nothing is sent.
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    const QString userId = storedUserId();
    if (userId.isEmpty()) {
        // With nobody signed in, the drawer closes and the owner is asked to start signing in.
        hiddenSelf();
        if (m_owner)
            m_owner->sideViewsHeadQianDaoClickLogin();
        return;
    }
    // One daily sign-in at a time: a second tap while it is under way sends nothing.
    m_requests->dailySignIn(userId, [this](const CoreRequests::RecordResult &result) {
        // A missing reply or a "null" body ends here without a word; the code is checked in
        // handleSignInReply.
        if (result.replied && !result.payload.nullBody)
            handleSignInReply(result.payload);
    });
}

bool CreateSideBarView::usable(const CoreRequests::RecordResult &result)
{
    // Text that is not a JSON object reads as an empty reply; a null "Value" carries nothing.
    return result.replied && !result.payload.nullBody && !result.payload.valueIsNull;
}

void CreateSideBarView::handleSignInReply(const CoreRequests::Record &reply)
{
    // Only code 10000 counts as success; any other code shows nothing.
    if (reply.code != 10000)
        return;
    // The points request brings the new IsSign, so the button's tag and title follow what the
    // server returns.
    selectJiFenFromService();
    int gained = 0;
    if (!reply.valueIsNull) {
        const QVariantMap value = reply.value.value_or(QVariantMap());
        // Example: IntExp "5,12" gives 5 points, while text with no comma, such as "5", gives 0.
        const QString intExp = VariantText::text(value.value(QStringLiteral("IntExp")));
        // The points gained are the part before the first ",".
        gained = intExp.contains(QLatin1Char(','))
                     ? VariantText::intValue(intExp.section(QLatin1Char(','), 0, 0))
                     : 0;
        // The streak updates here at once, before the points reply, so the alert shows the new
        // count; with a null Value, the last known count is shown.
        m_signDayCount = intOf(value, QStringLiteral("SignDayCount"));
    }
    (new AlertView(QStringLiteral("提示"),
                   QStringLiteral("恭喜你签到成功，你已连续签到%1天,本次签到获得积分%2分。")
                       .arg(m_signDayCount)
                       .arg(gained),
                   QStringLiteral("确定")))
        ->show();
}

void CreateSideBarView::bindHeadAndName()
{
    if (!m_sidebarVC)
        return;
    const QString name = WriteHelper::getUserNameWithCurrentLoginer(identity()).value_or(QString());
    // An empty stored name shows the signed-out text "未登录".
    m_sidebarVC->lblUserName()->setText(name.isEmpty() ? QStringLiteral("未登录") : name);
    // The stored head address goes through even when empty, with defaultHead.png passed as the
    // fallback image.
    CommonHelper::net_setImageWithStringUrl(
        WriteHelper::getUserHeadImgWithCurrentLoginer(identity()).value_or(QString()), m_sidebarVC->uvHead(),
        QStringLiteral("defaultHead.png"));
}

void CreateSideBarView::bindSidebarVCDatas()
{
    if (!m_sidebarVC)
        return;
    // An empty level is shown as 0.
    if (m_level.isEmpty())
        m_level = QStringLiteral("0");
    m_sidebarVC->lblJiFen()->setText(QStringLiteral("积分: %1").arg(m_jiFenMy));
    m_sidebarVC->Level()->setText(QStringLiteral("LV %1").arg(m_level));
    Button *sign = m_sidebarVC->btnQianDao();
    const bool signedToday = m_isSign != 0;
    // The tag is what qiandaoClick checks: 1 blocks further taps, 0 lets them through. The title
    // turns grey once signed and is red before.
    sign->setTag(signedToday ? 1 : 0);
    sign->setTitle(signTitle(signedToday));
    sign->setTitleColor(signedToday ? SideBarStyle::barGrey : SideBarStyle::signRed);
    m_sidebarVC->lblQianDaoMsg()->setText(QStringLiteral("已连续签到%1天").arg(m_signDayCount));
}

void CreateSideBarView::clickIndexCell(int row)
{
    // Row, head and settings taps are only forwarded; with no owner they are dropped.
    if (m_owner)
        m_owner->clickCellTag(row);
}

void CreateSideBarView::clickHead(QWidget *headButton)
{
    if (m_owner)
        m_owner->sideViewsHeadClick(headButton);
}

void CreateSideBarView::clickSheZhi()
{
    if (m_owner)
        m_owner->sideViewsSheZhiClick();
}
