/*
 * Draws a single image, held either as a pixmap or as a name that ImageNamed renders at the view's
 * size and device pixel ratio. The image is fitted by content mode, stretched around caps, or
 * cycled through named frames on a timer. Setting a name drops the pixmap and setting a pixmap
 * drops the name, so only one source is live at a time. While the timer runs, painting shows the
 * current frame instead of the still image.
 */
#include "ImageView.h"

#include "platform/resources/ImageNamed.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    // The view never takes mouse events; they reach whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QString &imageName, QWidget *parent) : ImageView(parent)
{
    setImageName(imageName);
}

void ImageView::setImageName(const QString &name)
{
    m_name = name;
    m_pixmap = QPixmap();
    update();
}

void ImageView::setImage(const QPixmap &pixmap)
{
    m_name.clear();
    m_pixmap = pixmap;
    update();
}

bool ImageView::hasImage() const
{
    return !m_pixmap.isNull() || (!m_name.isEmpty() && ImageNamed::exists(m_name));
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

QSizeF ImageView::sourceSize() const
{
    if (!m_pixmap.isNull())
        return m_pixmap.deviceIndependentSize();
    if (!m_name.isEmpty())
        return ImageNamed::naturalSize(m_name);
    return {};
}

QRectF ImageView::imageRect() const
{
    const QRectF bounds = rect();
    const QSizeF source = sourceSize();
    // With ScaleToFill, or with no known source size, the image fills the whole view.
    if (m_mode == ContentMode::ScaleToFill || source.isEmpty())
        return bounds;
    // A 100x50 source in 40x40 bounds becomes 40x20 at y 10 with AspectFit. With the expanding
    // mode it becomes 80x40 at x -20, and the widget clips the overflow.
    const QSizeF scaled =
        source.scaled(bounds.size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                      : Qt::KeepAspectRatioByExpanding);
    return QRectF(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (isAnimating()) {
        QPainter painter(this);
        paintAnimationFrame(painter);
        return;
    }
    if (!hasImage())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isStretchable()) {
        paintStretched(painter);
        return;
    }
    const QRectF target = imageRect();
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(target, m_pixmap, QRectF(QPointF(0, 0), m_pixmap.size()));
        return;
    }
    // A named image is rendered at the target size and pixel ratio, so it is drawn unscaled at the
    // target's corner.
    const qreal dpr = devicePixelRatioF();
    const QPixmap rendered = ImageNamed::pixmap(m_name, target.size(), dpr);
    painter.drawPixmap(target.topLeft(), rendered);
}

void ImageView::setStretchableCaps(int leftCapWidth, int topCapHeight)
{
    m_leftCap = leftCapWidth;
    m_topCap = topCapHeight;
    update();
}

// Draws a nine-cell stretch. Only the one-point column after the left cap and the one-point row
// after the top cap stretch. The caps keep their natural size unless the bounds are too small for
// them. For example, take natural width 21 and left cap 10: right is 10 and xs is {0,10,11,21}.
// With width 100, txs is {0,10,90,100}. With width 15, fitX is 15/21, so the caps shrink to about
// 7.1 each.
void ImageView::paintStretched(QPainter &painter)
{
    const QSizeF natural = sourceSize();
    if (natural.isEmpty())
        return;
    const qreal dpr = devicePixelRatioF();
    const QPixmap source = !m_pixmap.isNull() ? m_pixmap : ImageNamed::pixmap(m_name, natural, dpr);
    // For example, a pixmap twice as dense as its natural size gives a scale of 2, which maps
    // point edges to pixel edges.
    const qreal scale = source.width() / natural.width(); // source pixels per point
    // Caps in points: the given left and top, and what lies beyond the stretched column and row.
    qreal left = std::min<qreal>(m_leftCap, natural.width());
    qreal top = std::min<qreal>(m_topCap, natural.height());
    const qreal right = std::max<qreal>(0, natural.width() - left - 1);
    const qreal bottom = std::max<qreal>(0, natural.height() - top - 1);
    const QRectF bounds = rect();
    const qreal fitX = left + right > bounds.width() ? bounds.width() / (left + right + 1) : 1;
    const qreal fitY = top + bottom > bounds.height() ? bounds.height() / (top + bottom + 1) : 1;
    const qreal xs[] = {0, left, natural.width() - right, natural.width()};
    const qreal ys[] = {0, top, natural.height() - bottom, natural.height()};
    const qreal txs[] = {0, left * fitX, bounds.width() - right * fitX, bounds.width()};
    const qreal tys[] = {0, top * fitY, bounds.height() - bottom * fitY, bounds.height()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF from(QPointF(xs[column] * scale, ys[row] * scale),
                              QPointF(xs[column + 1] * scale, ys[row + 1] * scale));
            const QRectF to(QPointF(txs[column], tys[row]), QPointF(txs[column + 1], tys[row + 1]));
            // Cells that are empty are skipped, such as a zero cap or an image exactly as wide as
            // its caps.
            if (from.isEmpty() || to.isEmpty())
                continue;
            painter.drawPixmap(to, source, from);
        }
    }
}

