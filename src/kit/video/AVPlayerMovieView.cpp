/*
 * Shows one looping video in a black container over this transparent view; it is built in the
 * constructor and playback starts at once. setAnimationView grows the container from a thumbnail's
 * window rectangle to the full view and keeps the surface hidden until the zoom ends. A tap on the
 * container runs blackClick, which deletes the surface, shrinks and fades the container back to
 * that rectangle, then releases the player and removes the view. m_closing is read by both paths,
 * so a late opening zoom never shows a deleted picture and a second tap is ignored.
 */
#include "AVPlayerMovieView.h"

#include "platform/ui/Animations.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/VideoSurface.h"
#include "platform/ui/View.h"

#include <QVariantAnimation>

namespace {
constexpr double kMovieZoomSeconds = 0.4;
} // namespace

AVPlayerMovieView::AVPlayerMovieView(const QRectF &frame, const QString &videoPath, bool isNetwork,
                                     QWidget *parent)
    : QWidget(parent), m_videoPath(videoPath), m_isNetwork(isNetwork)
{
    setGeometry(frame.toRect());
    setupUI();
}

AVPlayerMovieView::~AVPlayerMovieView()
{
    // The player's callbacks capture this, so they are cleared before the members go.
    if (m_player)
        m_player->setEvents({});
}

void AVPlayerMovieView::setupUI()
{
    View::setBackgroundColor(this, Qt::transparent);
    m_container = new QWidget(this);
    m_container->setGeometry(rect());
    View::setBackgroundColor(m_container, Qt::black);
    auto *tap = new TapGesture(m_container);
    connect(tap, &GestureRecognizer::triggered, this, [this] { blackClick(); });

    m_player = VideoPlayback::create();
    VideoPlayback::Events events;
    events.ended = [this] { playbackFinished(); };
    // Frames can arrive before the surface is created below, and after blackClick deletes it; the
    // QPointer check skips both cases.
    events.frameChanged = [this] {
        if (m_surface)
            m_surface->setImage(m_player->frame());
    };
    m_player->setEvents(std::move(events));
    m_player->open(VideoPlayback::sourceFor(m_videoPath, m_isNetwork));

    m_surface = new VideoSurface(m_container);
    m_surface->setGeometry(m_container->rect());
    m_player->play();
}

void AVPlayerMovieView::playbackFinished()
{
    // Plays in a loop: the end of the clip seeks to zero and starts again.
    m_player->seek(0);
    m_player->play();
}

void AVPlayerMovieView::setAnimationView(QWidget *thumbnail)
{
    m_animationView = thumbnail;
    if (!thumbnail)
        return;
    m_convertRect = View::frameInWindow(thumbnail);
    m_container->setGeometry(m_convertRect.toRect());
    if (m_surface) {
        m_surface->hide();
        m_surface->setGeometry(m_container->rect());
    }
    // Each step resizes the surface with the container, so the hidden picture already fits when it
    // is shown at the end.
    auto *zoom = Animations::value(this, QRectF(m_convertRect), QRectF(rect()), kMovieZoomSeconds,
                                   [this](const QVariant &v) {
                                       m_container->setGeometry(v.toRectF().toRect());
                                       if (m_surface)
                                           m_surface->setGeometry(m_container->rect());
                                   });
    Animations::run(zoom, [this] {
        if (m_surface && !m_closing)
            m_surface->show();
    });
}

void AVPlayerMovieView::blackClick()
{
    if (m_closing)
        return;
    m_closing = true;
    // The picture goes at once; the sound runs on until the view is removed.
    delete m_surface;
    const QRectF from = m_container->geometry();
    // Interpolates from wherever the container is now, so a tap during the opening zoom shrinks
    // from the part-grown rectangle, and fades it as it goes.
    auto *zoom = Animations::value(this, 0.0, 1.0, kMovieZoomSeconds, [this, from](const QVariant &v) {
        const qreal t = v.toReal();
        const QRectF to = m_convertRect;
        m_container->setGeometry(QRectF(from.topLeft() + (to.topLeft() - from.topLeft()) * t,
                                        from.size() + (to.size() - from.size()) * t)
                                     .toRect());
        View::setAlpha(m_container, 1 - t);
    });
    Animations::run(zoom, [this] {
        // Still inside the tap's own handler when animations are off: let it return first.
        View::removeFromSuperview(m_container);
        m_container = nullptr;
        m_player->setEvents({});
        m_player->pause();
        m_player.reset();
        View::removeFromSuperview(this);
    });
}
