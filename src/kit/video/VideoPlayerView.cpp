/*
 * Plays a video inside a TurnView with a close button and a bottom bar holding the play button,
 * elapsed clock, seek slider, total clock and full-screen button. Every frame change goes through
 * setFrame, which stores the content size and centre and lays the controls out again in setMyView;
 * animateFrame drives zooms and full-screen moves along the same path. Player events feed
 * statusChanged, bufferChanged, positionTick and playbackFinished, which update the slider and
 * clocks, while the slider's touch signals pause and seek. CloseClick removes the controls,
 * silences the player and shrinks the picture into the thumbnail before removing the view.
 */
#include "VideoPlayerView.h"

#include "PlayerSlider.h"

#include "platform/resources/ImageNamed.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/VideoSurface.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QVariantAnimation>

namespace {
const QString kClose = QStringLiteral("\u00F8");
const QString kPlay = QStringLiteral("\u00A8");
const QString kPause = QStringLiteral("\u2260");
const QString kEnterFull = QStringLiteral("\u2264");
const QString kLeaveFull = QStringLiteral("\u2265");
constexpr double kZoomSeconds = 0.4;
constexpr double kFullSeconds = 0.2;
constexpr double kFadeSeconds = 0.2;
const QColor kHalfBlack(0, 0, 0, 128);

// Quarter turns that show a layout drawn for the device orientation upright to the user.
int turnsFor(int orientation)
{
    // Orientation 2 gives a half turn, and 3 and 4 give one quarter turn in opposite directions;
    // any other value leaves the layout unturned.
    switch (orientation) {
    case 2:
        return 2;
    case 3:
        return 1;
    case 4:
        return -1;
    default:
        return 0;
    }
}

bool isFlat(int orientation)
{
    // Values outside 1 to 4 give no direction, so callers keep the orientation last laid out.
    return orientation < 1 || orientation > 4;
}

Button *glyphButton(const QString &glyph, qreal size, int tag, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setTitle(glyph);
    button->setTitleFont(Fonts::icon(size));
    button->setTitleColor(Qt::white);
    button->setTag(tag);
    return button;
}

Label *clockLabel(QWidget *parent)
{
    auto *label = new Label(QStringLiteral("00:00"), parent);
    label->setTextColor(Qt::white);
    label->setFont(Fonts::system(12));
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

VideoPlayerView::VideoPlayerView(const QRectF &frame, const QString &url, bool isNetwork, QWidget *parent)
    : TurnView(parent), m_videoUrl(url), m_isNetwork(isNetwork), m_selectFrame(frame)
{
    m_body = new QWidget;
    setContent(m_body);
    // setFrame builds the controls on its first call through setMyView, so setupUI comes after it:
    // the player's status reports need the slider and labels to exist already.
    setFrame(frame);
    setupUI(url, isNetwork);
    connect(&Device::current(), &Device::orientationChanged, this, &VideoPlayerView::changeFrames);
}

VideoPlayerView::~VideoPlayerView()
{
    // The player's reports must not reach a half-destroyed view.
    if (m_player)
        m_player->setEvents({});
}

QString VideoPlayerView::clockText(double seconds)
{
    // Counts whole seconds, treats negatives as zero and leaves minutes unbounded: 75.9 gives
    // 01:15, 42 gives 00:42 and 3600 gives 60:00.
    const qint64 n = std::max<qint64>(0, qint64(seconds));
    if (n < 60)
        return QStringLiteral("00:%1").arg(n, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(n / 60, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
}

void VideoPlayerView::setFrame(const QRectF &frame)
{
    setContentGeometry(frame.size(), frame.center());
    setMyView();
}

QRectF VideoPlayerView::frame() const
{
    const QSizeF size = contentSize();
    return QRectF(contentCentre() - QPointF(size.width() / 2, size.height() / 2), size);
}

BufferBar *VideoPlayerView::progress() const
{
    return m_slider ? m_slider->progress() : nullptr;
}

void VideoPlayerView::setMyView()
{
    // The first call builds the controls; each call places them from the content size.
    const qreal W = contentSize().width();
    const qreal H = contentSize().height();
    if (!m_built) {
        m_built = true;
        m_container = new QWidget(m_body);
        m_surface = new VideoSurface(m_container);
        auto *tap = new TapGesture(m_container);
        connect(tap, &GestureRecognizer::triggered, this, [this] { containerTapped(); });

        m_closeButton = glyphButton(kClose, 15, CloseTag, m_body);
        m_closeButton->setCornerRadius(15);
        m_closeButton->setBackgroundColor(kHalfBlack);
        connect(m_closeButton, &Button::clicked, this, [this] { CloseClick(); });

        m_downMenuView = new QWidget(m_body);
        View::setBackgroundColor(m_downMenuView, kHalfBlack);
        m_playOrPause = glyphButton(kPlay, 20, PlayTag, m_downMenuView);
        m_playOrPause->setEnabled(false);
        m_scheduleTime = clockLabel(m_downMenuView);
        m_slider = new PlayerSlider(m_downMenuView);
        m_slider->setThumbImage(ImageNamed::pixmap(QStringLiteral("movieTicketsPayType_select.png")));
        m_slider->progress()->setTrackColor(QColor::fromRgbF(0.871, 0.871, 0.871));
        m_slider->progress()->setFillColor(QColor::fromRgbF(0.761, 0.757, 0.761));
        m_slider->progress()->setHeightScale(0.8);
        // Lowered below the slider's Face, so the white track and thumb paint over the buffered
        // bar.
        m_slider->progress()->lower();
        m_totalTime = clockLabel(m_downMenuView);
        m_fullScreen = glyphButton(kEnterFull, 15, FullScreenTag, m_downMenuView);
        m_fullScreen->setVisible(m_isShowFull);
        connect(m_playOrPause, &Button::clicked, this, &VideoPlayerView::playClick);
        connect(m_fullScreen, &Button::clicked, this, &VideoPlayerView::playClick);
        connect(m_slider, &PlayerSlider::touchDown, this, [this] { durationSliderTouchBegan(); });
        connect(m_slider, &PlayerSlider::touchUp, this, [this] { durationSliderTouchEnded(); });
    }
    if (m_container) {
        m_container->setGeometry(QRectF(0, 0, W, H).toRect());
        m_surface->setGeometry(m_container->rect());
    }
    if (m_closeButton)
        m_closeButton->setGeometry(10, 10, 30, 30);
    if (m_downMenuView)
        m_downMenuView->setGeometry(QRectF(0, H - 40, W, 40).toRect());
    if (m_playOrPause)
        m_playOrPause->setGeometry(0, 5, 30, 30);
    if (m_scheduleTime)
        m_scheduleTime->setGeometry(30, 5, 40, 30);
    if (m_slider) {
        // With W 320 the slider spans x 70 to 250 and its buffered bar is 172 wide at y 15 inside
        // it; the total clock sits at 250 and the full-screen button at 290.
        m_slider->setGeometry(QRectF(70, 4, W - 140, 32).toRect());
        m_slider->progress()->setGeometry(QRectF(2, 15, W - 148, 2).toRect());
    }
    if (m_totalTime)
        m_totalTime->setGeometry(QRectF(W - 70, 5, 40, 30).toRect());
    if (m_fullScreen)
        m_fullScreen->setGeometry(QRectF(W - 30, 5, 30, 30).toRect());
}

void VideoPlayerView::setupUI(const QString &url, bool isNetwork)
{
    m_player = VideoPlayback::create();
    observe();
    m_player->open(VideoPlayback::sourceFor(url, isNetwork));
}

void VideoPlayerView::observe()
{
    VideoPlayback::Events events;
    events.statusChanged = [this] { statusChanged(); };
    events.bufferChanged = [this] { bufferChanged(); };
    events.positionTick = [this] { positionTick(); };
    events.ended = [this] { playbackFinished(); };
    events.frameChanged = [this] {
        if (m_surface)
            m_surface->setImage(m_player->frame());
    };
    m_player->setEvents(std::move(events));
}

void VideoPlayerView::statusChanged()
{
    switch (m_player->status()) {
    case VideoPlayback::Status::Ready: {
        const double d = float(m_player->duration());
        m_slider->setRange(0, d);
        m_totalTime->setText(clockText(d));
        // Ready can be reported again: the range and total time refresh each time, but playback
        // starts only on the first.
        if (m_ready)
            return;
        m_ready = true;
        m_playOrPause->setEnabled(true);
        m_player->play();
        m_isPlay = true;
        setGlyph(kPause);
        break;
    }
    case VideoPlayback::Status::Failed:
        qWarning("AVPlayerStatusFailed");
        break;
    case VideoPlayback::Status::Loading:
        break;
    }
}

void VideoPlayerView::bufferChanged()
{
    const double end = m_player->bufferedEnd();
    // A stall leaves the rate at zero while the user still wants playback; new buffered data
    // starts it again.
    if (m_isPlay && m_player->rate() == 0)
        m_player->play();
    const double d = float(m_player->duration());
    // The guard avoids dividing by an unknown or zero duration; the bar shows the buffered end as
    // a share of the duration.
    if (d > 0)
        m_slider->progress()->setProgress(end / d);
}

void VideoPlayerView::positionTick()
{
    const double t = m_player->position();
    // Ticks only move the slider forward: a position that is not past the slider's value, such as
    // one after a backward seek, leaves the slider and clock unchanged.
    if (t > m_slider->value()) {
        m_scheduleTime->setText(clockText(t));
        m_slider->setValue(t);
    }
}

void VideoPlayerView::playbackFinished()
{
    m_isPlay = false;
    m_slider->setValue(0);
    m_scheduleTime->setText(QStringLiteral("00:00"));
    setGlyph(kPlay);
    // Returns to the start paused, and the play button shows the play glyph.
    m_player->seek(0);
}

void VideoPlayerView::setGlyph(const QString &glyph)
{
    if (m_playOrPause)
        m_playOrPause->setTitle(glyph);
}

void VideoPlayerView::playClick(Button *button)
{
    if (button->tag() == PlayTag) {
        if (m_isPlay) {
            setGlyph(kPlay);
            m_player->pause();
            m_isPlay = false;
        } else {
            setGlyph(kPause);
            m_player->play();
            m_isPlay = true;
        }
        return;
    }
    // changeViewFrameFull takes the state before the toggle (false enters full screen, true leaves
    // it), and the button then shows the glyph for the opposite move.
    changeViewFrameFull(m_isFull);
    m_fullScreen->setTitle(m_isFull ? kEnterFull : kLeaveFull);
    m_isFull = !m_isFull;
}

void VideoPlayerView::durationSliderTouchBegan()
{
    m_player->pause();
}

void VideoPlayerView::durationSliderTouchEnded()
{
    // Seeks to where the thumb was released and plays, whatever the state before the drag.
    m_player->seek(m_slider->value());
    setGlyph(kPause);
    m_player->play();
    m_isPlay = true;
}

void VideoPlayerView::containerTapped()
{
    // The single tap waits until a second tap can no longer come.
    if (m_tapPending) {
        m_tapPending = false;
        ++m_tapGeneration;
        doubleTap();
        return;
    }
    m_tapPending = true;
    // Example: a first tap sets the pending flag, makes generation 1 and schedules a check. A
    // second tap inside the interval clears the flag, makes generation 2 and runs doubleTap, so
    // the check finds nothing to do. With no second tap, the check still sees generation 1 pending
    // and runs singleTap.
    const quint64 generation = ++m_tapGeneration;
    Delay::after(TapGesture::multiTapInterval, this, [this, generation] {
        if (!m_tapPending || generation != m_tapGeneration)
            return;
        m_tapPending = false;
        singleTap();
    });
}

void VideoPlayerView::singleTap()
{
    // These are null after CloseClick, so taps during the closing animation change nothing.
    if (!m_downMenuView || !m_closeButton)
        return;
    m_barsShown = !m_barsShown;
    fadeBars(m_barsShown);
}

void VideoPlayerView::fadeBars(bool show)
{
    QList<QPointer<QWidget>> bars{m_downMenuView, m_closeButton};
    const qreal from = show ? 0 : 1;
    for (QWidget *bar : bars) {
        // Each fade starts from a set alpha and shows the bar, so a hidden bar can fade in; at the
        // end alpha goes back to 1 and only the visibility keeps the result.
        View::setAlpha(bar, from);
        bar->show();
    }
    auto *fade = Animations::value(this, from, 1 - from, kFadeSeconds, [bars](const QVariant &value) {
        for (QWidget *bar : bars)
            if (bar)
                View::setAlpha(bar, value.toReal());
    });
    Animations::run(fade, [bars, show] {
        for (QWidget *bar : bars) {
            if (!bar)
                continue;
            View::setAlpha(bar, 1);
            bar->setVisible(show);
        }
    });
}

void VideoPlayerView::doubleTap()
{
    if (m_surface)
        m_surface->setGravity(m_surface->gravity() == VideoSurface::Gravity::Fit
                                  ? VideoSurface::Gravity::Fill
                                  : VideoSurface::Gravity::Fit);
}

QRectF VideoPlayerView::fullFrame(int orientation) const
{
    const QSizeF screen = ScreenMetrics::size();
    const QSizeF size = orientation == 3 || orientation == 4 ? screen.transposed() : screen;
    // Centred on the key window (the parent is the window the view was added to).
    const QWidget *host = parentWidget() ? parentWidget() : Window::keyWindow();
    const QPointF centre = host ? QRectF(host->rect()).center() : QRectF(QPointF(), screen).center();
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

void VideoPlayerView::changeViewFrameFull(bool full)
{
    const int device = Device::current().orientation();
    // Uses the device orientation unless it is flat, and then the one last laid out; a 0 before
    // any has been laid out becomes 1, which gives no turn.
    int o = isFlat(device) ? m_orientation : device;
    if (o == 0)
        o = 1;
    m_orientation = o;
    // Entering grows the view to the screen-sized frame, turns the content and hides the status
    // bar; leaving removes the turn before shrinking back to the frame given at construction.
    if (!full) {
        animateFrame(fullFrame(o), kFullSeconds);
        setQuarterTurns(turnsFor(o));
        StatusBar::shared().setHidden(true);
    } else {
        setQuarterTurns(0);
        animateFrame(m_selectFrame, kFullSeconds);
        StatusBar::shared().setHidden(false);
    }
}

void VideoPlayerView::changeFrames(int orientation)
{
    // Only a full-screen view that is not closing follows the device. Flat readings and the
    // current orientation change nothing, and the new frame is set without animation.
    if (!m_isFull || m_closing)
        return;
    const int c = isFlat(orientation) ? 0 : orientation;
    if (c == 0 || c == m_orientation)
        return;
    setFrame(fullFrame(c));
    setQuarterTurns(turnsFor(c));
    m_orientation = c;
}

void VideoPlayerView::setIsShowFull(bool show)
{
    m_isShowFull = show;
    if (m_fullScreen)
        m_fullScreen->setVisible(show);
    if (!show) {
        // Marking the view full first makes changeViewFrameFull(false) take its entering branch,
        // so hiding the button puts the view straight into full screen.
        m_isFull = true;
        changeViewFrameFull(false);
    }
}

void VideoPlayerView::animateFrame(const QRectF &to, double seconds, std::function<void()> done)
{
    // Starts from the current frame, so a zoom already under way is picked up where it is; each
    // step goes through setFrame and so lays out the controls again.
    auto *animation = Animations::value(this, frame(), to, seconds,
                                        [this](const QVariant &value) { setFrame(value.toRectF()); });
    Animations::run(animation, std::move(done));
}

void VideoPlayerView::setAnimationView(QWidget *thumbnail)
{
    m_animationView = thumbnail;
    if (!thumbnail)
        return;
    m_convertRect = View::frameInWindow(thumbnail);
    // The view starts at the thumbnail's window rectangle with the picture hidden; the QPointer
    // lets the end callback skip a surface that closing has deleted meanwhile.
    setFrame(m_convertRect);
    m_surface->hide();
    QPointer<VideoSurface> surface = m_surface;
    // Already in full screen (the preview enters it at once), the zoom ends on the full-screen
    // frame: the normal frame would leave a turned layout reaching past the window.
    animateFrame(m_isFull ? fullFrame(m_orientation) : m_selectFrame, kZoomSeconds, [surface] {
        if (surface)
            surface->show();
    });
}

void VideoPlayerView::CloseClick()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_onClose)
        m_onClose();
    // The controls go at once; the picture shrinks back into the thumbnail while it fades out.
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_playOrPause, m_slider, m_closeButton, m_fullScreen,
                                          m_scheduleTime, m_totalTime, m_downMenuView})
        View::removeFromSuperview(control); // the tapped button is still in its click
    // Nulled so setMyView and setGlyph skip the removed controls while the frame is still
    // animating.
    m_playOrPause = nullptr;
    m_slider = nullptr;
    m_closeButton = nullptr;
    m_fullScreen = nullptr;
    m_scheduleTime = nullptr;
    m_totalTime = nullptr;
    m_downMenuView = nullptr;
    // Player reports would reach the removed slider and labels, and orientation changes would move
    // the frame, so both are cut off before the closing animations start.
    m_player->setEvents({});
    disconnect(&Device::current(), nullptr, this, nullptr);

    // The fade and the shrink run side by side for the same length; the fade holds the container
    // through a QPointer because the end of the shrink deletes it.
    auto *fade = Animations::value(this, 1.0, 0.0, kZoomSeconds,
                                   [container = QPointer<QWidget>(m_container)](const QVariant &v) {
                                       if (container)
                                           View::setAlpha(container, v.toReal());
                                   });
    Animations::run(fade);
    animateFrame(m_convertRect, kZoomSeconds, [this] {
        m_player->pause();
        m_player.reset();
        // Deleting the container also deletes the surface, which is its child, so m_surface is
        // cleared with it.
        delete m_container;
        m_container = nullptr;
        m_surface = nullptr;
        View::removeFromSuperview(this);
    });
}
