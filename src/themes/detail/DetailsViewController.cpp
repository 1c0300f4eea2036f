/*
 * Runs a theme's detail page: a header showing the theme, a table of its comments paged five at a
 * time, a bottom bar, a comment board for text with pictures or for voice, and playback of
 * comments' voice clips. A full reload marks the theme as reloading and sends it again. Comment
 * page requests made meanwhile are parked and resumed only once requestThemeMessage has taken the
 * theme. A text comment goes out first; its pictures are then written to a shared pending store
 * and uploaded one by one, and any failure withdraws the comment. m_commentUnderWay keeps a second
 * post out until the first ends, and postPictureSuccess closes the board and hands the store back.
 */
#include "DetailsViewController.h"

#include "HeaderViewFrame.h"
#include "ThemePageActions.h"

#include "core/common/CommonHelper.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/ui/Palette.h"
#include "kit/ui/QDProgressBackView.h"
#include "kit/video/AVPlayerMovieView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "kit/voice/voiceBroadcastView.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioConverter.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioWav.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/photos/PhotoBrowserPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <utility>

namespace {

// Pink marks a liked theme on the first bottom button and colours the upload progress; grey marks
// a theme not liked.
const QColor kGrey = Palette::textGrey;
const QColor kPink = Palette::salmon;
const QString kCell = QStringLiteral("cell");

QString decimal(int value)
{
    return QString::number(value);
}

} // namespace

DetailsViewController::DetailsViewController(const QString &themeID) : ThemePageController(themeID) {}

DetailsViewController::~DetailsViewController()
{
    // Stops a comment clip still sounding so it does not go on after the page.
    if (m_playerOne)
        m_playerOne->stop();
}

AudioPlayer *DetailsViewController::playerOne() const
{
    return m_playerOne;
}

void DetailsViewController::setIsRespons(bool respons)
{
    m_isRespons = respons;
    // With the theme already shown the board opens now; otherwise requestThemeMessage opens it
    // once the theme is taken.
    if (respons && isViewLoaded() && m_hasEntity)
        openBoard(QString());
}

void DetailsViewController::viewDidLoad()
{
    ThemePageController::viewDidLoad();
    QWidget *page = view();
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H() - ScreenMetrics::topBarsHeight();

    // The progress overlay is shared, so these colours hold for whoever shows it next.
    QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
    overlay->setBackgroundColor(QColor(0, 0, 0, 128));
    overlay->setTrackColor(QColor(255, 255, 255, 128));
    overlay->setProColor(kPink);

    m_headView = new ThemeHeadView(QRect(0, 0, int(w), 350));
    m_headView->setBackgroundColor(Qt::white);
    m_headView->setThemeHDelegate(this);

    // The table's height leaves room for the 49-point bottom bar built below.
    m_table = new MyTableview(QRect(0, 0, int(w), int(ScreenMetrics::H() - 64 - 49)), TableView::Style::Plain,
                              page);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_paging = new PagedListHost(QStringLiteral("PageShowNumber"), this);
    // Five comments a page; every page request goes through sendCommentPage, which may park it
    // while the theme reloads.
    m_paging->setPageSize(5);
    m_paging->setSender([this](const PageRequest &request) { sendCommentPage(request); });
    // The reply names the comments' total; a page past it brings nothing (see requestComment).
    m_paging->setAsksPastShortPages(true);
    // Pulling down reloads the theme as well as the comments, which restart from page 1 once the
    // theme is back.
    m_paging->setPullDownCheck([this] {
        fullReload();
        return true;
    });
    // Comment pages are asked with the author's ID, so paging on waits until a theme is held.
    m_paging->setPullUpCheck([this] { return m_hasEntity; });
    // first is the index of the first new row in the paging host's rows; 0 means the list
    // restarted.
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) { takeComments(first); });
    m_paging->attach(m_table);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->registerCellClass<MyCommentCell>(kCell);
    m_table->setTableHeaderView(m_headView);

    makeBottomBar(page, QRectF(0, h - 49, w, 49), QStringLiteral("评论"));

    // A full-screen catcher under the board: a tap outside the board closes it and discards what
    // was typed.
    m_boardBack = new QWidget(page);
    m_boardBack->setGeometry(ScreenMetrics::bounds().toRect());
    m_boardBack->hide();
    auto *backTap = new TapGesture(m_boardBack);
    connect(backTap, &GestureRecognizer::triggered, this, [this] { postPictureSuccess(); });

    m_board = QDBoardView::initQDBoard(page);
    // Parked just below the visible page until openBoard raises it.
    m_board->move(0, int(h));
    m_board->setPresenter(this);
    m_board->setQDBoardDelegate(this);
    m_board->setIsNavgation(true);
    m_board->setFitWhenKeyboardShowOrHide(true);

    // Table, bar and board stay hidden until a theme is taken.
    hiddenAllView(true);
}

