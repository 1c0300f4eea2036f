/*
 * Runs the post composer screen. setTypeShow() builds the widgets once and then sets the title,
 * the right button and the visible rows for the kind. The pick, record and video callbacks fill
 * m_pictures, m_soundRecordingPath or the video box. hiddenMediaView() shows one media widget in
 * the slot under the text, and layoutRows() moves the place and friend rows beneath it. The right
 * button then either publishes a PostedModel through the delegate or opens the label step or the
 * video-type step; setPostedModel() refills the screen from a model handed back.
 */
#include "PostedViewController.h"

#include "ComposerMedia.h"
#include "PZPhotoManeger.h"
#include "QDPlaceBtn.h"
#include "VideoTypeChooseView.h"

#include "core/common/CommonHelper.h"
#include "kit/form/QDTextView.h"
#include "kit/form/Switch.h"
#include "kit/ui/Palette.h"
#include "kit/video/VideoPlayerView.h"
#include "net/common/CommonHelperNet.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QDebug>
#include <QEvent>
#include <QMouseEvent>

namespace {

const QString kPlaceholder = QStringLiteral("此刻，想和大家分享什么?");
const QString kNoContent = QStringLiteral("请输入发布信息!");
constexpr qreal kTextHeight = 150;
constexpr qreal kStripHeight = 70;
constexpr qreal kRowHeight = 40;

} // namespace

PostedViewController::PostedViewController(QObject *parent) : PublicController(parent) {}

PostedViewController::~PostedViewController()
{
    // The steps live on the window, not on this screen.
    delete m_nextPostView;
    delete m_videoTypeView;
}

void PostedViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
}

// Only the first call builds the screen, so the sub-kind and friend flag must already be set.
// Every call redoes the title, the right button and the visible rows for the new kind.
void PostedViewController::setTypeShow(int kind)
{
    m_typeShow = kind;
    if (!m_built)
        buildScreen();
    setUpForKind();
}

// m_built is set first because hiddenMediaView() ends in layoutRows(), which does nothing until it
// is true.
void PostedViewController::buildScreen()
{
    m_built = true;
    QWidget *page = view();
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();

    // The scroll view leaves out the top bars' height. Dragging it puts the keyboard away.
    m_scroll = new ScrollView(page);
    m_scroll->setGeometry(QRectF(0, 0, w, h - ScreenMetrics::topBarsHeight()).toRect());
    connect(m_scroll, &ScrollView::willBeginDragging, this, [this] { dismissKeyboard(); });
    QWidget *content = m_scroll->contentView();
    // The filter turns a tap on empty content into a keyboard dismissal (see eventFilter).
    content->installEventFilter(this);

    // The limit is fixed now, with the kind in force.
    m_textView = new QDTextView(QRectF(0, 0, w, kTextHeight).toRect(), kPlaceholder,
                                m_typeShow == 2 ? 50 : 1498, content);

    // The button strip, the picture grid, the voice strip and the video box all start at y =
    // kTextHeight. They share one slot under the text, and at most one of them is shown.
    m_pubButtonView = new QDPubButtonView(w, content);
    m_pubButtonView->move(0, int(kTextHeight));
    m_pubButtonView->setQDPubDelegate(this);

    m_grid =
        new QDVCollectionView(QRectF(0, kTextHeight, w, QDPubButtonView::side(w) + 20).toRect(), content);
    m_grid->setQDmaxCountInLine(4);
    m_grid->setIsShowSheet(false);
    m_grid->setIsClickMyAdd(false);
    m_grid->setIsCalculationFrame(true);
    m_grid->setDelegate(this);
    m_grid->setQDVDelegate(this);
    m_grid->installEventFilter(this);
    m_grid->hide();

    m_voiceStrip = new BoxView(Qt::white, content);
    m_voiceStrip->setGeometry(QRectF(0, kTextHeight, w, kStripHeight).toRect());
    m_voiceBar = new voiceBroadcastView(QRectF(15, 10, w - 100, 50), m_voiceStrip);
    m_voiceBar->setIsShowFork(true);
    m_voiceBar->setDelegate(this);
    m_voiceStrip->hide();

    m_videoBox = new VideoReleaseView(QRectF(0, kTextHeight, w, kStripHeight).toRect(), content);
    m_videoBox->setDelegate(this);
    m_videoBox->hide();

    m_placeBtn = new QDPlaceBtn(content);
    m_placeBtn->resize(int(w), int(kRowHeight));
    // Opens the place picker. It is preselected only when the row shows a choice other than "地点".
    connect(m_placeBtn, &Button::clicked, this, [this] {
        dismissKeyboard();
        auto *picker = new PositionViewController;
        picker->setDelegate(this);
        const QString text = m_placeBtn->placeLable()->text();
        if (text != QStringLiteral("地点"))
            picker->setSelectCityName(text);
        if (NavigationController *nav = navigationController())
            nav->pushViewController(picker, true);
    });

    m_friendBtn = new QDFriendBtn(content);
    m_friendBtn->resize(int(w), int(kRowHeight));
    // Flips the local flag and animates the switch to match. publish() reads the flag, not the
    // switch.
    connect(m_friendBtn, &Button::clicked, this, [this] {
        m_isFriend = !m_isFriend;
        m_friendBtn->friendSwitch()->setOn(m_isFriend, true);
    });

    // The recording panel is a child of the page, not of the scroll content, so it covers the page
    // and does not scroll.
    m_recordingView = new ReleaseTheRecordingView(QRectF(0, 0, w, h - 64), page);
    m_recordingView->setDelegate(this);
    m_recordingView->hide();

    m_isFriend = true;
    m_isHiddenStatus = false;
    // A video given through setVideoDict() before the build was only stored, so it is applied here
    // after the empty state.
    hiddenMediaView(NoMedia);
    if (!m_videoDict.isEmpty())
        setVideoDict(m_videoDict);
}

