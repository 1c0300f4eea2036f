/*
 * Runs a circle's page: the shared circle record fills the header, a PagedListHost pages the
 * circle's themes into ThemeRows, and CircleRequests carries the record, join and quit requests.
 * Every request goes through track, which numbers it with a serial. Only the answer with the
 * newest serial clears m_hasPending, and header taps are ignored while it is set. A theme page's
 * ticket is kept in m_pageTicket so that leaving the screen can fail that page and free the list
 * to ask again. Each answer passes usable first, and every answer that is read sets the refresh
 * default.
 */
#include "ArtCircleDetailController.h"

#include "ArtBriefIntroductionController.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"
#include "themes/lists/ThemeRowActions.h"

#include <QLabel>
#include <QTimer>

#include <utility>

namespace {

// The UserDefaults key that answered sets to "1" after each answer it reads.
const QString kRefreshKey = QStringLiteral("needRefreshEditView");
const QString kThemesFetchFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
const QString kRequestFailed = QStringLiteral("请求失败，请在良好的网络环境下重试");
// Toast durations for showAlertWithMsg: the shorter one for fetch failures and join or quit
// notices, the longer one for failed requests and bad theme data.
constexpr double kShortToast = 0.7;
constexpr double kLongToast = 1.0;

QString orEmpty(const QVariant &v)
{
    // A null variant gives an empty string, so record fields are always set to a QString, never
    // left absent.
    return VariantText::isNull(v) ? QString() : VariantText::text(v);
}

// What the bar of a circle page's rows does, as the circles tab's rows do: "解答" opens the theme
// page with its comment board, "更多" the share panel with the report sent ("#主题#" before shared
// texts); a report or delete that fails says so.
ThemeListKind circlePageRowKind()
{
    ThemeListKind kind;
    kind.action = QStringLiteral("2003");
    kind.msgType = QStringLiteral("0");
    kind.buttons = {ThemeListKind::Button::Answer, ThemeListKind::Button::More};
    kind.sharePrefix = QStringLiteral("#主题#");
    kind.actionFailureToasts = true;
    return kind;
}

} // namespace

ArtCircleDetailController::ArtCircleDetailController(QObject *parent)
    : PublicController(parent), m_host(QStringLiteral("PageShowNumber")), m_requests(new CircleRequests(this))
{
    // The host asks for 20 themes per page.
    m_host.setPageSize(pageSize);
    // For each page the host wants, it calls sendPage with the page's ticket and parameters.
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    // A pull-down goes ahead only when the reachability check does not report NotReachable.
    m_host.setPullDownCheck(
        [] { return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable; });
    // rowsTaken gives the index of the first new row; ThemeRows takes the host's rows from there.
    connect(&m_host, &PagedListHost::rowsTaken, this,
            [this](int first) { m_rows->rowsArrived(m_host.rows(), first); });
    connect(&m_host, &PagedListHost::rowsChanged, this, [this] { rowsChanged(); });
}

ArtCircleDetailController::~ArtCircleDetailController() = default;

std::optional<QString> ArtCircleDetailController::userID() const
{
    // An empty id is treated like no id, so userID() is either nullopt or a non-empty string.
    const auto id = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    if (id && !id->isEmpty())
        return id;
    return std::nullopt;
}

// ---- Entry and views

void ArtCircleDetailController::clubModel(const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    // The record is shared, not copied, so circleArrived's updates also reach the opener and the
    // introduction.
    m_acscm = record;
    // The view must exist first, because showRecord uses m_header, which createViewSetMessage
    // builds during viewDidLoad.
    loadViewIfNeeded();
    showRecord();
}