void DetailsViewController::openBoard(const QString &placeholder)
{
    m_boardBack->show();
    // The catcher is raised first and the board after it, so the board stays on top.
    m_boardBack->raise();
    m_board->raise();
    m_board->setPlaceholder(placeholder);
    m_board->becomeFirstResponderQD();
}

void DetailsViewController::closeBoard()
{
    m_board->resignFirstResponderQD();
}

void DetailsViewController::hiddenAllView(bool hidden)
{
    m_table->setHidden(hidden);
    m_bottom->setHidden(hidden);
    m_board->setHidden(hidden);
}

std::optional<QString> DetailsViewController::signedInUser() const
{
    return ThemePageActions::signedInUser();
}

void DetailsViewController::sendCommentPage(const PageRequest &request)
{
    // While the theme reloads, the request is held (only the latest) and sent later by
    // askComments.
    if (m_reloadingTheme) {
        m_pageAfterTheme = request;
        return;
    }
    // The comment list is asked for with the theme author's ID, as the server expects.
    const quint64 ticket = request.ticket;
    // Page index and page size go out as decimal text.
    const QVariantMap paging{{QStringLiteral("PageIndex"), decimal(request.pageIndex)},
                             {QStringLiteral("PageShowNumber"), QString::number(m_paging->pageSize())}};
    sent(requests()->comments(m_entity.et_ThemeID(), m_entity.et_UserID(), paging,
                              answerOf<ThemeRequests::CommentPageResult>(
                                  [this, ticket](const ThemeRequests::CommentPageResult &result) {
                                      // The ticket lets the paging host match this answer to its
                                      // request.
                                      requestComment(ticket, result);
                                  })));
}

// The theme is in: its comments from page 1, or the page after those held when it came back on
// screen.
void DetailsViewController::askComments()
{
    m_reloadingTheme = false;
    // Taking the parked request leaves a ticket of 0 behind, so it is sent only once.
    const PageRequest waiting = std::exchange(m_pageAfterTheme, {});
    // A parked request is sent as it was asked; otherwise, with no page held yet, the list loads
    // from page 1, and if pages are held the next one follows them.
    if (waiting.ticket != 0)
        sendCommentPage(waiting);
    else if (m_paging->pageIndex() == 0)
        m_paging->reload(false);
    else
        m_paging->loadNextPage();
}

void DetailsViewController::themeNotLoaded()
{
    m_reloadingTheme = false;
    // A parked page request fails with the theme, so the paging host stops waiting for it.
    m_paging->pageFailed(std::exchange(m_pageAfterTheme, {}).ticket);
}

void DetailsViewController::requestThemeMessage(const ThemeRequests::ThemeResult &result)
{
    // A refused answer or a theme that cannot be taken leaves the page hidden and fails any parked
    // comment page.
    if (!accepted(result, true) || !takeTheme(result)) {
        themeNotLoaded();
        return;
    }
    setViewDeta();
    if (m_isRespons)
        openBoard(QString());
    askComments();
    hiddenAllView(false);
}

void DetailsViewController::setViewDeta()
{
    HeaderViewFrame frame;
    frame.setEntityModel(m_entity);
    m_headView->setHeaderFrame(frame);
    // The table takes the header's new height when it is set again.
    m_table->setTableHeaderView(m_headView);
    setLikeColour();
    m_board->setThemeID(m_entity.et_ThemeID());
}

void DetailsViewController::setLikeColour()
{
    // The theme's praise flag is read as a number: 1 or more is pink, 0 is grey.
    m_bottom->setOneIconColor(VariantText::intValue(m_entity.et_IsPraise()) >= 1 ? kPink : kGrey);
}