// Kind 0 is a theme, kind 1 a question or rating (the title follows m_isWenDa), and any other
// value is the video title form. Only kind 0 shows "发布"; the other kinds show "下一步". The place row
// appears only for kind 0, and the friend row only when m_isShowFriend is also set.
void PostedViewController::setUpForKind()
{
    QString title;
    QString right;
    switch (m_typeShow) {
    case 0:
        title = QStringLiteral("主题");
        right = QStringLiteral("发布");
        break;
    case 1:
        title = m_isWenDa ? QStringLiteral("问答") : QStringLiteral("大众评分");
        right = QStringLiteral("下一步");
        break;
    default:
        title = QStringLiteral("发布视频");
        right = QStringLiteral("下一步");
        break;
    }
    SetNavStateTitleStr(title, Qt::black, QStringLiteral("<"), Palette::salmon, Palette::barGrey, right,
                        Palette::salmon, Palette::barGrey, false);
    m_placeBtn->setVisible(m_typeShow == 0);
    m_friendBtn->setVisible(m_typeShow == 0 && m_isShowFriend);
    // This step only hides the button strip for kind 2. It never shows it again for another kind.
    if (m_typeShow == 2)
        m_pubButtonView->hide();
    layoutRows();
}

// This can be called before the build. The flag is kept, and setUpForKind() applies it later.
void PostedViewController::setIsShowFriend(bool show)
{
    m_isShowFriend = show;
    if (m_friendBtn)
        m_friendBtn->setVisible(show && m_typeShow == 0);
}

// Before the build this only stores the map, and buildScreen() replays it. Afterwards it shows the
// box with the "video" and "thumbnailP" entries.
void PostedViewController::setVideoDict(const QVariantMap &dict)
{
    m_videoDict = dict;
    if (!m_built)
        return;
    hiddenMediaView(Video);
    m_videoBox->setVideoPath(dict.value(QStringLiteral("video")).toString(),
                             dict.value(QStringLiteral("thumbnailP")).toString());
    m_videoBox->setIsShowDelete(true);
}

void PostedViewController::setRightEnabled(bool enabled)
{
    if (Button *right = rightBarButton())
        right->setEnabled(enabled);
}

void PostedViewController::dismissKeyboard()
{
    if (m_textView)
        m_textView->qdTextresignFirstResponder();
}

