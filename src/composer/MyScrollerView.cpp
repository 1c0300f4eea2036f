/*
 * A scroll view that shows one picture in an ImageView placed in its content view, at the size
 * fittedSize gives, and zooms it by pinch or Ctrl+wheel. Every zoom goes through setZoomScale,
 * which resizes the content, keeps the middle point fixed and lays out again. layoutSubviews puts
 * the image view at pictureRect and emits pictureMoved, which every didScroll also emits. The
 * image view must exist before the first layout; layoutSubviews returns early while it does not.
 */
#include "MyScrollerView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <cmath>

MyScrollerView::MyScrollerView(const QRect &frame, const QImage &withImageUrl, QWidget *parent)
    : ScrollView(parent)
{
    m_photoImageView = new ImageView(contentView());
    setGeometry(frame);
    View::setBackgroundColor(this, Qt::black);
    setShowsScrollIndicators(false);
    grabGesture(Qt::PinchGesture);
    // A null image gives an empty size, so the content size is empty too.
    m_pictureSize =
        fittedSize(withImageUrl.isNull() ? QSizeF() : QSizeF(withImageUrl.size()), ScreenMetrics::W());
    m_photoImageView->setContentMode(ImageView::ContentMode::AspectFill);
    View::setBackgroundColor(m_photoImageView, Qt::cyan);
    m_photoImageView->setImage(QPixmap::fromImage(withImageUrl));
    // No picture: an empty, black crop window.
    m_photoImageView->setVisible(!withImageUrl.isNull());
    setContentSize(m_pictureSize);
    connect(this, &ScrollView::didScroll, this, &MyScrollerView::pictureMoved);
    layoutSubviews();
}

// The screen-width limits run after the 40-point minimum, so they win. Example: 20x100 on a
// 375-wide screen gives 40x200; 1000x500 gives 375x187.5.
QSizeF MyScrollerView::fittedSize(QSizeF pictureSize, qreal screenWidth)
{
    // Each step in single precision, as the picture's points are kept.
    float w = float(pictureSize.width());
    float h = float(pictureSize.height());
    const float screen = float(screenWidth);
    // Zero or negative sides give an empty size rather than dividing by zero below.
    if (w <= 0 || h <= 0)
        return {};
    if (w < minimumSide) {
        h = h * minimumSide / w;
        w = minimumSide;
    }
    if (h < minimumSide) {
        w = w * minimumSide / h;
        h = minimumSide;
    }
    if (w > screen) {
        h = h * screen / w;
        w = screen;
    }
    if (h > screen) {
        w = w * screen / h;
        h = screen;
    }
    return QSizeF(w, h);
}

QRectF MyScrollerView::pictureRect() const
{
    // Centred on each axis while smaller than the view, else at 0. Example: picture 200 wide in a
    // 375-wide view gives x = floor(87.5) = 87.
    const QSizeF size = m_pictureSize * m_zoomScale;
    float x = 0;
    float y = 0;
    if (size.width() < width())
        x = std::floor(float(width() - size.width()) / 2.0f);
    if (size.height() < height())
        y = std::floor(float(height() - size.height()) / 2.0f);
    // Subtracting the offset turns content coordinates into this view's coordinates.
    return QRectF(QPointF(x, y) - contentOffset(), size);
}

void MyScrollerView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (!m_photoImageView)
        return;
    // Translated back, because the image view is a child of the content view, which scrolls.
    const QRectF rect = pictureRect().translated(contentOffset());
    m_photoImageView->setGeometry(rect.toRect());
    emit pictureMoved();
}

void MyScrollerView::setZoomScale(qreal scale)
{
    scale = std::clamp(scale, minimumZoomScale, maximumZoomScale);
    // Without a change, offset and layout stay as they are.
    if (qFuzzyCompare(scale, m_zoomScale))
        return;
    // Keep the point in the middle of the view in the middle.
    const QPointF middle = contentOffset() + QPointF(width() / 2.0, height() / 2.0);
    // Never a division by zero: m_zoomScale starts at 1 and is always clamped to at least 1.
    // Example: view 300x300 at offset (0,0), zoom 1 to 2: middle (150,150) becomes (300,300), so
    // the new offset is (150,150).
    const qreal ratio = scale / m_zoomScale;
    m_zoomScale = scale;
    setContentSize(m_pictureSize * scale);
    setContentOffset(middle * ratio - QPointF(width() / 2.0, height() / 2.0));
    layoutSubviews();
}

bool MyScrollerView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                setZoomScale(m_zoomScale * pinch->scaleFactor());
            // Accepting the pinch keeps it from reaching the base class.
            gestures->accept(pinch);
            return true;
        }
    }
    return ScrollView::event(event);
}

void MyScrollerView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // 120 angle units make one wheel notch, so one notch up zooms by 1.25 and one down by
        // 1/1.25.
        setZoomScale(m_zoomScale * std::pow(1.25, event->angleDelta().y() / 120.0));
        event->accept();
        return;
    }
    ScrollView::wheelEvent(event);
}
