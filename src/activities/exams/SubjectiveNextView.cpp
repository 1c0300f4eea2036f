/*
 * Shows one subjective question as a bordered white card. It has title and text labels, then the
 * media the SubjectiveFrame chose: a picture grid, a single picture or video cover with a play
 * mark, or a voice bar. setSubjectiveFrame is the entry point; it hides every media view and then
 * shows the one for the kind. Taps lead to the photo browser or to a video fetched through
 * ExamRequests. The voice clip loads asynchronously, and a generation counter keeps a late reply
 * from reaching a later question.
 */
#include "SubjectiveNextView.h"

#include "core/common/CommonHelper.h"
#include "kit/video/AVPlayerMovieView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/voiceBroadcastView.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QPainter>
#include <QUrl>

SubjectiveNextView::SubjectiveNextView(QWidget *parent)
    : QWidget(parent), m_requests(new ExamRequests(this)), m_titleName(new Label(this)),
      m_contentName(new Label(this)), m_picture(new ImageView(this)),
      m_voiceBar(new voiceBroadcastView(this)), m_videoIcon(new Label(this)),
      m_pictureTap(new TapGesture(m_picture))
{
    m_titleName->setFont(Fonts::system(Style::titleSize));
    m_titleName->setTextColor(Style::title);
    m_titleName->setNumberOfLines(0);
    m_contentName->setFont(Fonts::system(Style::contentSize));
    m_contentName->setTextColor(Style::content);
    m_contentName->setNumberOfLines(0);
    m_videoIcon->setFont(Fonts::icon(Style::markGlyphSize));
    m_videoIcon->setTextColor(Qt::white);
    m_videoIcon->setTextAlignment(Qt::AlignCenter);
    m_videoIcon->setCornerRadius(Style::markSide / 2);
    m_videoIcon->setText(Style::videoGlyph);
    // The play mark lets mouse events through, so a tap on it reaches the picture's tap gesture
    // underneath.
    m_videoIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_pictureTap, &GestureRecognizer::triggered, this, [this] { pictureTapped(); });
    m_voiceBar->setIsShowFork(false);
    m_picture->hide();
    m_voiceBar->hide();
    m_videoIcon->hide();
    // The view stays at zero size until a frame is set.
    resize(0, 0);
}

void SubjectiveNextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Style::border, 1));
    // The rectangle is inset by half a pixel so the one-pixel border falls on whole pixels inside
    // the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void SubjectiveNextView::setSubjectiveFrame(const SubjectiveFrame &frame)
{
    m_frame = frame;
    const SubjectiveModel &model = frame.subjectModel();
    // Bumping the generation makes any voice reply still in flight for the previous question drop
    // itself.
    ++m_clipGeneration;
    m_titleName->setGeometry(frame.lbl_TitleFrame().toRect());
    m_contentName->setGeometry(frame.lbl_ContentFrame().toRect());
    m_titleName->setText(model.titleText());
    m_contentName->setText(model.SJM_QueContent);
    // Everything is hidden first because the view is reused across questions; without this, a
    // picture or voice bar from the last question would stay on screen.
    m_picture->hide();
    m_voiceBar->hide();
    m_videoIcon->hide();
    if (m_collection)
        m_collection->hide();
    const QString &kind = model.SJM_MediaType;
    if (frame.showsGrid())
        showPictures();
    else if (kind == QLatin1String("1") || kind == QLatin1String("3"))
        showPicture(kind == QLatin1String("3"));
    else if (kind == QLatin1String("2"))
        showVoice();
    Window *window = Window::keyWindow();
    // The width follows the key window when there is one, less an inset on each side.
    const qreal width = (window ? window->width() : ScreenMetrics::W()) - Style::inset * 2;
    setGeometry(QRectF(Style::inset, Style::inset, width, frame.cellHeight()).toRect());
    show();
    update();
}

void SubjectiveNextView::showPictures()
{
    const SubjectiveModel &model = m_frame.subjectModel();
    QStringList thumbnails;
    QStringList large;
    // Null entries and items of another kind are skipped together, so the thumbnail and
    // large-picture lists stay paired by index.
    for (const QVariant &entry : model.SJM_MediaList) {
        if (VariantText::isNull(entry))
            continue;
        const QVariantMap item = entry.toMap();
        if (!model.matchesKind(item))
            continue;
        thumbnails << VariantText::text(item.value(QStringLiteral("MediaUrl")));
        large << VariantText::text(item.value(QStringLiteral("HDImageUrl")));
    }
    // The grid is rebuilt for each question rather than updated.
    delete m_collection;
    m_collection = new QDCollectionPicture(m_frame.img_CollectionFrame().toRect(), this);
    m_collection->setQDCPDelegate(this);
    m_collection->setQDCPDataArr(thumbnails);
    m_collection->setQDCPHDDataArr(large);
    m_collection->setQDCPmaxCountInLine(SubjectiveFrame::picturesPerRow(int(large.size())));
    m_collection->show();
    m_collection->raise();
}

