/*
 * Carries what both theme pages do alike. It asks for the theme each time the page appears and
 * hands the answer to the subclass through requestThemeMessage. It sends like, collect, report and
 * delete through the shared ThemeRequests object. Every request is wrapped by answerOf and then
 * passed to sent(), which numbers it so that dropLastSent() can mute its answer. The answer then
 * runs through takeAnswer() and usually through accepted(), which alerts on failure. Sign-in is
 * checked before liking, collecting and deleting, and the share panel's blocks reach the page only
 * while it still exists.
 */
#include "ThemePageController.h"

#include "ThemePageActions.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/Palette.h"
#include "kit/voice/voiceBroadcastView.h"
#include "platform/ui/NavigationController.h"
#include "platform/util/VariantText.h"

namespace {

// The bar's title and the like bar's icons use this grey; the bar's "<" and "p" buttons use the
// red.
const QColor kBarGrey = Palette::textGrey;
const QColor kRed = Palette::accentRed;

} // namespace

ThemePageController::ThemePageController(const QString &themeID)
    : m_themeID(themeID), m_requests(new ThemeRequests(this))
{
    setHidesBottomBarWhenPushed(true);
}

ThemePageController::~ThemePageController()
{
    // No answer may reach a page that is gone, and its panel goes with it.
    m_requests->cancelAll();
    // data() gives null when the panel was never made or is already gone, and deleting null does
    // nothing.
    delete m_shareView.data();
}

QDShareView *ThemePageController::shareView() const
{
    return m_shareView;
}

void ThemePageController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(QStringLiteral("主题详情"), kBarGrey, QColor(), QStringLiteral("<"), kRed, QColor(),
                     QStringLiteral("p"), kRed, QColor(), false);
}

void ThemePageController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Shows the title's activity indicator while the theme is fetched; accepted() hides it again
    // after a successful answer.
    hiddenActivity(false);
}

void ThemePageController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    // The theme is asked for every time the page comes on screen, so coming back from a pushed
    // page refreshes what it shows.
    sendTheme();
}

void ThemePageController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // Stops the header's voice broadcast timer so it does not keep running off screen; the header
    // and its broadcast view may both be absent.
    if (m_headView && m_headView->voicBroadView())
        m_headView->voicBroadView()->stopTimer();
}

void ThemePageController::makeBottomBar(QWidget *page, const QRectF &frame, const QString &secondTitle)
{
    // Button 0 is the like and button 1 the page's own; taps arrive in clickDetailsBottomButton
    // with that index.
    m_bottom = new DetailsBottomButtonView(frame, 1, page);
    m_bottom->setOneIcon(QStringLiteral("A"), QStringLiteral("点赞"));
    m_bottom->setTwoIcon(QStringLiteral("B"), secondTitle);
    m_bottom->setOneIconColor(kBarGrey);
    m_bottom->setTwoIconColor(kBarGrey);
    m_bottom->setDetailsDelegate(this);
}

void ThemePageController::sent(bool wentOut)
{
    // A request that went out takes the number answerOf reserved. One that did not leaves
    // m_lastSent alone, so the next answerOf reuses that number. Example: m_lastSent is 3,
    // answerOf reserves 4, the request goes out and m_lastSent becomes 4; dropLastSent() would
    // then mute answer 4.
    if (wentOut)
        m_lastSent = m_numberToSend;
}

void ThemePageController::takeAnswer(AnswerEnd, const std::function<void()> &handle)
{
    // The plain page runs the handling at once and ignores how the answer ended; pages that settle
    // a table around each answer override this.
    handle();
}

void ThemePageController::sendTheme()
{
    sent(m_requests->theme(
        m_themeID, answerOf<ThemeRequests::ThemeResult>(
                       [this](const ThemeRequests::ThemeResult &result) { requestThemeMessage(result); })));
}

bool ThemePageController::accepted(bool replied, bool succeeded, bool theme)
{
    // Both a missing reply and a refusal alert for one second and answer false; only a success
    // reaches hiddenActivity(true).
    if (!replied) {
        CommonHelper::showAlertWithMsg(QStringLiteral("网络请求失败"), 1);
        return false;
    }
    if (!succeeded) {
        CommonHelper::showAlertWithMsg(theme ? QStringLiteral("获取详情失败") : QStringLiteral("操作失败"),
                                       1);
        return false;
    }
    hiddenActivity(true);
    return true;
}

bool ThemePageController::takeTheme(const ThemeRequests::ThemeResult &result)
{
    if (!result.payload)
        return false;
    // Keeps a copy of the theme. m_isMySelef is true only when someone is signed in and the
    // theme's user ID equals theirs; it decides whether the share panel offers delete or report.
    m_entity = *result.payload;
    m_hasEntity = true;
    const auto user = ThemePageActions::signedInUser();
    m_isMySelef = user && m_entity.et_UserID() == *user;
    return true;
}

void ThemePageController::clickDetailsBottomButton(int index)
{
    // Both buttons need sign-in; without it the login screen opens and the tap is dropped.
    if (!gateSignIn())
        return;
    if (index == 0) {
        // liked is the state asked for: a theme not marked "1" is being liked, one marked "1"
        // unliked. The local mark and count change only after the server accepted.
        const bool liked = m_entity.et_IsPraise() != QLatin1String("1");
        sent(m_requests->like(
            m_entity.et_ThemeID(), liked,
            answerOf<ThemeRequests::PlainResult>([this, liked](const ThemeRequests::PlainResult &result) {
                if (!accepted(result))
                    return;
                takeLike(liked);
                likeTaken();
            })));
    } else if (index == 1) {
        secondBarButtonClicked();
    }
}

