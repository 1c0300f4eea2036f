/*
 * Runs a paged theme list. A PagedListHost decides which page to ask for and hands each
 * PageRequest to sendPage, which posts the kind's action with the subclass's pageParam. Replies
 * arrive at pageReplied, which passes the ThemeList rows to the pager or marks the page failed.
 * Rows the pager takes go to ThemeRows, which builds and sizes the cells and owns the audio player
 * and the open button bar. ThemeRowActions answers taps on rows, heads, pictures, adverts and bar
 * buttons. ThemeListKind sets the texts, the buttons, the tip's position and whether refusals show
 * a toast.
 */
#include "ThemeListHost.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/web/SystemMessageWebView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"
#include "themes/ThemeRequests.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QUrl>

namespace {

const QString kServerError = QStringLiteral("服务器返回数据错误");
const QString kLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");

} // namespace

// tableTop leaves room above the table, for example for a filter bar; the table takes the rest of
// the height.
ThemeListHost::ThemeListHost(const QRect &frame, ThemeListKind kind, int tableTop, QWidget *parent)
    : QWidget(parent), m_kind(std::move(kind))
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_requests = new ThemeRequests(this);
    m_paging = new PagedListHost(QStringLiteral("PageShowNumber"), this);
    m_paging->setPageSize(pageSize);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });

    const int w = frame.width();
    const int h = frame.height();
    m_table = new MyTableview(QRect(0, tableTop, w, h - tableTop), TableView::Style::Plain, this);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setShowsVerticalScrollIndicator(m_kind.scrollIndicator);

    // The tip is 220 by 110 and centred across the width. With lowTip it is centred in the height
    // less 40 and moved down 40; otherwise it is centred in the height less 49. For example, with
    // w 360 and h 600, lowTip gives x 70 and y (600-40-110)/2+40 = 265, and no lowTip gives y 220.
    const QRect tipFrame = m_kind.lowTip ? QRect((w - 220) / 2, (h - 40 - 110) / 2 + 40, 220, 110)
                                         : QRect((w - 220) / 2, (h - 49 - 110) / 2, 220, 110);
    m_nocontTips = new NoContentTipsView(tipFrame, this);
    m_nocontTips->tipsLabel()->setText(m_kind.emptyText);
    m_nocontTips->raise();
    // Until page 1 has answered the list holds no rows, and says so.
    m_nocontTips->setVisible(true);
    m_rows = new ThemeRows(m_table, this, this, m_kind.buttons, this);
    m_actions = new ThemeRowActions(m_kind, this);
    // Row actions that need the list refreshed restart the pager from page 1.
    m_actions->setReload([this] { m_paging->reload(); });
    // rowsArrived gets all of the pager's rows together with the index of the first new one.
    connect(m_paging, &PagedListHost::rowsTaken, this,
            [this](int first) { m_rows->rowsArrived(m_paging->rows(), first); });
    m_paging->attach(m_table, m_nocontTips);
    // A failure leaving no rows shows the tip with the list's own text.
    m_paging->setFailureTip();
}

ThemeListHost::~ThemeListHost()
{
    // The player is stopped so that no sound outlives the list.
    m_rows->stopPlayer();
}

std::optional<QString> ThemeListHost::signedInUser()
{
    const std::optional<QString> id = WriteHelper::getUserIDWithCurrentLoginer();
    // An empty ID counts as signed out, just like a missing one.
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

std::shared_ptr<QDFrame> ThemeListHost::frameAt(int row) const
{
    return m_rows->frameAt(row);
}

QDTableCell *ThemeListHost::cellAt(int row) const
{
    // Cells are reused, so a visible cell matches only when both its index and its frame are the
    // row's current ones. Returns nullptr when the row has no such cell on screen.
    for (QDTableCell *cell : m_table->findChildren<QDTableCell *>())
        if (cell->isVisible() && cell->QDIndex() == row && cell->qdFrame() == frameAt(row))
            return cell;
    return nullptr;
}

void ThemeListHost::loadFirstPage()
{
    m_paging->reload();
}

// Does the same as loadFirstPage: both restart the pager from page 1.
void ThemeListHost::LoadView()
{
    m_paging->reload();
}

void ThemeListHost::stopAudioPlay()
{
    m_rows->stopPlayer();
    m_rows->clearVoiceMark(true);
}

void ThemeListHost::sendPage(const PageRequest &request)
{
    // Any open button bar is folded before a page is requested.
    opanButtonWithdraw();
    // The ticket is handed back with the outcome, so the pager can match it to this request.
    const quint64 ticket = request.ticket;
    // self guards against the list being destroyed before the reply arrives.
    QPointer<ThemeListHost> self(this);
    m_requests->listPage(
        m_kind.action, pageParam(request.parameters),
        [self, ticket](const ParsedReply &reply) {
            if (self)
                self->pageReplied(ticket, reply);
        },
        [self, ticket](const ParsedReply &) {
            if (self)
                self->m_paging->pageFailed(ticket);
        });
}

bool ThemeListHost::refused(const ParsedReply &reply)
{
    if (reply.isSuccess())
        return false;
    // Only kinds with refusalToast show an alert; for the others a refusal shows nothing here.
    if (m_kind.refusalToast)
        CommonHelper::showAlertWithMsg(kServerError, 1);
    return true;
}

void ThemeListHost::pageReplied(quint64 ticket, const ParsedReply &reply)
{
    // The Action and the code only: replies carry other users' data.
    qInfo().noquote() << "theme list" << m_kind.action << "Code" << reply.code();
    if (refused(reply)) {
        m_paging->pageFailed(ticket);
        return;
    }
    const std::optional<QVariantMap> value = reply.valueObject();
    // A success without a value object still counts as a failed page. Kinds without refusalToast
    // show the load-failed text instead of the server-error text.
    if (!value) {
        CommonHelper::showAlertWithMsg(m_kind.refusalToast ? kServerError : kLoadFailed, 1);
        m_paging->pageFailed(ticket);
        return;
    }
    const QVariant list = value->value(QStringLiteral("ThemeList"));
    // The rows piece lays each entry out once, as the host takes it.
    m_paging->pageArrived(ticket, list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList());
}

int ThemeListHost::numberOfRows(TableView *, int)
{
    return rowCount();
}

TableViewCell *ThemeListHost::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return m_rows->cellForRow(tableView, indexPath.row);
}