void DetailsViewController::requestComment(quint64 ticket, const ThemeRequests::CommentPageResult &result)
{
    if (!accepted(result)) {
        m_paging->pageFailed(ticket);
        return;
    }
    const auto &page = result.payload;
    // A missing page, or a held count already at the total, ends paging. With a total of 12 and
    // pages of 5, pages bring 5, 5 and 2; the fourth ask finds 12 held and is refused.
    if (!page || int(m_comments.size()) >= page->total) {
        m_paging->pageRefused(ticket);
        return;
    }
    m_paging->pageArrived(ticket, page->comments);
}

// Each comment is laid out once, when its page arrives.
void DetailsViewController::takeComments(int first)
{
    // m_comments stays row-aligned with the paging host's rows: a restart clears it and each call
    // appends the rows from first on.
    if (first == 0)
        m_comments.clear();
    const QVariantList &entries = m_paging->rows();
    for (int row = first; row < entries.size(); ++row) {
        MyCommentFrame frame;
        frame.setMyCommentModel(MyCommentModel::MyCommentWithDict(entries.at(row).toMap()));
        m_comments.push_back(frame);
    }
}

void DetailsViewController::fullReload()
{
    // The playing clip is stopped and forgotten because the rows are about to be rebuilt.
    stopCommentPlayer();
    m_playAudioDic.clear();
    m_paging->clear();
    // From here until the theme answers, comment page requests are parked by sendCommentPage.
    m_reloadingTheme = true;
    sendTheme();
}

int DetailsViewController::numberOfRows(TableView *, int)
{
    return int(m_comments.size());
}

TableViewCell *DetailsViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MyCommentCell *>(tableView->dequeueReusableCell(kCell));
    const MyCommentFrame &frame = m_comments.at(indexPath.row);
    cell->setMCC_Frame(frame);
    cell->setMCC_CellTag(indexPath.row);
    cell->setMCC_delegate(this);
    const auto user = signedInUser();
    // No reply button on the signed-in user's own comments.
    cell->MCC_Reply()->setHidden(user && frame.myCommentModel().MCM_UserID == *user);
    return cell;
}

qreal DetailsViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    return m_comments.at(indexPath.row).MCF_CellHeight();
}

void DetailsViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (!gateSignIn() || indexPath.row >= int(m_comments.size()))
        return;
    const MyCommentModel &model = m_comments.at(indexPath.row).myCommentModel();
    // A tapped row answers the comment's addressee (MCM_ToUserID), not its writer; a row with no
    // addressee, or addressed to the user, opens nothing.
    if (model.MCM_ToUserID.isEmpty() || model.MCM_ToUserID == signedInUser().value_or(QString()))
        return;
    m_strCommID = model.MCM_CommID;
    m_toUserID = model.MCM_ToUserID;
    openBoard(QStringLiteral("回复 %1:").arg(model.MCM_ToName));
}

void DetailsViewController::secondBarButtonClicked()
{
    // A comment on the theme itself, not a reply.
    m_strCommID.clear();
    m_toUserID.clear();
    openBoard(QString());
}

void DetailsViewController::NavButtonClick(Button *sender)
{
    // The right navigation button drops the keyboard before the base page handles the tap.
    if (sender && sender->tag() == kRightTag)
        closeBoard();
    ThemePageController::NavButtonClick(sender);
}

QString DetailsViewController::shareTag() const
{
    return m_isWenDa ? QStringLiteral("#问答#") : QStringLiteral("#主题#");
}

void DetailsViewController::confirm(const QString &message, std::function<void()> onConfirm)
{
    ThemePageActions::confirmDelete(this, message, std::move(onConfirm));
}

void DetailsViewController::longCellDelete(int row, int)
{
    if (row < 0 || row >= int(m_comments.size()))
        return;
    const MyCommentModel &model = m_comments.at(row).myCommentModel();
    // Only a signed-in commenter or the theme's author may delete a comment.
    const auto user = signedInUser();
    if (!user || (*user != model.MCM_UserID && *user != m_entity.et_UserID()))
        return;
    const QString commID = model.MCM_CommID;
    // The confirm dialog and the delete's answer may come after the page is gone; the guard drops
    // them then.
    QPointer<DetailsViewController> self(this);
    confirm(QStringLiteral("是否删除评论"), [self, commID] {
        if (!self)
            return;
        self->sent(self->requests()->deleteComment(
            commID,
            self->answerOf<ThemeRequests::PlainResult>([self](const ThemeRequests::PlainResult &result) {
                // An accepted delete reloads theme and comments, rebuilding the list from page 1.
                if (self->accepted(result))
                    self->fullReload();
            })));
    });
}