// A grid resize means the grid changed its own height, so the rows under it must move. The event
// is always passed on and never eaten.
bool PostedViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the page beside the text puts the keyboard away, at its lift: a press at the edge
    // may begin a back swipe, whose lift never reaches the page (its cancel ends far outside).
    if (m_scroll && watched == m_scroll->contentView() && event->type() == QEvent::MouseButtonRelease &&
        m_scroll->contentView()->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        dismissKeyboard();
    if (watched == m_grid && event->type() == QEvent::Resize)
        layoutRows();
    return PublicController::eventFilter(watched, event);
}

// Every media widget is hidden first, so each state shows exactly one of them. In the Voice state
// the right button stays disabled until a clip is finished or the panel is left. NoMedia shows the
// button strip except for kind 2.
void PostedViewController::hiddenMediaView(int state)
{
    m_postOnetype = state;
    setRightEnabled(true);
    m_voiceStrip->hide();
    m_recordingView->hide();
    m_pubButtonView->hide();
    m_grid->hide();
    m_videoBox->hide();
    switch (state) {
    case NoMedia:
        m_pubButtonView->setVisible(m_typeShow != 2);
        break;
    case Voice:
        m_recordingView->show();
        m_recordingView->raise();
        setRightEnabled(false);
        break;
    case Pictures:
        m_grid->show();
        break;
    case Video:
        m_videoBox->show();
        break;
    }
    layoutRows();
}

// The place row sits 10 px under the bottom of the media item in use. For example, the voice strip
// at y 150 with height 70 has bottom() 219, so the place row goes to 230. The friend row then goes
// to 270, and the content height becomes the larger of H − 63 and 350. The friend row is counted
// even when it is hidden.
void PostedViewController::layoutRows()
{
    if (!m_built)
        return;
    QWidget *item = m_pubButtonView;
    if (m_postOnetype == Voice)
        item = m_voiceStrip;
    else if (m_postOnetype == Pictures)
        item = m_grid;
    else if (m_postOnetype == Video)
        item = m_videoBox;
    const int top = item->geometry().bottom() + 1 + 10;
    m_placeBtn->move(0, top);
    m_friendBtn->move(0, m_placeBtn->geometry().bottom() + 1);
    const qreal height = qMax(ScreenMetrics::H() - 63, qreal(m_friendBtn->geometry().bottom() + 1 + 40));
    m_scroll->setContentSize(QSizeF(ScreenMetrics::W(), height));
}

// The video counts through the box's path, since no field of this screen holds the video.
bool PostedViewController::hasMedia() const
{
    return !m_pictures.isEmpty() || !m_soundRecordingPath.isEmpty() || !m_videoBox->getViodePath().isEmpty();
}

// On the left button, the open recording panel is tested before it is stopped and cleared. If it
// was open, back only closes it and stays on the screen; otherwise the screen is emptied and
// popped.
void PostedViewController::NavButtonClick(Button *sender)
{
    if (!sender || !m_built)
        return;
    if (sender->tag() == kLeftTag) {
        const bool panelOpen = m_recordingView->isVisible();
        m_recordingView->stopTimer();
        m_recordingView->clearData();
        if (panelOpen) {
            hiddenMediaView(NoMedia);
            return;
        }
        clearViewControllerData();
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
        return;
    }
    if (sender->tag() != kRightTag)
        return;
    dismissKeyboard();
    const bool hasText = !m_textView->textString().isEmpty();
    // Kind 2 goes to the video-type step with no content check, so an empty title is allowed
    // there.
    if (m_typeShow == 2) {
        showVideoTypeStep();
        return;
    }
    if (!hasMedia() && !hasText) {
        CommonHelper::showAlertWithMsg(kNoContent, 1.0);
        return;
    }
    if (m_typeShow == 0) {
        publish();
        return;
    }
    // The step shows the labels of the current sub-kind.
    if (m_nextPostView && m_nextPostView->isWenDa() != m_isWenDa)
        delete m_nextPostView;
    if (!m_nextPostView) {
        Window *window = Window::keyWindow();
        // The step is parented to the key window, or to nothing with a screen-sized frame when
        // there is no window. That is why the destructor deletes it.
        m_nextPostView = new NextPostView(
            window ? window->rect() : QRect(QPoint(), ScreenMetrics::size().toSize()), m_isWenDa, window);
        m_nextPostView->setDelegate(this);
    }
    m_nextPostView->show();
    m_nextPostView->raise();
}