qreal ThemeListHost::heightForRow(TableView *, const IndexPath &indexPath)
{
    return m_rows->heightForRow(indexPath.row);
}

void ThemeListHost::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // Tapping a row stops any playing voice and clears its mark before the row's action runs.
    if (m_rows->isPlaying()) {
        m_rows->clearVoiceMark(true);
        m_rows->stopPlayer();
    }
    opanButtonWithdraw();
    if (const auto frame = frameAt(indexPath.row))
        m_actions->rowTapped(frame->qdDataModel());
}

void ThemeListHost::imgHeadClick(QDTableCell *, qint64 index)
{
    if (const auto frame = frameAt(int(index)))
        m_actions->headTapped(frame->qdDataModel());
}

void ThemeListHost::imageClick(QDTableCell *, qint64 index)
{
    if (const auto frame = frameAt(int(index)))
        m_actions->pictureTapped(frame->qdDataModel());
}

void ThemeListHost::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    m_actions->picturesTapped(largePictures, int(index));
}

void ThemeListHost::audioClick(QDTableCell *, qint64 index)
{
    m_rows->audioClick(index);
}

void ThemeListHost::openClick(QDTableCell *cell, qint64 index)
{
    m_rows->openClick(cell, index);
}

void ThemeListHost::opanButtonWithdraw()
{
    m_rows->withdrawBar();
}

void ThemeListHost::clickExpandButton(int tag)
{
    // The tag names a bar slot counted from ExpandView::leftTag; for example, leftTag+1 is the
    // second entry of m_kind.buttons.
    const int slot = tag - ExpandView::leftTag;
    // Kinds with barStaysOpenForSignIn keep the bar open while the sign-in gate is checked; the
    // others fold it first.
    if (!m_kind.barStaysOpenForSignIn)
        opanButtonWithdraw();
    // Nothing more happens when gateSignIn returns false.
    if (!m_actions->gateSignIn())
        return;
    opanButtonWithdraw();
    const int row = m_rows->openRow();
    const auto frame = frameAt(row);
    // A slot outside the kind's buttons, or a row without a frame, ends here.
    if (!frame || slot < 0 || slot >= m_kind.buttons.size())
        return;
    // The like callback captures the row, so a like acts on that row's theme.
    m_actions->barButtonTapped(m_kind.buttons.at(slot), frame->qdDataModel(), [this, row] { like(row); });
}

void ThemeListHost::like(int row)
{
    const auto frame = frameAt(row);
    const auto user = signedInUser();
    // No like is sent without a frame or a signed-in user.
    if (!frame || !user)
        return;
    const QString themeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    // A nonzero QD_IsPraise means the theme is liked, so the request flips it: a liked theme sends
    // false and an unliked one sends true.
    const bool liked = VariantText::intValue(frame->qdDataModel().QD_IsPraise) != 0;
    // The same like as on the theme page: one per theme at a time, whichever screen taps.
    m_requests->like(themeID, !liked, [this, themeID](const ThemeRequests::PlainResult &result) {
        // With no reply at all, nothing changes and no toast is shown.
        if (!result.replied)
            return;
        if (!result.succeeded()) {
            if (m_kind.refusalToast)
                CommonHelper::showAlertWithMsg(kServerError, 1);
            return;
        }
        // Rows change only after the server accepts, and they are found by theme ID.
        m_rows->likeTaken(themeID);
    });
}

void ThemeListHost::guangGaoClick(QDTableCell *cell, qint64 advertIndex)
{
    // The model comes from the cell's own frame, because advertIndex counts adverts, not rows.
    if (cell && cell->qdFrame())
        m_actions->advertTapped(cell->qdFrame()->qdDataModel(), int(advertIndex));
}

void ThemeListHost::AdvClickWithUrl(const QString &url, const QString &title)
{
    m_actions->advertLinkTapped(url, title);
}
