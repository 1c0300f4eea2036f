/*
 * Drives the related-to-me screen. PagedListHost asks for pages through sendPage, and
 * MessageRequests fetches them. When the host takes rows, takeRows builds one RelatedToMeFrame per
 * new row, and the table reads counts, heights and cell frames from m_frames. Cell taps come back
 * by row number. Playback is one clip at a time, held by three things: m_selected (the row), the
 * IsOpenVoice/IsOpenTheme marks in each model, and m_playGeneration. Every stop or new request
 * bumps m_playGeneration, so a clip that finishes downloading late is dropped. Appearing reloads
 * the list, and leaving cancels the requests in flight.
 */
#include "RelatedToMeViewController.h"

#include "core/shell/DrawerScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/voice/MyPathObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QDebug>
#include <QLabel>

namespace {
const QString kRelatedCell = QStringLiteral("cell");
}

RelatedToMeViewController::RelatedToMeViewController(QObject *parent)
    : PublicController(parent), m_host(QStringLiteral("ShowIndexNum")), m_requests(new MessageRequests(this))
{
    // Ten rows a page (Style::pageSize).
    m_host.setPageSize(Style::pageSize);
    // Every pull-up asks: the server's pages say nothing of where the list ends.
    m_host.setAsksPastShortPages(true);
    m_host.setFailureTip();
    // The host hands each request a ticket. sendPage gives it back with the answer so the host can
    // match the reply to its request.
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    // rowsTaken carries the index of the first row not yet measured.
    connect(&m_host, &PagedListHost::rowsTaken, this, &RelatedToMeViewController::takeRows);
}

RelatedToMeViewController::~RelatedToMeViewController()
{
    // Stops any clip and bumps the generation so a download still pending is not played.
    stopPlayer();
}

void RelatedToMeViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    View::setBackgroundColor(view(), Style::background);
    SetNavStateTitle(Style::screenTitle, QStringLiteral("<"), QString(), false);
    if (nocontTipsView())
        nocontTipsView()->tipsLabel()->setText(Style::emptyTip);
    m_table = new MyTableview(view()->rect(), TableView::Style::Plain, view());
    View::setTag(m_table, Style::tableTag);
    View::setBackgroundColor(m_table, Qt::transparent);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto *gap = new QWidget;
    gap->resize(int(ScreenMetrics::W()), int(Style::headerGap));
    // An empty header of headerGap (5) points leaves a gap above the first row.
    m_table->setTableHeaderView(gap);
    m_table->registerCellClass<RelatedToMeCell>(kRelatedCell);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_host.attach(m_table, nocontTipsView());
    m_table->setMyTableDelegate(this);
    m_table->show();
    // The table was created after the tip view, so it would cover the tip; raising the tip keeps
    // it on top.
    if (nocontTipsView())
        nocontTipsView()->raise();
    // Shows the busy indicator. Each page reply hides it, and so does leaving the screen.
    hiddenActivity(false);
}

void RelatedToMeViewController::viewDidLayoutSubviews()
{
    if (m_table)
        m_table->setGeometry(view()->rect());
}

void RelatedToMeViewController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    m_host.reload(false);
}

void RelatedToMeViewController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // No reply reaches a screen that has left; the next appearance loads page 1 again.
    m_requests->cancel();
    hiddenActivity(true);
}

void RelatedToMeViewController::sendPage(const PageRequest &request)
{
    const quint64 ticket = request.ticket;
    // With no signed-in user, value_or yields an empty id.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
    m_requests->relatedPage(userId, request.parameters,
                            [this, ticket](const MessageRequests::ListResult &result) {
                                hiddenActivity(true);
                                // No reply at all counts as a failure. The constructor turned the
                                // host's failure tip on.
                                if (!result.replied) {
                                    qDebug() << "请求失败";
                                    m_host.pageFailed(ticket);
                                    return;
                                }
                                // A reply that is not a success, or that has no list, is refused
                                // rather than failed.
                                if (!result.succeeded() || !result.payload) {
                                    m_host.pageRefused(ticket);
                                    return;
                                }
                                m_host.pageArrived(ticket, *result.payload);
                            });
}