// The view is made once and reused, but each call gives it a fresh block.
void PostedViewController::showVideoTypeStep()
{
    if (!m_videoTypeView) {
        Window *window = Window::keyWindow();
        m_videoTypeView = new VideoTypeChooseView(
            window ? window->rect() : QRect(QPoint(), ScreenMetrics::size().toSize()), window);
    }
    QPointer<PostedViewController> self(this);
    // The composer may be gone when the types come back. The pointer is tested again after
    // m_pubVideo, because the caller's block may drop the composer.
    m_videoTypeView->setPubButtonClickSelectData([self](const QVariantList &types) {
        if (!self)
            return;
        const QVariantMap result{{QStringLiteral("text"), self->m_textView->textString()},
                                 {QStringLiteral("selectData"), types}};
        if (self->m_pubVideo)
            self->m_pubVideo(result, self);
        if (self)
            if (NavigationController *nav = self->navigationController())
                nav->popViewController(true);
    });
    m_videoTypeView->show();
    m_videoTypeView->raise();
}

void PostedViewController::publish()
{
    // The right button is disabled before any checks. Only the empty-text path enables it again
    // here.
    setRightEnabled(false);
    dismissKeyboard();
    CommonHelperNet::saveUserStatusAndProfessional(
        std::nullopt,
        WriteHelper::getUserProfessionalWithCurrentLoginer(WriteHelper::getUserIDWithCurrentLoginer()));

    // The media kind is taken from the data and not from the widget state. Pictures win over
    // voice, and voice over video.
    if (!m_pictures.isEmpty())
        m_postOnetype = Pictures;
    else if (!m_soundRecordingPath.isEmpty())
        m_postOnetype = Voice;
    else if (!m_videoBox->getViodePath().isEmpty())
        m_postOnetype = Video;
    else
        m_postOnetype = NoMedia;

    auto model = std::make_shared<PostedModel>();
    m_postedModel = model;
    model->themeText = m_textView->textString();
    model->pictureArr = m_pictures;
    model->soundRecordingPathWAV = m_soundRecordingPath;
    model->times = m_times;
    model->typeShow = m_typeShow;
    // A question or rating carries the labels and is never limited to friends. A theme carries the
    // place text and the friend flag.
    if (m_typeShow == 1) {
        model->labeleArr = m_labelList;
        model->isFriend = false;
    } else {
        model->cityStirng = m_placeBtn->placeLable()->text();
        model->isFriend = m_isFriend;
    }
    switch (m_postOnetype) {
    case NoMedia:
        if (model->themeText.isEmpty()) {
            CommonHelper::showAlertWithMsg(QStringLiteral("文字不能为空!"), 0.7);
            setRightEnabled(true);
            return;
        }
        model->mediuType = 0;
        break;
    case Voice:
        model->mediuType = 2;
        break;
    case Pictures:
        model->mediuType = 1;
        break;
    case Video:
        model->mediuType = 3;
        model->setVideoPath(m_videoBox->getViodePath());
        model->videoImagePath = m_videoBox->getViodeImagePath();
        break;
    }
    // For example, kind 1 with m_isWenDa false gives msgType 2, a public rating.
    model->msgType = m_typeShow == 0 ? 0 : (m_isWenDa ? 1 : 2);

    // Without a delegate the model is only kept in m_postedModel, and the screen stays open.
    if (PostedViewControllerDelegate *delegate = m_delegate.get()) {
        delegate->releaseMessage(model);
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}

void PostedViewController::qdPubButtonChoose(int tag)
{
    dismissKeyboard();
    switch (tag) {
    case QDPubButtonView::kAlbum:
        openAlbum();
        break;
    case QDPubButtonView::kCamera:
        openCamera();
        break;
    case QDPubButtonView::kVoice:
        openRecorder();
        break;
    case QDPubButtonView::kVideo: {
        // The recorded clip is shown with no delete badge. Choosing Video in the box goes through
        // hiddenMediaView, which moves the rows. The second callback does nothing.
        const VideoRecordSettings settings = VideoRecordSettings::shortVideo(10);
        QPointer<PostedViewController> self(this);
        Kits::videoRecorder().record(
            settings,
            [self](const QString &video, const QString &thumbnail) {
                if (!self)
                    return;
                self->m_videoBox->setIsShowDelete(false);
                self->m_videoBox->setVideoPath(video, thumbnail);
                self->hiddenMediaView(Video);
            },
            [] {},
            [self](const QString &packName) {
                // A kept pack is not attached: its combined clip goes to the phone's album.
                Kits::videoRecorder().combinePack(packName, [self](const QString &video) {
                    if (!self || video.isEmpty())
                        return;
                    PhotoAlbum::saveVideo(video, self, [](const QString &saved) {
                        if (!saved.isEmpty())
                            qInfo("pack video saved: %s", qPrintable(saved));
                    });
                });
            });
        break;
    }
    default:
        break;
    }
}

void PostedViewController::openAlbum()
{
    // The album may only add the free slots. For example, with 3 pictures held it may add 6 more.
    ComposerMedia::openAlbum(this, this, kMaxPictures - int(m_pictures.size()));
}

void PostedViewController::openCamera()
{
    ComposerMedia::takePhoto(this, QStringLiteral("确定"),
                             [this](const QDImageModelPtr &picture) { appendPictures({picture}); });
}

void PostedViewController::openRecorder()
{
    hiddenMediaView(Voice);
}

// New pictures go after the ones already held. The grid always receives the whole list.
void PostedViewController::appendPictures(const QList<QDImageModelPtr> &pictures)
{
    m_pictures += pictures;
    m_grid->setCollectionArr(m_pictures);
    hiddenMediaView(Pictures);
}

void PostedViewController::clickAddButton()
{
    auto *sheet = new ActionSheet(QString(), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("本地图片"), QStringLiteral("相机")});
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this, [this](ActionSheet *s, int index) {
        const QString title = s->buttonTitleAtIndex(index);
        if (title == QStringLiteral("本地图片"))
            openAlbum();
        else if (title == QStringLiteral("相机"))
            openCamera();
    });
    sheet->showInView(view());
}