void ArtCircleDetailController::showRecord()
{
    if (!m_acscm)
        return;
    SetNavStateTitle(m_acscm->circleName.value_or(QString()), Palette::barGrey, Qt::white,
                     QStringLiteral("<"), Palette::salmon, Qt::white, QString(), QColor(), QColor(), false);
    m_header->reloadData(m_acscm);
    if (m_loaded)
        applyMembership(); // a record handed back after the circle arrived keeps the button
    else
        m_header->chageBtnTitle(1, 0);
    m_header->isShowPrivateIcon(m_acscm->circleIsPrivate != 0);
}

void ArtCircleDetailController::applyMembership()
{
    const auto user = userID();
    // The creator's record gets creatorMark in place of the server's UserInClub value, so the
    // header shows the creator's button.
    if (user && m_acscm->circleCreateUser && *m_acscm->circleCreateUser == *user)
        m_acscm->circleUserInClub = ArtCircleSearchCellModel::creatorMark;
    m_header->chageBtnTitle(m_acscm->circleType, m_acscm->circleUserInClub);
}

void ArtCircleDetailController::viewDidLoad()
{
    PublicController::viewDidLoad();
    createViewSetMessage();
}

void ArtCircleDetailController::createViewSetMessage()
{
    const qreal w = ScreenMetrics::W();
    m_header = new ArtCricleDetailHeaderView(QRect(0, 0, qRound(w), 0));
    m_header->setDelegate(this);

    m_table =
        new MyTableview(QRectF(0, 0, w, ScreenMetrics::H() - 64).toRect(), TableView::Style::Plain, view());
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setTableHeaderView(m_header);
    m_table->show();
    // One kind object gives ThemeRows its bar buttons and ThemeRowActions its behaviour, so the
    // two agree.
    const ThemeListKind rowKind = circlePageRowKind();
    m_rows = new ThemeRows(m_table, this, this, rowKind.buttons, this);
    m_actions = new ThemeRowActions(rowKind, this);
    m_actions->setScreen(this);
    // After a row action, the whole list is reloaded from the host.
    m_actions->setReload([this] { m_host.reload(); });

    // Centres the 110-high tip in the view less 49: a view 600 high gives (600-49-110)/2 = 220.5,
    // which rounds to 221.
    const int tipY = qRound((view()->height() - 49 - 110) / 2.0);
    m_tip = new NoContentTipsView(QRect(qRound((w - 220) / 2), tipY, 220, 110), view());
    m_tip->tipsLabel()->setText(QStringLiteral("没有主题"));
    m_tip->raise();
    // The host drives pulls on the table and sets the tip's text when a page fails.
    m_host.attach(m_table, m_tip);
    m_host.setFailureTip(NoContentTipsStyle::failureText());
    nocontTipViewHidden();
    // The first page is requested here, through sendPage.
    m_host.reload();
}

void ArtCircleDetailController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    // The record is asked for on each appearance until it arrives; a request dropped on
    // disappearing is therefore sent again on return.
    if (m_acscm && !m_loaded)
        requestCircle();
}

void ArtCircleDetailController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // Leaving drops the pending request with its slot, so the header answers again on return.
    dropPending();
    m_rows->stopPlayer();
}

void ArtCircleDetailController::NavButtonClick(Button *sender)
{
    // Only the left navigation button does anything.
    if (sender && sender->tag() == kLeftTag)
        leave();
}

void ArtCircleDetailController::leave()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

// Does the same pop as the base leave; KCircleDetailController's leave calls this.
void KCircleDetailController::closeVC()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ArtCircleDetailController::pushScreen(ViewController *screen)
{
    if (!screen)
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
    else
        delete screen;
}

// ---- Requests

void ArtCircleDetailController::track(const std::function<bool(quint64 serial)> &send)
{
    // The serial is raised before sending, so every request gets a new number; m_hasPending
    // records only whether the send went out.
    const quint64 serial = ++m_serial;
    m_hasPending = send(serial);
}

void ArtCircleDetailController::settle(quint64 serial)
{
    // An older answer does not clear a newer request's pending state: with serials 3 and 4 sent,
    // the answer for 3 leaves m_hasPending set.
    if (serial == m_serial)
        m_hasPending = false;
}

