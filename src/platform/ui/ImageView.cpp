#include "ImageView.h"

#include "platform/resources/ImageNamed.h"

#include <QPainter>

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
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
    if (m_mode == ContentMode::ScaleToFill || source.isEmpty())
        return bounds;
    const QSizeF scaled =
        source.scaled(bounds.size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                      : Qt::KeepAspectRatioByExpanding);
    return QRectF(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (!hasImage())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = imageRect();
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(target, m_pixmap, QRectF(QPointF(0, 0), m_pixmap.size()));
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QPixmap rendered = ImageNamed::pixmap(m_name, target.size(), dpr);
    painter.drawPixmap(target.topLeft(), rendered);
}