// The grid reports its full new list, which this takes as given. An empty list returns the screen
// to the button strip.
void PostedViewController::pictureDidSelect(const QList<QDImageModelPtr> &pictures)
{
    m_pictures = pictures;
    hiddenMediaView(pictures.isEmpty() ? NoMedia : Pictures);
}

void PostedViewController::selectCollectionCell(int)
{
    dismissKeyboard();
}

void PostedViewController::didSelectPhotos(const QList<PhotoAsset> &assets)
{
    appendPictures(ComposerMedia::picturesOf(assets));
}

// The player, the recorder and the stored path are all cleared, so hasMedia() no longer counts the
// clip.
void PostedViewController::deleteForkClick()
{
    m_voiceBar->removePlayer();
    m_recordingView->clearData();
    m_soundRecordingPath = QString(QLatin1String(""));
    hiddenMediaView(NoMedia);
}

// The strip is shown by hand, because hiddenMediaView(Voice) would show the recording panel
// instead. m_times is read from the bar only after the bar has been given the path.
void PostedViewController::clickComplete(const QString &path)
{
    m_soundRecordingPath = path;
    m_voiceBar->setSoundRecordingPath(path);
    m_times = m_voiceBar->times();
    m_recordingView->hide();
    m_pubButtonView->hide();
    m_voiceStrip->show();
    m_postOnetype = Voice;
    setRightEnabled(true);
    layoutRows();
}

void PostedViewController::selectCityName(const QString &name)
{
    m_placeBtn->placeLable()->setText(name);
}