void DetailsViewController::jumpPersonalPage(MyCommentCell *cell)
{
    // A cell's tag is its row, set in cellForRow.
    if (m_comments.empty() || !cell || cell->MCC_CellTag() >= int(m_comments.size()))
        return;
    const MyCommentModel &model = m_comments.at(cell->MCC_CellTag()).myCommentModel();
    pHome(model.MCM_UserID, model.MCM_CommName);
}

void DetailsViewController::replyTapclick(MyCommentCell *cell)
{
    if (!gateSignIn() || !cell || cell->MCC_CellTag() >= int(m_comments.size()))
        return;
    const MyCommentModel &model = m_comments.at(cell->MCC_CellTag()).myCommentModel();
    // Unlike a row tap, the reply button answers the comment's writer.
    m_strCommID = model.MCM_CommID;
    m_toUserID = model.MCM_UserID;
    openBoard(QStringLiteral("回复 %1:").arg(model.MCM_CommName));
}

void DetailsViewController::bubbleTapclick(MyCommentCell *cell)
{
    if (!cell || cell->MCC_CellTag() >= int(m_comments.size()))
        return;
    const MyCommentModel &model = m_comments.at(cell->MCC_CellTag()).myCommentModel();
    // index -1 marks a comment's own voice bubble; commIndex is its row.
    playAudioAndDic(
        {{QStringLiteral("URL"), VariantText::text(model.firstMedia().value(QStringLiteral("MediaUrl")))},
         {QStringLiteral("ID"), model.MCM_CommID},
         {QStringLiteral("commIndex"), decimal(cell->MCC_CellTag())},
         {QStringLiteral("index"), QStringLiteral("-1")}});
}

void DetailsViewController::playAudioAndDic(const QVariantMap &dic)
{
    QSet<int> reload;
    const int row = dic.value(QStringLiteral("commIndex")).toString().toInt();
    // Tapping another bubble stops the one playing, and its row is reloaded when it differs. A
    // clip playing in row 2 and a tap in row 4 reload rows 2 and 4.
    if (!m_playAudioDic.isEmpty()) {
        const bool otherRow =
            m_playAudioDic.value(QStringLiteral("commIndex")) != dic.value(QStringLiteral("commIndex"));
        const bool otherIndex =
            m_playAudioDic.value(QStringLiteral("index")) != dic.value(QStringLiteral("index"));
        if (otherRow || otherIndex)
            selectAnimationBubbleIsPlay();
        if (otherRow)
            reload.insert(m_playAudioDic.value(QStringLiteral("commIndex")).toString().toInt());
    }
    // A comment bubble toggles its open flag, which its cell shows after the reload.
    if (dic.value(QStringLiteral("index")).toString().toInt() < 0 && row < int(m_comments.size())) {
        bool &open = m_comments[row].myCommentModel().MCM_IsOpenVoice;
        open = !open;
    }
    reload.insert(row);
    QList<IndexPath> rows;
    for (int r : reload)
        if (r >= 0 && r < int(m_comments.size()))
            rows << IndexPath{0, r};
    m_table->reloadRows(rows);
    // The same bubble tapped twice leaves the player running here, so playCommentClip stops it
    // instead of starting it again.
    m_playAudioDic = dic;
    playAudioSelect(dic);
}

void DetailsViewController::playAudioSelect(const QVariantMap &dic)
{
    const QString url = dic.value(QStringLiteral("URL")).toString();
    const QString id = dic.value(QStringLiteral("ID")).toString();
    // A bubble without an address or ID does nothing.
    if (url.isEmpty() || id.isEmpty())
        return;
    // The bubbles play comments' clips.
    const VoiceClip clip = VoiceClip::comment(id);
    auto fail = [this, clip] {
        selectAnimationBubbleIsPlay();
        // A clip with a usable ID may have left a partial download behind.
        if (clip.isValid())
            QFile::remove(MyPathObject::downloadedClipPath(clip));
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("播放出错"), QString(),
                                    {QStringLiteral("确定")});
        alert->show();
    };
    if (!clip.isValid()) {
        fail();
        return;
    }
    // Fetched and decoded without holding the page up; a page that left hears nothing, and only
    // the clip tapped last plays.
    const quint64 ticket = ++m_clipTicket;
    MyPathObject::playAudioMediaUrlAsync(url, clip, this, [this, clip, fail, ticket](int playable) {
        if (ticket != m_clipTicket)
            return;
        // 1 means the clip is ready; anything else takes the failure path, which closes the
        // bubble, removes the download and shows an alert.
        if (playable != 1)
            fail();
        else
            playCommentClip(clip);
    });
}