void RelatedToMeViewController::takeRows(int first)
{
    // Each item is measured here, once; scrolling only copies its rectangles.
    const QVariantList &rows = m_host.rows();
    // A first index of 0 means the host's rows were replaced (page 1 again), so all frames are
    // rebuilt. Otherwise frames are only appended. This relies on m_frames already holding exactly
    // `first` frames. Example: 10 frames held, host now holds 20, first = 10, so frames 10 to 19
    // are added.
    if (first == 0)
        m_frames.clear();
    m_frames.reserve(size_t(rows.size()));
    // One moment for every row, so dates in one batch are aged alike.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = first; i < rows.size(); ++i)
        m_frames.emplace_back(RelatedToMeModel::QDRelatedToMeModelWithDict(rows.at(i).toMap(), now));
    // A refresh that shortened the list below the selected row drops the selection.
    if (m_selected >= int(m_frames.size()))
        m_selected = -1;
}

void RelatedToMeViewController::PullRefreshData()
{
    // Playback stops and the marks clear before the rows are replaced, so no mark lands on a
    // different item at the same index.
    stopPlayer();
    clearPlayingMarks();
    m_host.PullRefreshData();
}

void RelatedToMeViewController::TheDrop_downRefreshData()
{
    stopPlayer();
    clearPlayingMarks();
    // Pull-up asks the host for the next page. The constructor makes it ask even after a short
    // page.
    m_host.loadNextPage();
}

void RelatedToMeViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

int RelatedToMeViewController::numberOfRows(TableView *, int)
{
    return int(m_frames.size());
}

qreal RelatedToMeViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // Rows outside m_frames get height 0 and, below, a null frame.
    return validRow(indexPath.row) ? m_frames[size_t(indexPath.row)].RTMF_cellHeight : 0;
}

TableViewCell *RelatedToMeViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<RelatedToMeCell *>(tableView->dequeueReusableCell(kRelatedCell));
    cell->setDelegate(this);
    // The cell reports this tag back as the row in the delegate calls below.
    cell->setCellTag(indexPath.row);
    cell->setRTM_Frame(validRow(indexPath.row) ? &m_frames[size_t(indexPath.row)] : nullptr);
    return cell;
}

void RelatedToMeViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (!validRow(indexPath.row))
        return;
    stopPlayer();
    clearPlayingMarks();
    openTheme(indexPath.row);
}

void RelatedToMeViewController::openTheme(int row)
{
    // The theme detail factory may be unset, or may return null; either way nothing is pushed.
    const auto &make = ThemeDetailScreens::shared().themeDetail;
    if (!make || !navigationController() || !validRow(row))
        return;
    ThemeDetailOpening opening;
    opening.themeID = m_frames[size_t(row)].relatedToMeModel().RTMM_ThemeID;
    if (PublicController *detail = make(opening))
        navigationController()->pushViewController(detail, true);
}

void RelatedToMeViewController::PersonalHomePageClick(int row)
{
    if (!validRow(row))
        return;
    // Playback stops before the home page opens.
    stopPlayer();
    const auto &make = DrawerScreens::shared().personalHome;
    if (!make || !navigationController())
        return;
    const RelatedToMeModel &model = m_frames[size_t(row)].relatedToMeModel();
    if (PublicController *home = make(model.RTMM_UserID, model.RTMM_Name))
        navigationController()->pushViewController(home, true);
}

void RelatedToMeViewController::KuangPictureClick(int row)
{
    openTheme(row);
}

void RelatedToMeViewController::CommentVoiceClick(int row)
{
    togglePlayback(row, true);
}

void RelatedToMeViewController::ThemePictureClick(int row)
{
    togglePlayback(row, false);
}