// The label step gives one map, and the post form keeps it as a one-entry list.
void PostedViewController::ClickPublishButton(const QVariantMap &labels)
{
    m_labelList = {labels};
    publish();
}

// The status bar stays hidden while the player is open. Its close block shows the bar again even
// when the composer is gone.
void PostedViewController::videoImageClick(const QString &videoPath)
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    auto *player = new VideoPlayerView(QRectF(window->rect()), videoPath, false, window);
    player->setAutoFillBackground(true);
    QPalette palette = player->palette();
    palette.setColor(QPalette::Window, Qt::black);
    player->setPalette(palette);
    player->setIsShowFull(false);
    player->setAnimationView(m_videoBox->pictureBtn());
    m_isHiddenStatus = true;
    StatusBar::shared().setHidden(true);
    QPointer<PostedViewController> self(this);
    player->setCloseView([self] {
        StatusBar::shared().setHidden(false);
        if (self)
            self->m_isHiddenStatus = false;
    });
    player->show();
    player->raise();
}

// The box is hidden before its data is cleared.
void PostedViewController::videoBackCLick()
{
    hiddenMediaView(NoMedia);
    m_videoBox->clearData();
}

// The post data is reset even before the build. The widgets are only touched once they exist.
void PostedViewController::clearViewControllerData()
{
    m_pictures.clear();
    m_labelList.clear();
    m_soundRecordingPath.clear();
    m_isFriend = true;
    if (!m_built)
        return;
    setRightEnabled(true);
    m_textView->clearTextString();
    m_recordingView->stopTimer();
    m_recordingView->clearData();
    m_videoBox->clearData();
    m_grid->setCollectionArr({});
    hiddenMediaView(NoMedia);
    m_placeBtn->placeLable()->setText(PositionViewController::kNoPlace);
    m_friendBtn->friendSwitch()->setOn(true, true);
}

// Each dictionary becomes one form entry. For example, {"ParentLabelType": 2, "7": ["11", "12"]}
// gives {"ParentType": 2, "ID": "7", "LabelItem": "11,12"}. If there are several group keys, the
// last one in key order fills ID and LabelItem.
void PostedViewController::changeArrInDic(const QVariantList &dicts)
{
    QVariantList list;
    for (const QVariant &value : dicts) {
        const QVariantMap dict = value.toMap();
        QVariantMap entry{{QStringLiteral("ParentType"), dict.value(QStringLiteral("ParentLabelType"))}};
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            if (it.key() == QStringLiteral("ParentLabelType"))
                continue;
            entry.insert(QStringLiteral("ID"), it.key());
            entry.insert(QStringLiteral("LabelItem"), it.value().toStringList().join(QLatin1Char(',')));
        }
        list.append(entry);
    }
    m_labelList = list;
}

// The model is stored even when the screen is not built, but only a built screen is refilled.
void PostedViewController::setPostedModel(const PostedModelPtr &model)
{
    m_postedModel = model;
    if (!model || !m_built)
        return;
    m_textView->setTextString(model->themeText);
    switch (model->mediuType) {
    case 1:
        m_pictures = model->pictureArr;
        m_grid->setCollectionArr(m_pictures);
        hiddenMediaView(Pictures);
        break;
    // clickComplete() sets m_times from the voice bar. The model's own value is written after it,
    // so the model's value wins.
    case 2:
        clickComplete(model->soundRecordingPathWAV);
        m_times = model->times;
        break;
    case 3:
        // The video comes back too, so a failed video post can be sent again.
        m_videoBox->setIsShowDelete(false);
        m_videoBox->setVideoPath(model->videoPath(), model->videoImagePath);
        hiddenMediaView(Video);
        break;
    default:
        hiddenMediaView(NoMedia);
        break;
    }
    // A kind-1 model restores only its labels. Any other kind restores the place text and the
    // friend switch.
    if (model->typeShow == 1) {
        m_labelList = model->labeleArr;
    } else {
        m_placeBtn->placeLable()->setText(model->cityStirng);
        m_isFriend = model->isFriend;
        m_friendBtn->friendSwitch()->setOn(m_isFriend, true);
    }
}
