#include "CircleHeadView.h"

#include "net/request/PlainGet.h"
#include "platform/images/PictureLimits.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/util/ThreadCpuTimer.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A movie with more frames is cut: a list head has no use for them.
constexpr int kMaxFrames = 120;
// Browsers' floor for a frame delay of 0 or 10 ms.
constexpr int kMinDelayMs = 20;

// Where a picture of source points lands when it fills box, keeping its aspect.
QRectF headFillRect(QSizeF source, QSizeF box)
{
    if (source.isEmpty())
        return QRectF(QPointF(0, 0), box);
    const qreal scale = qMax(box.width() / source.width(), box.height() / source.height());
    const QSizeF drawn = source * scale;
    return QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn);
}

// The picture filling pixels, corners rounded: what a head draws as it is.
QImage roundedHead(const QImage &image, QSize pixels, qreal radius)
{
    return PictureLimits::rounded(QSizeF(pixels), 1, radius, [&](QPainter &painter, QRectF box) {
        painter.drawImage(headFillRect(QSizeF(image.size()), box.size()), image);
    });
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
    // A head not laid out yet has no size to decode its frames to: its still picture shows.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const qreal radius = m_radius * ratio;
    ++m_movieLoads;
    PlainGet::fetchAsync(address, this, [this, generation, pixels, radius](std::optional<QByteArray> bytes) {
        if (generation != m_generation || !bytes) {
            --m_movieLoads;
            return;
        }
        auto *watcher = new QFutureWatcher<Frames>(this);
        connect(watcher, &QFutureWatcher<Frames>::finished, this, [this, watcher, generation] {
            watcher->deleteLater();
            --m_movieLoads;
            framesArrived(generation, watcher->result());
        });
        // Movies decode on the pool of large decodes: a list of them never holds several canvases.
        watcher->setFuture(QtConcurrent::run(&PictureLimits::largeDecodePool(), &CircleHeadView::decode,
                                             *bytes, pixels, radius, PictureLimits::kMaxMovieTotalMs));
    });
}

CircleHeadView::Frames CircleHeadView::decode(const QByteArray &bytes, QSize pixels, qreal radius,
                                              int budgetMs)
{
    // A canvas beyond the limit is given up before any frame is decoded, and so is a movie whose
    // frames take too long: a list head must not hold a worker for seconds. The budget is the
    // worker's own running, so a busy phone does not give up a movie that is not costly.
    const PictureLimits::Shape shape = PictureLimits::shapeOf(bytes);
    if (shape.format != "gif" || !shape.size.isValid() || pixels.isEmpty() ||
        qint64(shape.size.width()) * shape.size.height() > PictureLimits::kMaxMovieCanvasPixels)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Frames frames;
    const ThreadCpuTimer all;
    while (frames.images.size() < kMaxFrames) {
        const ThreadCpuTimer one;
        QImage image;
        if (!reader.read(&image))
            break;
        // The first read also sets up the canvas (a fresh block of its size): it counts toward the
        // whole budget only.
        const bool slowFrame = !frames.images.isEmpty() && one.elapsed() > PictureLimits::kMaxMovieFrameMs;
        if (slowFrame || all.elapsed() > budgetMs)
            return {};
        frames.images.append(roundedHead(image, pixels, radius));
        frames.delays.append(qMax(kMinDelayMs, reader.nextImageDelay()));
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
    if (!m_frames.isEmpty()) {
        // Frames come filled and rounded from the worker.
        QPainter painter(this);
        painter.drawPixmap(QPointF(0, 0), m_frames.at(m_frame));
        return;
    }
    const QPixmap pixmap = currentPixmap();
    if (pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    const RoundedKey key{pixmap.cacheKey(), size(), devicePixelRatioF(), m_radius};
    if (m_rounded.isNull() || !(key == m_roundedKey)) {
        const QImage rounded =
            PictureLimits::rounded(QSizeF(key.size), key.ratio, m_radius, [&](QPainter &painter, QRectF box) {
                const QSizeF source = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
                painter.drawPixmap(headFillRect(source, box.size()), pixmap,
                                   QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
            });
        m_rounded = QPixmap::fromImage(rounded);
        m_roundedKey = key;
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), m_rounded);
}