// Toggles one clip. Playback continues only when the tapped kind is already marked on the selected
// row. Otherwise every mark is cleared, the player stops and the row becomes selected. Then the
// tapped mark flips and the other mark clears. Example: the comment clip on row 3 plays and the
// user taps row 3's theme. playingHere is false because IsOpenTheme is off. The marks clear and
// IsOpenTheme turns on, so the theme clip plays. A second tap finds it playing and turns it off.
void RelatedToMeViewController::togglePlayback(int row, bool comment)
{
    if (!validRow(row))
        return;
    {
        const RelatedToMeModel &model = m_frames[size_t(row)].relatedToMeModel();
        const bool playingHere =
            (comment ? model.RTMM_IsOpenVoice : model.RTMM_IsOpenTheme) && row == m_selected;
        if (!playingHere) {
            for (RelatedToMeFrame &frame : m_frames)
                frame.relatedToMeModel().RTMM_IsOpenVoice = frame.relatedToMeModel().RTMM_IsOpenTheme = false;
            stopPlayer();
            m_selected = row;
        }
    }
    RelatedToMeModel &model = m_frames[size_t(row)].relatedToMeModel();
    if (comment) {
        model.RTMM_IsOpenTheme = false;
        model.RTMM_IsOpenVoice = !model.RTMM_IsOpenVoice;
        const QVariantMap media = model.firstMedia();
        // playClip ignores an entry that lacks "MediaUrl" or "MediaID".
        if (model.RTMM_IsOpenVoice)
            playClip(media.value(QStringLiteral("MediaUrl")).toString(),
                     media.value(QStringLiteral("MediaID")).toString());
        else
            stopPlayer();
    } else {
        model.RTMM_IsOpenTheme = !model.RTMM_IsOpenTheme;
        model.RTMM_IsOpenVoice = false;
        // A second tap on the playing theme clip stops it, also while its clip is still fetched.
        if (model.isVoiceTheme() && model.RTMM_IsOpenTheme)
            playClip(model.RTMM_ThemeMediaUrl, model.RTMM_ThemeMediaID);
        else
            stopPlayer();
    }
    // The whole table reloads, because marks on other rows may have been cleared.
    if (m_table)
        m_table->reloadData();
}

void RelatedToMeViewController::playClip(const QString &url, const QString &mediaId)
{
    if (url.isEmpty() || mediaId.isEmpty())
        return;
    // The generation is captured now. Any later playClip or stopPlayer raises it, so clipReady
    // drops this clip.
    const quint64 generation = ++m_playGeneration;
    const VoiceClip clip = VoiceClip::media(mediaId);
    // The playable path is worked out before the fetch and handed to clipReady to open.
    const QString path = MyPathObject::playableClipPath(clip);
    MyPathObject::playAudioMediaUrlAsync(
        url, clip, this, [this, generation, path](int ok) { clipReady(generation, ok, path); });
}

void RelatedToMeViewController::clipReady(quint64 generation, int ok, const QString &path)
{
    // A clip asked for before the latest tap no longer applies.
    if (generation != m_playGeneration)
        return;
    // Any result other than 1 shows the failure alert and clears the selected row's marks.
    if (ok != 1) {
        auto *alert = new AlertView(QStringLiteral("提示"), Style::playFailed, QStringLiteral("确定"));
        alert->show();
        clearSelectedRow();
        return;
    }
    // If a player is still playing when this clip arrives, it is stopped and this clip is not
    // started.
    if (m_player && m_player->isPlaying()) {
        stopPlayer();
        return;
    }
    stopPlayer();
    m_player = new AudioPlayer(path, this);
    // On finishing, successful or not, playbackEnded clears the marks and the selection.
    connect(m_player, &AudioPlayer::finishedPlaying, this, [this](bool successfully) {
        if (!successfully)
            qDebug() << "Error";
        playbackEnded();
    });
    m_player->setCurrentTime(0);
    m_player->prepareToPlay();
    // A clip the sound device will not play ends at once: no mark keeps animating.
    if (!m_player->play()) {
        qDebug() << "Error";
        playbackEnded();
    }
}

void RelatedToMeViewController::stopPlayer()
{
    // The generation rises even with no player, so a download still pending is dropped.
    ++m_playGeneration;
    if (!m_player)
        return;
    AudioPlayer *player = m_player;
    m_player = nullptr;
    // Disconnecting before stop() means a finishedPlaying raised by stopping cannot run
    // playbackEnded. deleteLater is safe even when this runs inside that player's own signal.
    player->disconnect(this);
    player->stop();
    player->deleteLater();
}

void RelatedToMeViewController::clearPlayingMarks()
{
    // Marks clear on every row; m_selected is left as it is.
    for (RelatedToMeFrame &frame : m_frames)
        frame.relatedToMeModel().RTMM_IsOpenVoice = frame.relatedToMeModel().RTMM_IsOpenTheme = false;
    if (m_table)
        m_table->reloadData();
}

// Only the selected row is reloaded.
void RelatedToMeViewController::clearSelectedRow()
{
    if (!validRow(m_selected))
        return;
    RelatedToMeModel &model = m_frames[size_t(m_selected)].relatedToMeModel();
    model.RTMM_IsOpenVoice = model.RTMM_IsOpenTheme = false;
    if (m_table)
        m_table->reloadRows({IndexPath{0, m_selected}});
}

// The marks are cleared while m_selected still names their row; the selection is forgotten after.
void RelatedToMeViewController::playbackEnded()
{
    stopPlayer();
    clearSelectedRow();
    m_selected = -1;
}