void SubjectiveNextView::showPicture(bool video)
{
    const SubjectiveModel &model = m_frame.subjectModel();
    m_picture->setGeometry(m_frame.img_pictureFrame().toRect());
    const auto item = model.firstItem();
    const bool usable = item && model.matchesKind(*item);
    // An item that is missing or of another kind loads from an empty value.
    CommonHelper::net_setImageWithStringUrl(usable ? item->value(QStringLiteral("MediaUrl")) : QVariant(),
                                            m_picture, std::nullopt);
    m_picture->show();
    if (!video)
        return;
    QRect mark(0, 0, int(Style::markSide), int(Style::markSide));
    mark.moveCenter(m_picture->geometry().center());
    m_videoIcon->setGeometry(mark);
    m_videoIcon->show();
    m_videoIcon->raise();
}

void SubjectiveNextView::showVoice()
{
    const SubjectiveModel &model = m_frame.subjectModel();
    m_voiceBar->setFrame(m_frame.vi_AudioFrame());
    m_voiceBar->setIsShowFork(false);
    m_voiceBar->show();
    const auto item = model.firstItem();
    if (!item)
        return;
    // MediaLength is divided by 1000 with integer division; for example, 65400 gives 65.
    const QString length =
        Style::lengthFormat.arg(VariantText::intValue(item->value(QStringLiteral("MediaLength"))) / 1000);
    // The length shows at once; the clip follows when it is fetched and decoded.
    m_voiceBar->lbl_audioLbl()->setText(length);
    const VoiceClip clip = VoiceClip::media(VariantText::text(item->value(QStringLiteral("MediaID"))));
    if (!clip.isValid())
        return;
    const quint64 generation = m_clipGeneration;
    QPointer<voiceBroadcastView> bar(m_voiceBar);
    MyPathObject::playAudioMediaUrlAsync(VariantText::text(item->value(QStringLiteral("MediaUrl"))), clip,
                                         this, [this, bar, clip, length, generation](int ready) {
                                             // The reply is ignored when the clip is not ready,
                                             // when the bar has been destroyed, or when
                                             // setSubjectiveFrame has run since the request.
                                             if (!ready || !bar || generation != m_clipGeneration)
                                                 return;
                                             bar->setSoundRecordingPath(MyPathObject::playableClipPath(clip));
                                             bar->lbl_audioLbl()->setText(length);
                                         });
}

void SubjectiveNextView::pictureTapped()
{
    const SubjectiveModel &model = m_frame.subjectModel();
    const auto item = model.firstItem();
    if (!item)
        return;
    // Kind "3" plays the video; any other kind opens the first item's large picture on its own.
    if (model.SJM_MediaType == QLatin1String("3")) {
        playVideo();
        return;
    }
    openBrowser({VariantText::text(item->value(QStringLiteral("HDImageUrl")))}, 0);
}

void SubjectiveNextView::playVideo()
{
    const auto item = m_frame.subjectModel().firstItem();
    if (!item)
        return;
    // The reply captures only a guarded pointer to the cover, not this view.
    QPointer<ImageView> cover(m_picture);
    m_requests->video(
        VariantText::text(item->value(QStringLiteral("MediaID"))),
        [cover](const ExamRequests::VideoResult &result) {
            // A failed request shows nothing, while a reply whose payload is not readable shows
            // the load-failed alert for its set time.
            if (!result.succeeded())
                return;
            if (!result.payload.readable) {
                CommonHelper::showAlertWithMsg(ExamStyle::loadFailed, ExamStyle::loadFailedSeconds);
                return;
            }
            // Only web addresses are played; anything else could name a local file.
            const QUrl url(result.payload.value);
            if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
                return;
            Window *window = Window::keyWindow();
            if (!window)
                return;
            // The player covers the whole key window and animates from the cover picture.
            auto *player = new AVPlayerMovieView(QRectF(window->rect()), result.payload.value, true);
            player->setAnimationView(cover);
            window->addOverlay(player);
        });
}

void SubjectiveNextView::QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index)
{
    // The grid reports the tapped index as qint64, and it is narrowed to int for the browser.
    openBrowser(largePictures, int(index));
}

void SubjectiveNextView::openBrowser(const QStringList &pictures, int index)
{
    QList<PhotoBrowserItem> items;
    for (const QString &url : pictures)
        items.append(PhotoBrowserItem{Style::browserIdentifier, url, nullptr, QImage()});
    PhotoBrowser::present(m_superDelegete, items, index);
}
