/*
 * Shows one circle's introduction page: a banner picture, a description block, a members block and
 * the creation date. For the circle's creator it also shows a button to resign as admin and an
 * edit item in the bar. clubModel applies a circle record to all of these and, the first time,
 * asks the server for members and for the full circle record. The record's reply builds a fresh
 * model, which goes back through clubModel and on to the detail controller. Requests stop when the
 * page disappears, and the circle reloads when the page comes back from the editor.
 */
#include "ArtBriefIntroductionController.h"

#include "ArtCircleDetailController.h"
#include "MemeberListVC.h"
#include "ResignAdminVC.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "core/common/CommonHelper.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/util/VariantText.h"

namespace {
const QString kFetchFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
constexpr double kIntroToast = 0.7;
} // namespace

ArtBriefIntroductionController::ArtBriefIntroductionController(QObject *parent)
    : MasterWithPublicController(parent), m_requests(new CircleRequests(this))
{
}

ArtBriefIntroductionController::~ArtBriefIntroductionController() = default;

void ArtBriefIntroductionController::viewDidLoad()
{
    MasterWithPublicController::viewDidLoad();
    ScrollView *scroll = backScrollerView();
    View::setBackgroundColor(scroll, Palette::pageGrey);
    QWidget *content = scroll->contentLayer();
    // Each block sits 10 below the one above. With a width of 375 the banner is 75 tall, so the
    // description starts at 85 and the members block at 245, because a rect's bottom() is one
    // short of its end.
    const qreal w = ScreenMetrics::W();

    m_banner = new ImageView(QString(), content);
    m_banner->setGeometry(QRectF(0, 0, w, w / 5).toRect());

    m_description =
        new QDBriefIntroductionView(QRectF(0, m_banner->geometry().bottom() + 1 + 10, w, 150).toRect(),
                                    QDBriefIntroductionView::Description, content);
    m_members =
        new QDBriefIntroductionView(QRectF(0, m_description->geometry().bottom() + 1 + 10, w, 150).toRect(),
                                    QDBriefIntroductionView::Members, content);
    m_members->setDelegate(this);

    m_date = new QDLeftRightStrButton(content);
    m_date->setGeometry(QRectF(0, m_members->geometry().bottom() + 1 + 10, w, w / 10).toRect());
    m_date->setLeftWidthProportion(1.0 / 3, 2.0 / 3, 15, 0);
    m_date->leftLable()->setText(QStringLiteral("创建时间"));
    m_date->rightLable()->setFont(Fonts::system(15));
    m_date->rightLable()->setText(QString());

    m_resign = new Button(content);
    // The resign button is placed from the screen height, not from the blocks; layoutBlocks pushes
    // it down only when the blocks reach it.
    m_resign->setGeometry(QRectF(15, ScreenMetrics::H() - 115, w - 30, 40).toRect());
    m_resign->setTitle(QStringLiteral("辞去管理员"));
    m_resign->setTitleColor(Qt::white);
    m_resign->setBackgroundColor(Palette::buttonPink);
    m_resign->setCornerRadius(3);
    m_resign->hide();
    connect(m_resign, &Button::clicked, this, [this] { ciQuAdminClick(); });

    // The description block reports a new height so that the blocks below it can be moved.
    connect(m_description, &QDBriefIntroductionView::heightChanged, this, [this] { layoutBlocks(); });
}

// A description longer than its block moves the blocks under it down.
void ArtBriefIntroductionController::layoutBlocks()
{
    const int belowDescription = m_description->geometry().bottom() + 1 + 10;
    const int shift = belowDescription - m_members->y();
    // Blocks only ever move down; a shorter description leaves them where they are. A description
    // growing from 150 to 200 tall moves the members block from 245 to 295 and moves the date down
    // by the same 50.
    if (shift <= 0)
        return;
    m_members->move(m_members->x(), belowDescription);
    m_date->move(m_date->x(), m_date->y() + shift);
    // The button keeps its own place unless the date row comes within 20 of it, and the content
    // height only ever grows to include it.
    m_resign->move(m_resign->x(), qMax(m_resign->y(), m_date->geometry().bottom() + 1 + 20));
    ScrollView *scroll = backScrollerView();
    scroll->setContentSize(QSizeF(scroll->width(), qMax<qreal>(scroll->contentSize().height(),
                                                               m_resign->geometry().bottom() + 1 + 20)));
}