void ImageView::setAnimationImages(const QStringList &names)
{
    // The animation restarts from the first frame only if it was already running.
    const bool running = isAnimating();
    stopAnimating();
    m_animationImages = names;
    if (running)
        startAnimating();
}

void ImageView::setAnimationDuration(double seconds)
{
    m_animationDuration = std::max(0.0, seconds);
    if (m_animationTimer)
        m_animationTimer->setInterval(animationInterval());
}

// The cycle's duration is spread over its frames, and with no duration set the frames run at 30
// per second. For 10 frames with no duration, the cycle is 0.333 s and each interval is 33 ms.
// With a duration of 2 s each interval is 200 ms. The interval is never below 1 ms.
int ImageView::animationInterval() const
{
    const qsizetype frames = std::max<qsizetype>(1, m_animationImages.size());
    const double cycle = m_animationDuration > 0 ? m_animationDuration : frames / 30.0;
    return std::max(1, int(std::lround(cycle * 1000 / frames)));
}

void ImageView::startAnimating()
{
    // With no frames, the animation does not start.
    if (m_animationImages.isEmpty() || isAnimating())
        return;
    if (!m_animationTimer) {
        m_animationTimer = new QTimer(this);
        m_animationTimer->setTimerType(Qt::PreciseTimer);
        connect(m_animationTimer, &QTimer::timeout, this, &ImageView::advanceAnimation);
    }
    m_animationFrame = 0;
    m_animationCycles = 0;
    m_animationTimer->start(animationInterval());
    update();
}

void ImageView::stopAnimating()
{
    if (!isAnimating())
        return;
    // The frame index is kept, and the repaint now draws the still image because isAnimating() is
    // false.
    m_animationTimer->stop();
    update();
}

bool ImageView::isAnimating() const
{
    return m_animationTimer && m_animationTimer->isActive();
}

QString ImageView::currentAnimationImage() const
{
    // value() returns an empty name if the index is out of range.
    return isAnimating() ? m_animationImages.value(m_animationFrame) : QString();
}

void ImageView::advanceAnimation()
{
    // A repeat count above 0 stops the animation after that many full cycles, and any other count
    // loops forever. For example, with 3 frames and a count of 2, the sixth tick wraps for the
    // second time and stops the animation.
    if (++m_animationFrame >= m_animationImages.size()) {
        m_animationFrame = 0;
        if (m_animationRepeatCount > 0 && ++m_animationCycles >= m_animationRepeatCount) {
            stopAnimating();
            return;
        }
    }
    update();
}

void ImageView::paintAnimationFrame(QPainter &painter)
{
    const QString name = currentAnimationImage();
    const QSizeF source = ImageNamed::naturalSize(name);
    // A frame whose name has no known size draws nothing.
    if (source.isEmpty())
        return;
    QRectF target = rect();
    if (m_mode != ContentMode::ScaleToFill) {
        const QSizeF scaled =
            source.scaled(target.size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                          : Qt::KeepAspectRatioByExpanding);
        target = QRectF(target.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target.topLeft(), ImageNamed::pixmap(name, target.size(), devicePixelRatioF()));
}