void ArtCircleDetailController::dropPending()
{
    // Stops the requests in flight; std::exchange clears m_pageTicket so the same page is failed
    // only once.
    m_requests->stop();
    // A page that will never answer leaves the list free to ask again.
    if (const quint64 ticket = std::exchange(m_pageTicket, 0))
        m_host.pageFailed(ticket);
    m_hasPending = false;
    endrefresh();
}

void ArtCircleDetailController::sendCircleAction(int tag)
{
    // The id is read before sending and is empty if the record has none.
    const QString clubId = m_acscm->circleID.value_or(QString());
    track([this, tag, clubId](quint64 serial) {
        // Each answer settles its own serial before it is handled by tag.
        auto answer = [this, tag, serial](const CircleRequests::ValueResult &result) {
            settle(serial);
            requestFinished(tag, result);
        };
        if (tag == TagJoin)
            return m_requests->joinCircle(clubId, userID(), answer);
        if (tag == TagQuit)
            return m_requests->quitCircle(clubId, userID(), QString(), answer);
        // TagCircle, and any tag other than join and quit, asks for the circle's record.
        return m_requests->circleRecord(clubId, userID(), answer);
    });
}

void ArtCircleDetailController::requestCircle()
{
    sendCircleAction(TagCircle);
}

void ArtCircleDetailController::sendPage(const PageRequest &request)
{
    const auto me = MyMessageObject::MySelfInfoUserID(std::nullopt);
    // With no signed-in user, the themes are asked for with an empty user.
    const QString user = me ? me->MySelfUserID() : QString();
    const std::optional<QString> clubId = m_acscm ? m_acscm->circleID : std::nullopt;
    const quint64 ticket = request.ticket;
    // track runs send before returning, so capturing the locals by reference holds.
    track([&](quint64 serial) {
        const bool sent =
            m_requests->circleThemes(request.parameters, user, clubId,
                                     [this, ticket, serial](const CircleRequests::ThemePageResult &result) {
                                         settle(serial);
                                         // The ticket is cleared only if it is still this page's,
                                         // so a newer page's ticket stays.
                                         if (m_pageTicket == ticket)
                                             m_pageTicket = 0;
                                         requestFinished(ticket, result);
                                     });
        if (sent)
            m_pageTicket = ticket;
        return sent;
    });
}

bool ArtCircleDetailController::usable(const QString &code, bool valueIsNull, std::optional<quint64> ticket)
{
    // Only code "10000" with a non-null Value is accepted.
    if (code == QLatin1String("10000") && !valueIsNull)
        return true;
    CommonHelper::showAlertWithMsg(kThemesFetchFailed, kShortToast);
    // Only theme pages pass a ticket; failing it frees the host to request that page again.
    if (ticket)
        m_host.pageFailed(*ticket);
    endrefresh();
    return false;
}

// Every answer that was read marks the circle lists stale.
void ArtCircleDetailController::answered()
{
    UserDefaults::standard().setValue(kRefreshKey, QStringLiteral("1"));
    // Writes the flag out at once.
    UserDefaults::standard().synchronize();
    endrefresh();
}

void ArtCircleDetailController::requestFinished(int tag, const CircleRequests::ValueResult &result)
{
    // No reply is handled as a failure with no page to release.
    if (!result.replied) {
        requestFailed(std::nullopt);
        return;
    }
    if (!usable(result.code, result.payload.valueIsNull, std::nullopt))
        return;
    if (tag == TagCircle) {
        const auto &value = result.payload.value;
        // An empty record shows the alert, but answered still runs and marks the lists stale.
        if (!value || value->isEmpty())
            CommonHelper::showAlertWithMsg(kThemesFetchFailed, kShortToast);
        else
            circleArrived(*value);
    } else if (tag == TagJoin) {
        // After a join the button shows state 1 without fetching the record again, and
        // circleUserInClub keeps its old value.
        m_header->chageBtnTitle(m_acscm->circleType, 1);
        CommonHelper::showAlertWithMsg(QStringLiteral("您已加入"), kShortToast);
    } else if (tag == TagQuit) {
        m_header->chageBtnTitle(m_acscm->circleType, 0);
        CommonHelper::showAlertWithMsg(QStringLiteral("您已退出"), kShortToast);
    }
    answered();
}

