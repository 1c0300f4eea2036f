/*
 * Shows one circle's themes in a paged table under a circle header. PagedListHost decides when a
 * page is due and hands each request to sendPage, and the answer comes back to the host by its
 * ticket. ThemeRows holds the rows, cells, voice player and action bar, while ThemeRowActions
 * carries out what a tap opens. The circle record is fetched when the page first loads with no
 * rows and fills the header. Join and leave share one CircleRequests object with the pages, and
 * m_hasPending, set through sent() and cleared on each reply, keeps the header idle meanwhile.
 * Likes use a second request object, so stopping the first leaves them running.
 */
#include "TrendsView.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/voice/MyPathObject.h"
#include "net/request/ReplyConvention.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/services/AppConfig.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

// User-defaults key that is set to "1" after a join or leave succeeds.
const QString kKey = QStringLiteral("needRefreshEditView");
// Height kept free at the bottom of the frame: the table and the empty tip are laid out in the
// frame height minus this.
constexpr qreal kTabBar = 49;
constexpr double kToastSeconds = 0.7;

// A count as the circle information gives it: empty for a null, else the decimal integer (so a
// missing count reads "0").
QString countText(const QVariantMap &dic, const QString &key)
{
    const QVariant v = dic.value(key);
    // contains is checked first, so only a key that is present with a null value gives the empty
    // text, and a missing key goes on to the number.
    if (dic.contains(key) && VariantText::isNull(v))
        return QString();
    return QString::number(VariantText::intValue(v));
}

// The circle pages ask for the circle only when its ID is known and names a real circle.
bool isRealCircle(const QString &id)
{
    if (id.isEmpty())
        return false;
    // A single character is normalised through toInt: "7" stays "7", while "0", or any single
    // non-digit such as "a" (toInt gives 0), becomes "0" and is refused. Longer IDs are compared
    // as they stand, so "01" counts as real.
    const QString normal = id.size() == 1 ? QString::number(id.toInt()) : id;
    return normal != QLatin1String("0") && normal != QLatin1String("1");
}

// What a circle's rows do: the circle themes' bar, "#主题#" before shared texts, adverts opened (or the
// fallback page), and failures of a report or delete told.
ThemeListKind circleRowKind()
{
    ThemeListKind kind;
    kind.action = QStringLiteral("2003");
    kind.msgType = QStringLiteral("0");
    kind.buttons = {ThemeListKind::Button::Like, ThemeListKind::Button::Comment, ThemeListKind::Button::More};
    kind.reloadAfterDetailDelete = true;
    kind.sharePrefix = QStringLiteral("#主题#");
    kind.advertsOpen = true;
    kind.advertFallback = TrendsView::advertFallbackUrl();
    kind.actionFailureToasts = true;
    return kind;
}

// The success code, read as the page has always read it: spaces around it do not count.
bool trendsReplySucceeded(const QString &code)
{
    return code.trimmed() == ReplyConvention::successCode();
}

} // namespace

TrendsView::TrendsView(const QRect &frame, const QString &viewMark, const std::optional<QString> &clubID,
                       QWidget *parent)
    : QWidget(parent), m_mark(viewMark), m_clubID(clubID), m_frame(frame),
      m_host(QStringLiteral("PageShowNumber")), m_requests(new CircleRequests(this)),
      m_likes(new CircleRequests(this))
{
    setGeometry(frame);
    m_actions = new ThemeRowActions(circleRowKind(), this);
    // Whenever the row actions ask for a reload, page 1 is fetched again through loadData, which
    // also stops any request still under way.
    m_actions->setReload([this] { loadData(); });
    // The host asks for each page through sendPage, and the request carries a ticket that the
    // answer must bring back.
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    // rowsTaken gives the index of the first new row, so ThemeRows can update from there using the
    // host's full row list.
    connect(&m_host, &PagedListHost::rowsTaken, this,
            [this](int first) { m_rows->rowsArrived(m_host.rows(), first); });
    connect(&m_host, &PagedListHost::rowsChanged, this, [this] { rowsArrived(); });
    // A page that failed also clears the voice mark and redraws.
    connect(&m_host, &PagedListHost::pageLoadFailed, this, [this] { clearVoiceMark(true); });
}

TrendsView::~TrendsView() = default;