void DetailsViewController::playCommentClip(const VoiceClip &clip)
{
    // A clip still playing is stopped rather than restarted, which makes a second tap on a bubble
    // a stop.
    if (m_playerOne && m_playerOne->isPlaying()) {
        m_playerOne->stop();
    } else {
        if (m_playerOne)
            m_playerOne->deleteLater();
        // A fresh player for each clip, parented to the page.
        m_playerOne = new AudioPlayer(MyPathObject::playableClipPath(clip), this);
        connect(m_playerOne, &AudioPlayer::finishedPlaying, this, [this](bool ok) {
            // Only a clip that finished normally closes its bubble.
            if (ok)
                selectAnimationBubbleIsPlay();
        });
        m_playerOne->setCurrentTime(0);
        m_playerOne->prepareToPlay();
        m_playerOne->play();
        if (m_headView->voicBroadView())
            m_headView->voicBroadView()->setSelectPlay(m_playerOne);
    }
    // The header's voice view gets the new player, and its timer stops whether the clip started or
    // stopped.
    if (m_headView->voicBroadView())
        m_headView->voicBroadView()->stopTimer();
}

void DetailsViewController::selectAnimationBubbleIsPlay()
{
    if (m_playAudioDic.isEmpty())
        return;
    const int row = m_playAudioDic.value(QStringLiteral("commIndex")).toString().toInt();
    const int index = m_playAudioDic.value(QStringLiteral("index")).toString().toInt();
    // For a comment bubble the open flag is cleared; for a header clip (index 0 or more) with no
    // comments held, the method returns before stopping the player.
    if (index < 0) {
        if (row >= 0 && row < int(m_comments.size()))
            m_comments[row].myCommentModel().MCM_IsOpenVoice = false;
    } else if (m_comments.empty()) {
        return;
    }
    if (m_playerOne)
        m_playerOne->stop();
    if (row >= 0 && row < int(m_comments.size()))
        m_table->reloadRows({IndexPath{0, row}});
}

void DetailsViewController::stopCommentPlayer()
{
    if (m_playerOne)
        m_playerOne->stop();
}

void DetailsViewController::pHome(const QString &userID, const QString &userName)
{
    // Leaving for a profile silences the clip, closes its bubble and stops the header's timer.
    // Clearing m_isRespons keeps a later theme reload from reopening the board.
    stopCommentPlayer();
    selectAnimationBubbleIsPlay();
    if (m_headView->voicBroadView())
        m_headView->voicBroadView()->stopTimer();
    m_isRespons = false;
    ThemePageActions::openPersonalHome(this, userID, userName);
}

void DetailsViewController::clickHeadAndName(const QString &userID, const QString &userName)
{
    pHome(userID, userName);
}

void DetailsViewController::seeBigImages(const QStringList &addresses, int index)
{
    ThemePageActions::showPictures(this, addresses, index);
}

void DetailsViewController::doubleImagesClickTheme(const QStringList &largePictures, qint64 index)
{
    // Opening pictures also ends the request to open the board on the next theme load.
    m_isRespons = false;
    seeBigImages(largePictures, int(index));
}

void DetailsViewController::PictureClickCell(const QStringList &largePictures, qint64 index)
{
    m_isRespons = false;
    seeBigImages(largePictures, int(index));
}

void DetailsViewController::clickOneImageView(const QVariantList &mediaList, const QString &)
{
    m_isRespons = false;
    // A media list with a video plays it; otherwise its first picture opens.
    if (playFirstVideo(mediaList))
        return;
    if (const auto picture = ThemePageActions::firstPicture(mediaList))
        seeBigImages({*picture}, 0);
}

void DetailsViewController::playVideo(const QString &path)
{
    ThemePageActions::playVideo(path, m_headView->img_pictureBtn());
}

