/*
 * Paints the view's image clipped to rounded corners, keeping the rounded pixmap in a cache. The
 * cache is rebuilt only when the key (image, name, size, pixel ratio, radius and image rect)
 * differs from the key stored at the last build.
 */
#include "RoundImageView.h"

#include "platform/images/PictureLimits.h"
#include "platform/resources/ImageNamed.h"

#include <QPainter>

void RoundImageView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    // update() only schedules a repaint. The new radius makes the key differ, so the next paint
    // rebuilds the cache.
    update();
}

RoundImageView::RoundedKey RoundImageView::currentKey() const
{
    // A null image counts as cache key 0, so with no image the key changes through the name.
    return RoundedKey{image().isNull() ? 0 : image().cacheKey(),
                      imageName(),
                      size(),
                      devicePixelRatioF(),
                      m_radius,
                      imageRect()};
}

void RoundImageView::makeRounded(const RoundedKey &key)
{
    const QPixmap picture = image();
    const QString name = imageName();
    const QImage rounded =
        PictureLimits::rounded(QSizeF(key.size), key.ratio, key.radius, [&](QPainter &painter, QRectF) {
            // The image is scaled into key.placed; without one, the named picture is drawn at that
            // size and ratio.
            if (!picture.isNull())
                painter.drawPixmap(key.placed, picture, QRectF(QPointF(0, 0), picture.size()));
            else
                painter.drawPixmap(key.placed.topLeft(),
                                   ImageNamed::pixmap(name, key.placed.size(), key.ratio));
        });
    m_rounded = QPixmap::fromImage(rounded);
    m_key = key;
    // Counts the rebuilds.
    ++m_roundings;
}

void RoundImageView::paintEvent(QPaintEvent *)
{
    if (!hasImage() || width() <= 0 || height() <= 0)
        return;
    const RoundedKey key = currentKey();
    // Rebuilds when nothing is cached yet or any part of the key has changed.
    if (m_rounded.isNull() || !(key == m_key))
        makeRounded(key);
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), m_rounded);
}
