#include "CircleHeadView.h"

#include "net/request/PlainGet.h"
#include "platform/images/RemoteImageLoader.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A movie with more frames is cut: a list head has no use for them.
constexpr int kMaxFrames = 120;
// Browsers' floor for a frame delay of 0 or 10 ms.
constexpr int kMinDelayMs = 20;

QImage aspectFill(const QImage &image, QSize pixels)
{
    if (image.isNull() || pixels.isEmpty())
        return image;
    const QImage scaled = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2,
                       pixels.width(), pixels.height());
}

} // namespace

CircleHeadView::CircleHeadView(QWidget *parent) : QWidget(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CircleHeadView::nextFrame);
}

void CircleHeadView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

bool CircleHeadView::isGifAddress(const QString &address)
{
    return address.size() > 4 && address.endsWith(QLatin1String(".gif"), Qt::CaseSensitive);
}

void CircleHeadView::clear()
{
    ++m_generation;
    stopAnimation();
    RemoteImageLoader::shared().cancelFor(this);
    m_still = QPixmap();
    update();
}

void CircleHeadView::load(const QString &address, bool animateGif)
{
    clear();
    RemoteImageLoader::shared().setImage(this, address, QPixmap(), [this](const QPixmap &pixmap) {
        m_still = pixmap;
        update();
    });
    if (!animateGif || !isGifAddress(address) || !PlainGet::isFetchable(address))
        return;
    // Fetched anew on every fill, as the list asks; bytes and frames of an older fill are dropped.
    const quint64 generation = m_generation;
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    PlainGet::fetchAsync(address, this, [this, generation, pixels](std::optional<QByteArray> bytes) {
        if (generation != m_generation || !bytes)
            return;
        auto *watcher = new QFutureWatcher<Frames>(this);
        connect(watcher, &QFutureWatcher<Frames>::finished, this, [this, watcher, generation] {
            watcher->deleteLater();
            framesArrived(generation, watcher->result());
        });
        watcher->setFuture(QtConcurrent::run(&CircleHeadView::decode, *bytes, pixels));
    });
}

CircleHeadView::Frames CircleHeadView::decode(const QByteArray &bytes, QSize pixels)
{
    Frames frames;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer);
    if (!movie.isValid() || !movie.jumpToFrame(0))
        return frames;
    const int count = movie.frameCount() > 0 ? qMin(movie.frameCount(), kMaxFrames) : kMaxFrames;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !movie.jumpToNextFrame())
            break;
        frames.images.append(aspectFill(movie.currentImage(), pixels));
        frames.delays.append(qMax(kMinDelayMs, movie.nextFrameDelay()));
    }
    return frames;
}

void CircleHeadView::framesArrived(quint64 generation, const Frames &frames)
{
    if (generation != m_generation || frames.images.size() < 1)
        return;
    const qreal dpr = devicePixelRatioF();
    for (const QImage &image : frames.images) {
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(dpr);
        m_frames.append(pixmap);
    }
    m_delays = frames.delays;
    m_frame = 0;
    if (m_frames.size() > 1)
        m_timer.start(m_delays.value(0, kMinDelayMs));
    update();
}

void CircleHeadView::nextFrame()
{
    if (m_frames.isEmpty())
        return;
    m_frame = (m_frame + 1) % int(m_frames.size());
    m_timer.start(m_delays.value(m_frame, kMinDelayMs));
    update();
}

void CircleHeadView::stopAnimation()
{
    m_timer.stop();
    m_frames.clear();
    m_delays.clear();
    m_frame = 0;
}

QPixmap CircleHeadView::currentPixmap() const
{
    if (!m_frames.isEmpty())
        return m_frames.at(m_frame);
    return m_still.isNull() ? m_placeholder : m_still;
}

void CircleHeadView::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = currentPixmap();
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
    }
    // Aspect fill.
    const QSizeF source = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QSizeF box = size();
    const qreal scale = qMax(box.width() / source.width(), box.height() / source.height());
    const QSizeF drawn = source * scale;
    painter.drawPixmap(
        QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn),
        pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
}