void ArtBriefIntroductionController::clubModel(const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    // Loading first makes sure the views exist even when a record is applied before the page is
    // shown.
    loadViewIfNeeded();
    m_acscm = record;
    if (!record)
        return;
    m_rightTitle.clear();
    const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    // The user counts as creator only when logged in with a non-empty ID equal to the circle's
    // creator. A missing ID hides both the edit item and the resign button.
    const bool creator = user && !user->isEmpty() && record->circleCreateUser == *user;
    if (creator)
        m_rightTitle = QStringLiteral("编辑");
    m_resign->setVisible(creator);

    SetNavStateTitle(record->circleName.value_or(QString()), Palette::barGrey, Qt::white, QStringLiteral("<"),
                     Palette::salmon, Qt::white, m_rightTitle,
                     m_rightTitle.isEmpty() ? QColor() : Palette::salmon, Qt::white, false);
    // Only the creator gets the right item: a hidden button would come back with the bar's next
    // layout, which shows every item it places.
    if (m_rightTitle.isEmpty())
        navigationItem()->setRightBarButtonItems({});
    CommonHelperMedia::net_setImageWithStringUrl(record->circleBackGroundImgUrl.value_or(QString()), m_banner,
                                                 QStringLiteral("图片.png"));
    m_description->jianJieChengYuan(record->circleInfo.value_or(QString()), QString(), {});
    QString date = record->circleCreateDate.value_or(QString());
    // Only the first 10 characters of the creation date are shown.
    if (date.size() > 10)
        date = date.left(10);
    m_date->rightLable()->setText(date);

    // Members are asked for only while none have arrived and no request is out.
    if (m_received.isEmpty() && !m_membersAsked)
        requestMembers();
    // The flag stops a loop, because the circle record's reply calls this method again with the
    // fresh model.
    if (!m_circleAsked) {
        m_circleAsked = true;
        reloadCircleInfo();
    }
}

void ArtBriefIntroductionController::requestMembers()
{
    if (!m_acscm)
        return;
    m_membersAsked = true;
    m_requests->circleMembers(
        m_acscm->circleID.value_or(QString()), 1, 4,
        [this](const CircleRequests::MembersResult &result) { requestFinished(result); });
}

void ArtBriefIntroductionController::reloadCircleInfo()
{
    if (!m_acscm)
        return;
    m_requests->circleRecord(m_acscm->circleID.value_or(QString()),
                             WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")),
                             [this](const CircleRequests::ValueResult &result) { requestFinished(result); });
}

void ArtBriefIntroductionController::viewDidAppear(bool animated)
{
    MasterWithPublicController::viewDidAppear(animated);
    // Back from the editor: the circle as the server now has it, here and on the circle page.
    if (m_editorOpen) {
        m_editorOpen = false;
        reloadCircleInfo();
    }
}

void ArtBriefIntroductionController::viewDidDisappear(bool animated)
{
    MasterWithPublicController::viewDidDisappear(animated);
    m_requests->stop();
    // Members still missing are asked for again by the next circle applied.
    m_membersAsked = false;
}

bool ArtBriefIntroductionController::usable(const QString &code, bool valueIsNull)
{
    // Any code other than "10000" gets a short failure toast. A null value with a good code gets
    // the network message instead.
    if (code != QLatin1String("10000")) {
        CommonHelper::showAlertWithMsg(QStringLiteral("获取失败"), kIntroToast);
        return false;
    }
    if (valueIsNull) {
        CommonHelper::showAlertWithMsg(kFetchFailed, kIntroToast);
        return false;
    }
    return true;
}

