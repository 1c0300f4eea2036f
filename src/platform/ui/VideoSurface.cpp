#include "VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoSurface::setImage(const QImage &image)
{
    // A frame of the same size lands where the last one did: the bands around it, and the
    // controls laid over them, need no repaint.
    const bool sameShape = !m_image.isNull() && image.size() == m_image.size();
    m_image = image;
    m_newFrame = true;
    if (sameShape)
        update(pictureRect().toAlignedRect() & rect());
    else
        update();
}

void VideoSurface::setGravity(Gravity gravity)
{
    if (m_gravity == gravity)
        return;
    m_gravity = gravity;
    update();
}

void VideoSurface::setBackdrop(const QColor &color)
{
    m_backdrop = color.isValid() ? color : QColor(Qt::transparent);
    // An opaque backdrop paints every pixel, so nothing behind needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop.alpha() == 255);
    update();
}

QRectF VideoSurface::pictureRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF picture =
        QSizeF(m_image.size())
            .scaled(QSizeF(size()),
                    m_gravity == Gravity::Fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}

void VideoSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backdrop.alpha() > 0)
        painter.fillRect(rect(), m_backdrop);
    if (m_image.isNull())
        return;
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_image);
    if (m_newFrame) {
        m_newFrame = false;
        ++m_painted;
    }
}