QString TrendsView::advertFallbackUrl()
{
    const QString set = AppConfig::instance().kitKey(QStringLiteral("advertFallbackUrl"));
    // An empty kit key falls back to the constant address.
    return set.isEmpty() ? advertFallback : set;
}

QString TrendsView::currentUserID() const
{
    return m_userID;
}

void TrendsView::refreshUser()
{
    // The signed-in user's stored profile; nobody signed in reads as no ID.
    const auto user = MyMessageObject::MySelfInfoUserID(std::nullopt);
    m_userID = user ? user->MySelfUserID() : QString();
}

void TrendsView::buildViews()
{
    // The table is shorter than the frame by kTabBar; for example, a 600-high frame gives a
    // 551-high table.
    m_table = new MyTableview(QRect(0, 0, m_frame.width(), qRound(m_frame.height() - kTabBar)),
                              TableView::Style::Plain, this);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    // Only the row kind's button set goes to ThemeRows; the rest of the kind went to the row
    // actions.
    m_rows = new ThemeRows(m_table, this, this, circleRowKind().buttons, this);

    m_header = new TMClubHeaderView(QRect(0, 0, qRound(ScreenMetrics::W()), 0));
    m_header->setDelegate(this);
    // The header becomes the table header only for a known ID longer than one character.
    // Otherwise, for example "0" or "1", it is kept as a hidden child, so m_header still exists
    // for circleArrived and the join replies.
    if (m_clubID && m_clubID->size() > 1) {
        m_table->setTableHeaderView(m_header);
    } else {
        m_header->setParent(this);
        m_header->hide();
    }

    // The 220×110 tip is centred above the kept-free bottom. With a 600-high frame, tipY = (600 −
    // 49 − 110) / 2 = 220.5, which qRound makes 221.
    const int tipY = qRound((m_frame.height() - kTabBar - 110) / 2);
    m_tip = new NoContentTipsView(QRect((m_frame.width() - 220) / 2, tipY, 220, 110), this);
    m_tip->tipsLabel()->setText(NoContentTipsStyle::defaultText());
    m_tip->raise();
    m_host.attach(m_table, m_tip);
}

void TrendsView::LoadView()
{
    // The signed-in user is read again on every appearance, so a sign-in or sign-out since the
    // last visit changes who asks for the list and the circle.
    refreshUser();
    if (!m_table)
        buildViews();
    // The tip shows only when the list is empty and the host's page index is above 0, so a list
    // that has not been paged yet shows no tip.
    m_tip->setVisible(m_rows->count() == 0 && m_host.pageIndex() > 0);
    // Returning here also skips requestCircle, so only the load that finds the list empty asks for
    // the circle record.
    if (m_rows->count() > 0)
        return;
    m_host.reload();
    requestCircle();
}

void TrendsView::loadData()
{
    if (!m_table)
        buildViews();
    // Stopping the shared request object drops any page, circle, join or leave answer still under
    // way, so the pending flag is cleared by hand; likes run on m_likes and carry on.
    m_requests->stop();
    m_hasPending = false;
    m_host.reload();
}

void TrendsView::sent(bool going)
{
    m_hasPending = going;
}

void TrendsView::sendPage(const PageRequest &request)
{
    opanButtonWithdraw();
    // The ticket is copied into the callback so the host can match the answer to this very
    // request.
    const quint64 ticket = request.ticket;
    // sent records whether the request actually went out, and that result becomes m_hasPending.
    sent(m_requests->circleThemes(
        request.parameters, currentUserID(), m_clubID,
        [this, ticket](const CircleRequests::ThemePageResult &result) { requestFinished(ticket, result); }));
}

void TrendsView::requestCircle()
{
    const QString user = currentUserID();
    // Without an ID, with an ID that isRealCircle refuses, or with nobody signed in, no record is
    // asked for and the header keeps its empty state.
    if (!m_clubID || !isRealCircle(*m_clubID) || user.isEmpty())
        return;
    sent(m_requests->circleRecord(*m_clubID, user, [this](const CircleRequests::ValueResult &result) {
        requestFinished(TagCircle, result);
    }));
}