void ThemePageController::takeLike(bool liked)
{
    m_entity.setEt_IsPraise(liked ? QStringLiteral("1") : QStringLiteral("0"));
    // The count is kept as text: "5" becomes "6" on a like and "4" on an unlike.
    m_entity.setEt_PraiseNum(
        QString::number(VariantText::intValue(m_entity.et_PraiseNum()) + (liked ? 1 : -1)));
}

void ThemePageController::sendCollect()
{
    // The same toggle as the like, with collected as the state asked for. Passing true to answerOf
    // makes a successful answer end as Left for takeAnswer.
    const bool collected = m_entity.et_IsCollection() != QLatin1String("1");
    sent(m_requests->collect(
        m_entity.et_ThemeID(), collected,
        answerOf<ThemeRequests::PlainResult>(
            [this, collected](const ThemeRequests::PlainResult &result) {
                if (!accepted(result))
                    return;
                m_entity.setEt_IsCollection(collected ? QStringLiteral("1") : QStringLiteral("0"));
                CommonHelper::showAlertWithMsg(
                    collected ? QStringLiteral("已收藏") : QStringLiteral("已取消收藏"), 0.5);
                collectTaken();
            },
            true)));
}

void ThemePageController::sendReport()
{
    sent(m_requests->report(m_entity.et_ThemeID(), answerOf<ThemeRequests::PlainResult>(
                                                       [this](const ThemeRequests::PlainResult &result) {
                                                           if (accepted(result))
                                                               CommonHelper::showAlertWithMsg(
                                                                   QStringLiteral("已举报"), 0.5);
                                                       },
                                                       true)));
}

void ThemePageController::sendDelete()
{
    // Only the author deletes a theme: the wire names the author, who must be the one signed in.
    if (!m_hasEntity || !ThemePageActions::signedInUserMayDelete(m_entity))
        return;
    // The author's ID goes with the request. A success pops the page, so the answer is marked as
    // one that may leave.
    sent(m_requests->deleteTheme(m_entity.et_ThemeID(), m_entity.et_UserID(),
                                 answerOf<ThemeRequests::PlainResult>(
                                     [this](const ThemeRequests::PlainResult &result) {
                                         if (accepted(result))
                                             themeDeleted();
                                     },
                                     true)));
}

void ThemePageController::themeDeleted()
{
    CommonHelper::showAlertWithMsg(QStringLiteral("已删除"), 0.5);
    // The callback is copied before it runs, so it stays whole even if running it replaces
    // m_deleteDataUpdate; it may be empty.
    const auto done = m_deleteDataUpdate;
    if (done)
        done();
    // The page is popped only after the callback ran, animated as the subclass chooses.
    if (auto *nav = navigationController())
        nav->popViewController(popsAnimated());
}

bool ThemePageController::playFirstVideo(const QVariantList &mediaList)
{
    // Only the first media item counts; when it is no video, nothing is sent and false comes back
    // at once.
    const auto video = ThemePageActions::firstVideoID(mediaList);
    if (!video)
        return false;
    sent(m_requests->video(
        *video, answerOf<ThemeRequests::VideoResult>([this](const ThemeRequests::VideoResult &result) {
            if (accepted(result) && result.payload)
                ThemePageActions::playVideo(*result.payload, m_headView->img_pictureBtn());
        })));
    // True means the clip's address was asked for, not that it plays; the address arrives later
    // and plays over the header's picture button.
    return true;
}

bool ThemePageController::gateSignIn()
{
    if (ThemePageActions::signedInUser())
        return true;
    LoginGate::presentLogin(this);
    return false;
}

void ThemePageController::NavButtonClick(Button *sender)
{
    // A null sender reads as tag 0.
    const int tag = sender ? sender->tag() : 0;
    if (tag == kLeftTag) {
        if (auto *nav = navigationController())
            nav->popViewController(true);
    } else if (tag == kRightTag) {
        showShareView();
    }
}

void ThemePageController::showShareView()
{
    // Each block holds a guarded pointer and does nothing once the page has been deleted.
    QPointer<ThemePageController> self(this);
    ThemePageActions::showSharePanel(
        m_shareView, m_isMySelef, m_entity.et_IsCollection() == QLatin1String("1"),
        [self](quint64 platform) {
            if (self)
                ThemePageActions::shareTheme(self->m_entity, self->shareTag(), platform);
        },
        [self](int action) {
            if (self)
                self->functionClicked(action);
        });
}

void ThemePageController::functionClicked(int action)
{
    // Action 1 reports, 0 collects and 2 deletes after a confirmation; any other value is ignored.
    if (action == 1) {
        // Reporting needs no sign-in.
        sendReport();
        return;
    }
    if (action != 0 && action != 2)
        return;
    if (!gateSignIn())
        return;
    if (action == 0) {
        sendCollect();
        return;
    }
    QPointer<ThemePageController> self(this);
    // The deletion waits for the "确定" button. The guarded pointer keeps a late confirmation from
    // reaching a deleted page, and sendDelete checks authorship again.
    ThemePageActions::confirmDelete(this, QStringLiteral("确定删除该主题?"), [self] {
        if (self)
            self->sendDelete();
    });
}