void ArtBriefIntroductionController::requestFinished(const CircleRequests::MembersResult &result)
{
    // A missing reply or an empty member list clears the asked flag, so the next clubModel can ask
    // again.
    if (!result.replied) {
        m_membersAsked = false;
        requestFailed();
        return;
    }
    if (!usable(result.code, result.payload.valueIsNull))
        return;
    if (result.payload.users.isEmpty()) {
        m_membersAsked = false;
        CommonHelper::showAlertWithMsg(kFetchFailed, kIntroToast);
        return;
    }
    // A good reply replaces the whole previous list rather than adding to it.
    m_received.clear();
    for (const CircleRequests::Member &member : result.payload.users) {
        auto model = std::make_shared<BriefIntroductionModel>();
        model->BF_UserName = member.name;
        model->BF_HeaderUrl = member.headPhotoUrl;
        model->BF_ID = member.id;
        model->BF_IsAdmin = member.isAdmin;
        m_received << model;
    }
    refreshMemberRow();
}

void ArtBriefIntroductionController::requestFinished(const CircleRequests::ValueResult &result)
{
    if (!result.replied) {
        requestFailed();
        return;
    }
    if (!usable(result.code, result.payload.valueIsNull))
        return;
    const auto &value = result.payload.value;
    if (!value || value->isEmpty()) {
        CommonHelper::showAlertWithMsg(kFetchFailed, kIntroToast);
        return;
    }
    auto fresh = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(*value);
    // The counts are shown behind a two-character prefix, which refreshMemberRow strips again.
    fresh->circleThemeNumStr =
        QStringLiteral("主题") + VariantText::text(value->value(QStringLiteral("ThemeCount")));
    fresh->circleMemberNumStr =
        QStringLiteral("成员") + VariantText::text(value->value(QStringLiteral("UserCount")));
    // The page and the detail controller both take the fresh model. m_circleAsked is already set,
    // so clubModel does not ask for the record a second time.
    clubModel(fresh);
    if (m_acdc)
        m_acdc->clubModel(fresh);
}

void ArtBriefIntroductionController::requestFailed()
{
    CommonHelper::showAlertWithMsg(QStringLiteral("请求失败，请在良好的网络环境下重试"), 1.0);
}

void ArtBriefIntroductionController::refreshMemberRow()
{
    QString count = m_acscm ? m_acscm->circleMemberNumStr : QString();
    // A count string of "成员12" becomes "12" and is shown as "成员 (12)". Strings of two characters
    // or fewer are shown whole.
    if (count.size() > 2)
        count = count.mid(2);
    m_members->jianJieChengYuan(m_acscm ? m_acscm->circleInfo.value_or(QString()) : QString(),
                                QStringLiteral("成员 (%1)").arg(count), m_received);
}

void ArtBriefIntroductionController::memeberClick()
{
    auto *list = new MemeberListVC;
    if (m_acscm)
        list->setClubID(m_acscm->circleID.value_or(QString()));
    // Without a navigation controller nothing would own the new page, so it is deleted.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(list, true);
    else
        delete list;
}

void ArtBriefIntroductionController::ciQuAdminClick()
{
    auto *resign = new ResignAdminVC;
    resign->setAcscm(m_acscm);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(resign, true);
    else
        delete resign;
}

void ArtBriefIntroductionController::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    NavigationController *nav = navigationController();
    if (sender->tag() == kLeftTag && nav) {
        nav->popViewController(true);
    } else if (sender->tag() == kRightTag && !m_rightTitle.isEmpty()) {
        const auto &maker = CirclePages::shared().creation;
        if (!maker || !nav)
            return;
        // The editor comes from the shared page factory. m_editorOpen makes viewDidAppear reload
        // the circle when this page shows again.
        if (ViewController *editor = maker(m_acscm)) {
            m_editorOpen = true;
            nav->pushViewController(editor, true);
        }
    }
}
