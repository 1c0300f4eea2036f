#pragma once

#include "platform/images/PictureLimits.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A circle's head picture in a list row: aspect-filled, corners rounded (once per picture and
// size), loaded through the image loader. A ".gif" address is also fetched as bytes and decoded
// (on a worker thread, within PictureLimits' bounds for movies) into frames, filled and rounded
// there, that then play in place of the still picture. Every load() starts a new generation: bytes
// or frames of an earlier address never land, so a reused row never shows another circle's head.
class CircleHeadView : public QWidget
{
    Q_OBJECT
public:
    struct Frames
    {
        QList<QImage> images;
        QList<int> delays; // milliseconds
    };

    explicit CircleHeadView(QWidget *parent = nullptr);

    void setCornerRadius(qreal radius);
    // Shown until the picture arrives and when it cannot be loaded; null for none.
    void setPlaceholder(const QPixmap &placeholder) { m_placeholder = placeholder; }
    QPixmap placeholder() const { return m_placeholder; }

    // Shows the placeholder and loads the address (nothing for an empty or non-web one); with
    // animateGif an address ending in exactly ".gif" plays once its frames are decoded.
    void load(const QString &address, bool animateGif);
    // Drops every load and shows the placeholder.
    void clear();

    // Longer than 4 characters and ending in ".gif", lower case.
    static bool isGifAddress(const QString &address);
    // The movie's frames, aspect-filled into pixels with corners of radius pixels; none when the
    // bytes hold no movie or one beyond the limits: its canvas, a frame's decode time, or all
    // frames' together beyond budgetMs.
    static Frames decode(const QByteArray &bytes, QSize pixels, qreal radius = 0,
                         int budgetMs = PictureLimits::kMaxMovieTotalMs);

    bool isAnimating() const { return m_timer.isActive(); }
    // The movie's bytes or frames are on their way.
    bool isLoadingMovie() const { return m_movieLoads > 0; }
    int frameCount() const { return int(m_frames.size()); }
    // What is drawn now.
    QPixmap currentPixmap() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stopAnimation();
    void framesArrived(quint64 generation, const Frames &frames);
    void nextFrame();

    qreal m_radius = 0;
    QPixmap m_placeholder;
    QPixmap m_still;
    QList<QPixmap> m_frames;
    QList<int> m_delays;
    int m_frame = 0;
    QTimer m_timer;
    quint64 m_generation = 0;
    int m_movieLoads = 0;

    struct RoundedKey
    {
        qint64 picture = 0;
        QSize size;
        qreal ratio = 1;
        qreal radius = 0;
        bool operator==(const RoundedKey &) const = default;
    };
    RoundedKey m_roundedKey;
    QPixmap m_rounded;
};