void DetailsViewController::sendOutText(const QString &text, const QList<QImage> &pictures)
{
    // The board stays up until the last picture is taken: a second tap meanwhile would post the
    // comment again and upload its pictures over the first one's.
    if (m_commentUnderWay)
        return;
    m_pictures = pictures;
    // m_pictures is taken before this check; with neither text nor pictures nothing is sent and
    // the guard stays off.
    if (text.isEmpty() && pictures.isEmpty())
        return;
    m_commentUnderWay = true;
    ThemeRequests::Comment comment = commentOf(text);
    comment.withPictures = !pictures.isEmpty();
    // One comment at a time: a second tap while one is under way sends nothing.
    sent(requests()->textComment(
        comment, answerOf<ThemeRequests::CommentResult>(
                     [this](const ThemeRequests::CommentResult &result) { textCommentSent(result); })));
}

ThemeRequests::Comment DetailsViewController::commentOf(const QString &text) const
{
    ThemeRequests::Comment comment;
    // The reply target set by a row tap or the reply button goes along; both empty mean a comment
    // on the theme itself.
    comment.themeID = m_entity.et_ThemeID();
    comment.text = text;
    comment.answersCommID = m_strCommID;
    comment.toUserID = m_toUserID;
    return comment;
}

void DetailsViewController::textCommentSent(const ThemeRequests::CommentResult &result)
{
    if (!accepted(result)) {
        // Refused or lost: the board keeps the comment to be sent again.
        m_commentUnderWay = false;
        return;
    }
    // The comment's ID is kept for its picture uploads and for withdrawing it.
    if (result.payload)
        m_commID = *result.payload;
    // Without pictures the comment is complete: the board closes and the list reloads.
    if (m_pictures.isEmpty()) {
        m_commentUnderWay = false;
        postPictureSuccess();
        fullReload();
        CommonHelper::showAlertWithMsg(QStringLiteral("已评论"), 0.5);
        return;
    }
    // The pending files are shared with the background post: written only in this page's turn.
    QPointer<DetailsViewController> self(this);
    PendingPictureStore::shared().borrow(this, [self] {
        if (!self)
            return;
        // Set only once this page's turn has come, so postPictureSuccess gives the store back only
        // when it was taken.
        self->m_holdsPendingPictures = true;
        PendingPictureStore::shared().writeAll(self->m_pictures, self, [self](int) {
            if (self)
                self->startPictureUploads();
        });
    });
}

void DetailsViewController::showPictureProgress(double progress, int shown)
{
    QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
    overlay->setProgressCount(progress);
    // The text shows the picture under way out of all of them, as in "2/4".
    overlay->setProgressText(QStringLiteral("%1/%2").arg(shown).arg(m_pictures.size()));
}

void DetailsViewController::startPictureUploads()
{
    m_picturePostCount = 0;
    const int n = int(m_pictures.size());
    // For 4 pictures the overlay opens at 0.25 and "1/4", before the first upload goes.
    showPictureProgress(float(1.0f / float(n)) * float(m_picturePostCount + 1), m_picturePostCount + 1);
    QDProgressBackView::sharedProgressBackView()->progressShow();
    uploadPicture(m_picturePostCount);
}

void DetailsViewController::uploadPicture(int index)
{
    const int n = int(m_pictures.size());
    // The last flag goes on index n - 1, ending the comment's pictures; each file is read from the
    // store's path for its index.
    sent(requests()->commentPicture(
        signedInUser().value_or(QString()), m_commID, index == n - 1, PendingPictureStore::pathFor(index),
        answerOf<ThemeRequests::PictureResult>(
            [this](const ThemeRequests::PictureResult &result) { pictureUploaded(result); })));
}