void TrendsView::sendCircleAction(int tag)
{
    const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    auto answer = [this, tag](const CircleRequests::ValueResult &result) { requestFinished(tag, result); };
    // Both callers return early when there is no ID, so *m_clubID is set here. Leaving also sends
    // the stored record's "Password" entry as text.
    if (tag == TagJoin)
        sent(m_requests->joinCircle(*m_clubID, user, answer));
    else
        sent(m_requests->quitCircle(*m_clubID, user,
                                    VariantText::text(m_acscm.value(QStringLiteral("Password"))), answer));
}

// ---- Replies ----

void TrendsView::requestFinished(quint64 ticket, const CircleRequests::ThemePageResult &result)
{
    // With no reply at all, m_hasPending stays set, and the host is told the page failed.
    if (!result.replied) {
        requestFailed(ticket);
        return;
    }
    m_hasPending = false;
    // Another code, or a reply without a themes list, counts as a failed page; the pending flag
    // has already been cleared.
    if (!trendsReplySucceeded(result.code) || !result.payload.themes) {
        m_host.pageFailed(ticket);
        return;
    }
    m_host.pageArrived(ticket, *result.payload.themes);
}

void TrendsView::requestFinished(int tag, const CircleRequests::ValueResult &result)
{
    if (!result.replied) {
        requestFailed(std::nullopt);
        return;
    }
    m_hasPending = false;
    // A failed code is silent here, and the header and m_acscm stay as they were.
    if (!trendsReplySucceeded(result.code))
        return;
    if (tag == TagCircle) {
        // A success code that carries no value shows a timed message instead of filling the
        // header.
        if (!result.payload.value) {
            CommonHelper::showAlertWithMsg(QStringLiteral("获取数据失败，请在良好的网络环境下重试"),
                                           kToastSeconds);
            return;
        }
        circleArrived(*result.payload.value);
        return;
    }
    const bool joined = tag == TagJoin;
    // The title comes from the stored ClubType, so it changes only for type 2 circles. UserInClub
    // is updated too, so the record later passed to the delegate shows the new state.
    m_header->chageBtnTitle(VariantText::intValue(m_acscm.value(QStringLiteral("ClubType"))), joined ? 1 : 0);
    m_acscm.insert(QStringLiteral("UserInClub"), joined ? 1 : 0);
    CommonHelper::showAlertWithMsg(joined ? QStringLiteral("您已加入") : QStringLiteral("您已退出"),
                                   kToastSeconds);
    // Written and synchronised at once, after the toast.
    UserDefaults::standard().setValue(kKey, QStringLiteral("1"));
    UserDefaults::standard().synchronize();
}

void TrendsView::requestFailed(std::optional<quint64> ticket)
{
    // The pending slot stays taken: the header's actions wait for the next reply.
    if (ticket)
        m_host.pageFailed(*ticket);
}

void TrendsView::rowsArrived()
{
    // Once rows have arrived, the tip follows the row count alone, without LoadView's page-index
    // condition.
    m_tip->setVisible(m_rows->count() == 0);
}

const std::vector<std::shared_ptr<QDFrame>> &TrendsView::rows() const
{
    // Before buildViews there is no ThemeRows, so a static empty list is returned, which keeps the
    // reference valid.
    static const std::vector<std::shared_ptr<QDFrame>> none;
    return m_rows ? m_rows->rows() : none;
}

void TrendsView::circleArrived(const QVariantMap &circle)
{
    m_acscm = circle;
    m_header->setImage(circle.value(QStringLiteral("BgImageUrl")),
                       circle.value(QStringLiteral("HeadPhotoUrl")));
    m_header->setLableString(countText(circle, QStringLiteral("ThemeCount")),
                             countText(circle, QStringLiteral("UserCount")));
    const QString creator = VariantText::text(circle.value(QStringLiteral("CreateUserID")));
    // When the record names the signed-in user as creator, chageBtnTitle is not called, and the
    // button stays as the header had it.
    if (creator.isEmpty() || creator != currentUserID())
        m_header->chageBtnTitle(VariantText::intValue(circle.value(QStringLiteral("ClubType"))),
                                VariantText::intValue(circle.value(QStringLiteral("UserInClub"))));
    m_header->isShowPrivateIcon(VariantText::intValue(circle.value(QStringLiteral("IsPrivate"))) != 0);
}

// ---- Header ----