void ArtCircleDetailController::requestFinished(quint64 ticket, const CircleRequests::ThemePageResult &result)
{
    if (!result.replied) {
        requestFailed(ticket);
        return;
    }
    if (!usable(result.code, result.payload.valueIsNull, ticket))
        return;
    // A reply without themes fails the page, clears the voice mark, redraws the table and updates
    // the tip.
    if (!result.payload.themes) {
        CommonHelper::showAlertWithMsg(QStringLiteral("服务器返回数据错误"), kLongToast);
        m_host.pageFailed(ticket);
        m_rows->clearVoiceMark(false);
        m_table->reloadData();
        nocontTipViewHidden();
    } else {
        // The host takes the themes and reports them through rowsTaken.
        m_host.pageArrived(ticket, *result.payload.themes);
    }
    answered();
}

void ArtCircleDetailController::requestFailed(std::optional<quint64> ticket)
{
    CommonHelper::showAlertWithMsg(kRequestFailed, kLongToast);
    if (ticket)
        m_host.pageFailed(*ticket);
    endrefresh();
    nocontTipViewHidden();
}

void ArtCircleDetailController::circleArrived(const QVariantMap &value)
{
    // Only reached for TagCircle, which viewDidAppear sends only when m_acscm is set.
    ArtCircleSearchCellModel &r = *m_acscm;
    r.circleInfo = orEmpty(value.value(QStringLiteral("Info")));
    r.circleUserInClub = VariantText::intValue(value.value(QStringLiteral("UserInClub")));
    r.circleBackGroundImgUrl = orEmpty(value.value(QStringLiteral("BgImageUrl")));
    r.circleCreateUser = orEmpty(value.value(QStringLiteral("CreateUserID")));
    r.circleCreateDate = orEmpty(value.value(QStringLiteral("CreateDate")));
    // Counts get a label prefix: a ThemeCount of 12 becomes "主题12".
    r.circleThemeNumStr = QStringLiteral("主题") + orEmpty(value.value(QStringLiteral("ThemeCount")));
    r.circleMemberNumStr = QStringLiteral("成员") + orEmpty(value.value(QStringLiteral("UserCount")));
    r.circleState = VariantText::intValue(value.value(QStringLiteral("State")));
    m_header->reloadData(m_acscm);
    applyMembership();
    m_header->isShowPrivateIcon(r.circleIsPrivate != 0);
    // From now on viewDidAppear asks for no record, and showRecord applies the real membership.
    m_loaded = true;
}

void ArtCircleDetailController::rowsChanged()
{
    nocontTipViewHidden();
}

// The pull controls end with their page's outcome, which the list host handles.
void ArtCircleDetailController::endrefresh()
{
    m_rows->stopPlayer();
    // A row marked as playing has its mark cleared, and the table is redrawn so the row drops it.
    if (m_rows->voiceRow() >= 0) {
        m_rows->clearVoiceMark(false);
        m_table->reloadData();
    }
}

void ArtCircleDetailController::nocontTipViewHidden()
{
    // The tip shows only when there are no rows.
    m_tip->setVisible(m_rows->count() == 0);
}

// ---- Header

void ArtCircleDetailController::headerImageClick()
{
    // Ignored while a request is pending or before a record is set.
    if (m_hasPending || !m_acscm)
        return;
    auto *intro = new ArtBriefIntroductionController;
    // The introduction hands refreshed records back to this page through clubModel.
    intro->setAcdc(this);
    intro->clubModel(m_acscm);
    pushScreen(intro);
}