void DetailsViewController::pictureUploaded(const ThemeRequests::PictureResult &result)
{
    // No reply at all withdraws the comment.
    if (!result.replied) {
        deleteThemePicture();
        CommonHelper::showAlertWithMsg(QStringLiteral("网络请求失败"), 1);
        return;
    }
    // A picture upload answers whatever its code: a refusal withdraws the comment.
    if (result.succeeded())
        hiddenActivity(true);
    // A picture counts as taken only if the reply succeeded and carried something.
    const bool accepted = result.succeeded() && result.payload;
    const int n = int(m_pictures.size());
    const int k = ++m_picturePostCount;
    // Progress counts the pictures taken: with 3 pictures the second answer shows 0.667 and "3/3",
    // the next one under way, capped at n.
    showPictureProgress(float(k) / float(n), std::min(k + 1, n));
    if (!accepted) {
        deleteThemePicture();
        CommonHelper::showAlertWithMsg(QStringLiteral("评论失败,请重新评论!"), 0.5);
        return;
    }
    // Pictures go one after another: the next is sent only after this one is taken.
    if (k < n) {
        uploadPicture(k);
        return;
    }
    // The last picture completes the comment: guard off, overlay gone, board closed and list
    // reloaded.
    m_commentUnderWay = false;
    QDProgressBackView::sharedProgressBackView()->progressDismiss();
    postPictureSuccess();
    fullReload();
    CommonHelper::showAlertWithMsg(QStringLiteral("已评论"), 0.5);
}

void DetailsViewController::deleteThemePicture()
{
    m_commentUnderWay = false;
    QDProgressBackView::sharedProgressBackView()->progressDismiss();
    m_picturePostCount = 0;
    // Any failed picture ends the comment: it is withdrawn by its ID, and the answer is only
    // checked.
    sent(requests()->withdrawComment(
        m_commID, signedInUser().value_or(QString()),
        answerOf<ThemeRequests::PlainResult>(
            [this](const ThemeRequests::PlainResult &result) { accepted(result); })));
}

qint64 DetailsViewController::wavMilliseconds(const QString &path)
{
    // Read as the players and the converter read it, so the length sent is the length encoded.
    const AudioWav::Format format = AudioWav::read(path);
    // 8000 Hz, one channel and 16 bits give 16000 bytes a second; 32000 data bytes then give 2000
    // ms.
    const qint64 bytesPerSecond = qint64(format.sampleRate) * format.channels * (format.bitsPerSample / 8);
    // A header that yields no rate gives -1, which VoicePath turns into 0.
    if (bytesPerSecond <= 0)
        return -1;
    return format.dataBytes * 1000 / bytesPerSecond;
}

void DetailsViewController::VoicePath(const QString &path, const QString &fileName)
{
    Q_UNUSED(path);
    // path is ignored; the wav and amr files are both found by fileName.
    const QString wav = VoiceRecorderBaseVC::getPathByFileName(fileName, QStringLiteral("wav"));
    const QString amr = VoiceRecorderBaseVC::getPathByFileName(fileName, QStringLiteral("amr"));
    // The length is read from the wav before encoding, because a successful encode deletes it.
    const qint64 ms = std::max<qint64>(0, wavMilliseconds(wav));
    if (AudioConverter::encodeWavToAmr(wav, amr) && QFile::exists(wav))
        QFile::remove(wav);
    // The amr path is kept so voiceCommentSent can delete it once the server has the clip.
    m_audioCommentPath = amr;
    sent(requests()->voiceComment(
        commentOf(QString()), ms, amr,
        answerOf<ThemeRequests::VoiceCommentResult>(
            [this](const ThemeRequests::VoiceCommentResult &result) { voiceCommentSent(result); })));
    // The board closes at once, without waiting for the answer.
    postPictureSuccess();
}

void DetailsViewController::voiceCommentSent(const ThemeRequests::VoiceCommentResult &result)
{
    if (!accepted(result))
        return;
    // The clip file is deleted only when the server says it arrived; either way an accepted answer
    // reloads the list and reports the outcome.
    const bool uploaded = result.payload;
    if (uploaded && QFile::exists(m_audioCommentPath))
        QFile::remove(m_audioCommentPath);
    fullReload();
    CommonHelper::showAlertWithMsg(uploaded ? QStringLiteral("评论成功") : QStringLiteral("评论失败"), 0.5);
}

void DetailsViewController::postPictureSuccess()
{
    // Closes and clears the board whether a comment went out or the catcher was tapped.
    m_picturePostCount = 0;
    m_boardBack->hide();
    m_board->resignFirstResponderQD();
    m_board->clearMyDataQD();
    // Only files written in this page's turn are this page's to delete.
    if (m_holdsPendingPictures) {
        // Deletes the files written for this comment's pictures and returns the store to whoever
        // waits for it.
        PendingPictureStore::remove(int(m_pictures.size()));
        m_holdsPendingPictures = false;
        PendingPictureStore::shared().giveBack(this);
    }
}
