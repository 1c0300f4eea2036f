/*
 * Draws a seek slider from three layers. The BufferBar is created first and the Face after it, so
 * the Face paints above it: a white two-pixel track up to the thumb's centre, then the thumb
 * picture. Both layers let mouse events through, so only PlayerSlider handles presses. thumbRect
 * and valueAt map value to position and position back to value, and drive both painting and
 * dragging.
 */
#include "PlayerSlider.h"

#include <QMouseEvent>
#include <QPainter>

// The white track and the thumb, drawn above the buffered bar.
class PlayerSlider::Face : public QWidget
{
public:
    explicit Face(PlayerSlider *slider) : QWidget(slider), m_slider(slider)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF thumb = m_slider->thumbRect();
        const qreal trackY = height() / 2.0 - 1;
        painter.fillRect(QRectF(0, trackY, thumb.center().x(), 2), Qt::white);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_slider->m_thumb.isNull())
            painter.drawPixmap(thumb, m_slider->m_thumb, m_slider->m_thumb.rect());
    }

private:
    PlayerSlider *m_slider;
};

PlayerSlider::PlayerSlider(QWidget *parent) : QWidget(parent)
{
    m_progress = new BufferBar(this);
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_face = new Face(this);
}

void PlayerSlider::setRange(double minimum, double maximum)
{
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    setValue(m_value);
}

void PlayerSlider::setValue(double value)
{
    m_value = std::clamp(value, m_min, m_max);
    m_face->update();
}

void PlayerSlider::setThumbImage(const QPixmap &image)
{
    m_thumb = image;
    m_face->update();
}

QRectF PlayerSlider::thumbRect() const
{
    // Without a picture the thumb is taken as 24 by 24. With width 200, range 0 to 100 and value
    // 25, the share is 0.25 and x is (200 − 24) × 0.25 = 44.
    const QSizeF size = m_thumb.isNull() ? QSizeF(24, 24) : QSizeF(m_thumb.deviceIndependentSize());
    const double share = m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
    const qreal x = (width() - size.width()) * share;
    return QRectF(QPointF(x, (height() - size.height()) / 2), size);
}

double PlayerSlider::valueAt(qreal x) const
{
    const qreal thumbWidth = thumbRect().width();
    const qreal travel = width() - thumbWidth;
    if (travel <= 0)
        return m_min;
    // The inverse of thumbRect: x 56 gives (56 − 12) / 176 = 0.25, so 25 in the range 0 to 100;
    // positions past either end clamp to the ends of the range.
    const double share = std::clamp((x - thumbWidth / 2) / travel, 0.0, 1.0);
    return m_min + share * (m_max - m_min);
}

void PlayerSlider::mousePressEvent(QMouseEvent *event)
{
    // A finger's width around the thumb takes it.
    const QRectF reach = thumbRect().adjusted(-10, -10, 10, 10);
    // Ignored presses pass on to the parent.
    if (event->button() != Qt::LeftButton || !reach.contains(event->position())) {
        event->ignore();
        return;
    }
    m_tracking = true;
    // Keeps the finger's offset from the thumb's centre, so the thumb does not jump under the
    // finger on the first move.
    m_grab = event->position().x() - thumbRect().center().x();
    emit touchDown();
}

void PlayerSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    setValue(valueAt(event->position().x() - m_grab));
    emit valueChanged(m_value);
}

void PlayerSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    // The release sets the final value without emitting valueChanged.
    setValue(valueAt(event->position().x() - m_grab));
    m_tracking = false;
    emit touchUp();
}

void PlayerSlider::resizeEvent(QResizeEvent *)
{
    // The Face covers the whole slider; the BufferBar's geometry is set by whoever owns the
    // slider.
    m_face->setGeometry(rect());
}

BufferBar::BufferBar(QWidget *parent) : QWidget(parent) {}

void BufferBar::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void BufferBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal h = height() * m_scale;
    // With height 2 and scale 0.8, the bar is 1.6 tall and starts at y 0.2.
    const QRectF bar(0, (height() - h) / 2, width(), h);
    painter.fillRect(bar, m_track);
    painter.fillRect(QRectF(bar.topLeft(), QSizeF(bar.width() * m_progress, h)), m_fill);
}