// Joining and leaving name the signed-in user: signed out, they ask for the sign-in first.
void ArtCircleDetailController::joinClick()
{
    if (m_hasPending || !m_acscm || !m_actions->gateSignIn())
        return;
    sendCircleAction(TagJoin);
}

void ArtCircleDetailController::exitClick()
{
    if (m_hasPending || !m_acscm || !m_actions->gateSignIn())
        return;
    sendCircleAction(TagQuit);
}

// ---- Rows

int ArtCircleDetailController::numberOfRows(TableView *, int)
{
    return m_rows ? m_rows->count() : 0;
}

qreal ArtCircleDetailController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // Called only after createViewSetMessage has created m_rows.
    return m_rows->heightForRow(indexPath.row);
}

TableViewCell *ArtCircleDetailController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = m_rows->cellForRow(tableView, indexPath.row);
    // The action bar is raised above the new cell so it stays on top.
    if (ExpandView *bar = m_rows->bar())
        bar->raise();
    return cell;
}

void ArtCircleDetailController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // A part's tap (head, picture, voice) reaches the row on release too; the part answers it.
    const auto frame = m_rows->frameAt(indexPath.row);
    // An index with no frame does nothing.
    if (!frame)
        return;
    // A playing clip is stopped and its mark cleared before the theme page opens.
    if (m_rows->isPlaying()) {
        m_rows->clearVoiceMark(true);
        m_rows->stopPlayer();
    }
    const auto &maker = ThemeDetailScreens::shared().themeDetail;
    // With no theme-detail maker registered, nothing opens.
    if (!maker)
        return;
    ThemeDetailOpening opening;
    opening.themeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    pushScreen(maker(opening));
}

void ArtCircleDetailController::imgHeadClick(QDTableCell *, qint64 index)
{
    const auto frame = m_rows->frameAt(index);
    if (!frame)
        return;
    // Signed out, the login screen is presented instead of the user's home.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    if (const auto &maker = DrawerScreens::shared().personalHome)
        pushScreen(
            maker(VariantText::text(frame->qdDataModel().QD_UserID), frame->qdDataModel().QD_PostUserName));
}

void ArtCircleDetailController::imageClick(QDTableCell *, qint64 index)
{
    const auto frame = m_rows->frameAt(index);
    if (!frame)
        return;
    const QDDataModel &m = frame->qdDataModel();
    // Only media type "1" opens the first large picture, with index 0.
    if (m.QD_MediaType != QLatin1String("1"))
        return;
    if (const QString large = m.firstLargePicture(); !large.isEmpty())
        seethebigimg({large}, 0);
}

void ArtCircleDetailController::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    seethebigimg(largePictures, int(index));
}

void ArtCircleDetailController::seethebigimg(const QStringList &urls, int index)
{
    QList<PhotoBrowserItem> items;
    // Each URL becomes one browser item; index picks the picture shown first.
    for (const QString &url : urls)
        items.append(PhotoBrowserItem{QStringLiteral("oo"), url, nullptr, QImage()});
    PhotoBrowser::present(this, items, index);
}

// Adverts in a circle's rows open nothing here.
void ArtCircleDetailController::guangGaoClick(QDTableCell *, qint64) {}

// An advert that has a URL opens nothing either.
void ArtCircleDetailController::AdvClickWithUrl(const QString &, const QString &) {}

// ---- Voice and action bar

void ArtCircleDetailController::audioClick(QDTableCell *, qint64 index)
{
    // Playback and the voice mark are handled by ThemeRows.
    m_rows->audioClick(index);
}

void ArtCircleDetailController::openClick(QDTableCell *cell, qint64 index)
{
    // Opening the action bar for the row is handled by ThemeRows.
    m_rows->openClick(cell, index);
}

void ArtCircleDetailController::clickExpandButton(int tag)
{
    // The bar offers no like here.
    m_actions->barTapped(m_rows, tag, {});
}
