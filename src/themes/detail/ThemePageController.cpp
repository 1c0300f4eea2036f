#include "ThemePageController.h"

#include "ThemePageActions.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/Palette.h"
#include "kit/util/StringFrame.h"
#include "kit/voice/voiceBroadcastView.h"
#include "net/request/ParsedReply.h"
#include "platform/ui/NavigationController.h"
#include "platform/util/VariantText.h"

namespace {

const QColor kBarGrey = Palette::textGrey;
const QColor kRed = Palette::accentRed;

} // namespace

ThemePageController::ThemePageController(const QString &themeID, const Tags &tags)
    : m_themeID(themeID), m_tags(tags)
{
    setHidesBottomBarWhenPushed(true);
}

ThemePageController::~ThemePageController()
{
    // No reply may reach a page that is gone, and its panel goes with it.
    for (const QPointer<FormRequest> &request : std::as_const(m_requests))
        if (request)
            request->cancel();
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
    hiddenActivity(false);
}

void ThemePageController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    sendTheme();
}

void ThemePageController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    if (m_headView && m_headView->voicBroadView())
        m_headView->voicBroadView()->stopTimer();
}

void ThemePageController::makeBottomBar(QWidget *page, const QRectF &frame, const QString &secondTitle)
{
    m_bottom = new DetailsBottomButtonView(frame, 1, page);
    m_bottom->setOneIcon(QStringLiteral("A"), QStringLiteral("点赞"));
    m_bottom->setTwoIcon(QStringLiteral("B"), secondTitle);
    m_bottom->setOneIconColor(kBarGrey);
    m_bottom->setTwoIconColor(kBarGrey);
    m_bottom->setDetailsDelegate(this);
}

void ThemePageController::send(FormRequest *request)
{
    if (!request)
        return;
    m_requests.removeAll(nullptr);
    m_requests.append(request);
}

void ThemePageController::sendTheme()
{
    send(ThemePageActions::requestTheme(m_themeID, this, m_tags.theme));
}

bool ThemePageController::replySucceeded(int tag, const ParsedReply &reply)
{
    if (!reply.isSuccess()) {
        CommonHelper::showAlertWithMsg(
            tag == m_tags.theme ? QStringLiteral("获取详情失败") : QStringLiteral("操作失败"), 1);
        return false;
    }
    hiddenActivity(true);
    return true;
}

bool ThemePageController::takeTheme(const ParsedReply &reply)
{
    const auto value = reply.valueObject();
    if (!value)
        return false;
    m_entity = Entity_Theme::EntityThemeWithDict(
        *value, [](const QString &time) { return StringFrame::returnUploadTime(time); });
    m_hasEntity = true;
    const auto user = ThemePageActions::signedInUser();
    m_isMySelef = user && m_entity.et_UserID() == *user;
    return true;
}

void ThemePageController::clickDetailsBottomButton(int index)
{
    if (!gateSignIn())
        return;
    if (index == 0)
        send(ThemePageActions::toggleLike(m_entity, this, m_tags.like, m_tags.unlike));
    else if (index == 1)
        secondBarButtonClicked();
}

void ThemePageController::takeLike(bool liked)
{
    m_entity.setEt_IsPraise(liked ? QStringLiteral("1") : QStringLiteral("0"));
    m_entity.setEt_PraiseNum(
        QString::number(VariantText::intValue(m_entity.et_PraiseNum()) + (liked ? 1 : -1)));
}

void ThemePageController::takePanelReply(int tag, bool animatedPop)
{
    if (tag == m_tags.collect || tag == m_tags.uncollect) {
        const bool collected = tag == m_tags.collect;
        m_entity.setEt_IsCollection(collected ? QStringLiteral("1") : QStringLiteral("0"));
        CommonHelper::showAlertWithMsg(collected ? QStringLiteral("已收藏") : QStringLiteral("已取消收藏"),
                                       0.5);
    } else if (tag == m_tags.report) {
        CommonHelper::showAlertWithMsg(QStringLiteral("已举报"), 0.5);
    } else if (tag == m_tags.deleteTheme) {
        CommonHelper::showAlertWithMsg(QStringLiteral("已删除"), 0.5);
        const auto done = m_deleteDataUpdate;
        if (done)
            done();
        if (auto *nav = navigationController())
            nav->popViewController(animatedPop);
    }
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
    if (action == 1) {
        // Reporting needs no sign-in.
        send(ThemePageActions::report(m_entity, this, m_tags.report));
        return;
    }
    if (action != 0 && action != 2)
        return;
    if (!gateSignIn())
        return;
    if (action == 0) {
        send(ThemePageActions::toggleCollect(m_entity, this, m_tags.collect, m_tags.uncollect));
        return;
    }
    QPointer<ThemePageController> self(this);
    ThemePageActions::confirmDelete(this, QStringLiteral("确定删除该主题?"), [self] {
        if (self && self->m_hasEntity)
            self->send(ThemePageActions::deleteTheme(self->m_entity, self, self->m_tags.deleteTheme));
    });
}