void TrendsView::headerImageClick()
{
    // Ignored while a request is under way, or before the circle record has arrived, because the
    // delegate is handed that record.
    if (m_hasPending || m_acscm.isEmpty())
        return;
    if (auto *d = m_delegate.get())
        d->ArtBriefIntroductionControllerClick(m_acscm);
}

// Joining and leaving name the signed-in user: signed out, they ask for the sign-in first.
void TrendsView::JoinButtonClick()
{
    // gateSignIn is asked last, so no sign-in is gated while a request runs or when the circle has
    // no ID.
    if (m_hasPending || !m_clubID || !m_actions->gateSignIn())
        return;
    sendCircleAction(TagJoin);
}

void TrendsView::exitButtonClick()
{
    if (m_hasPending || !m_clubID || !m_actions->gateSignIn())
        return;
    sendCircleAction(TagQuit);
}

// ---- Rows ----

std::shared_ptr<QDFrame> TrendsView::frameAt(qint64 row) const
{
    return m_rows ? m_rows->frameAt(row) : nullptr;
}

int TrendsView::numberOfRows(TableView *, int)
{
    return m_rows ? m_rows->count() : 0;
}

qreal TrendsView::heightForRow(TableView *, const IndexPath &indexPath)
{
    // Unlike numberOfRows, these assume m_rows exists; the table is given its data source only in
    // buildViews, which also creates m_rows.
    return m_rows->heightForRow(indexPath.row);
}

TableViewCell *TrendsView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return m_rows->cellForRow(tableView, indexPath.row);
}

void TrendsView::willDisplayCell(TableView *, TableViewCell *, const IndexPath &)
{
    // Cells that come into view are stacked over the bar otherwise.
    if (ExpandView *bar = m_rows->bar())
        bar->raise();
}

void TrendsView::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // A row index past the list gives no frame, and the tap is dropped.
    const auto frame = frameAt(indexPath.row);
    if (!frame)
        return;
    // A voice clip that is playing is stopped and its mark cleared before the row opens.
    if (m_rows->isPlaying()) {
        clearVoiceMark(true);
        m_rows->stopPlayer();
    }
    opanButtonWithdraw();
    m_actions->rowTapped(frame->qdDataModel());
}

void TrendsView::imgHeadClick(QDTableCell *, qint64 index)
{
    if (const auto frame = frameAt(index))
        m_actions->headTapped(frame->qdDataModel());
}

void TrendsView::imageClick(QDTableCell *, qint64 index)
{
    if (const auto frame = frameAt(index))
        m_actions->pictureTapped(frame->qdDataModel());
}

void TrendsView::guangGaoClick(QDTableCell *cell, qint64 advertIndex)
{
    // The advert row's model comes from the cell's own frame rather than an index, and advertIndex
    // picks the advert within it.
    if (cell && cell->qdFrame())
        m_actions->advertTapped(cell->qdFrame()->qdDataModel(), int(advertIndex));
}

void TrendsView::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    m_actions->picturesTapped(largePictures, int(index));
}

void TrendsView::AdvClickWithUrl(const QString &url, const QString &title)
{
    m_actions->advertLinkTapped(url, title);
}

void TrendsView::openClick(QDTableCell *cell, qint64 index)
{
    m_rows->openClick(cell, index);
}

void TrendsView::opanButtonWithdraw()
{
    if (m_rows)
        m_rows->withdrawBar();
}

void TrendsView::clickExpandButton(int tag)
{
    // barTapped calls back with the row to like. The direction comes from the row's current
    // QD_IsPraise: "1" sends an unlike, and anything else sends a like.
    m_actions->barTapped(m_rows, tag, [this](const QDDataModel &row) {
        const QString themeID = VariantText::text(row.QD_ThemeID);
        const bool like = row.QD_IsPraise != QLatin1String("1");
        // The answer marks the row it was sent for, wherever the bar has moved since.
        m_likes->likeTheme(themeID, like, [this, themeID](const CircleRequests::TabResult &result) {
            if (result.replied && result.payload.success)
                m_rows->likeTaken(themeID);
        });
    });
}

// ---- Voice ----

void TrendsView::audioClick(QDTableCell *, qint64 index)
{
    m_rows->audioClick(index);
}

void TrendsView::clearVoiceMark(bool redraw)
{
    // Can be reached through a failed page before buildViews has run, hence the check.
    if (m_rows)
        m_rows->clearVoiceMark(redraw);
}
