/*
 * Shows one entry's picture, fitted and centred, and handles zoom and pan by hand. m_scale
 * multiplies the fitted rectangle and m_pan offsets its centre, and changes pass through clampPan
 * so the picture leaves no gap at an edge it covers. load runs once per page: it takes the entry's
 * own picture, or asks RemoteImageLoader for a decode capped at decodeFactor times the page's
 * pixels, spinning meanwhile. Presses, moves and releases tell drags from taps. A lone tap fires
 * singleTapped after the double-click interval, and a second tap in time toggles double-tap zoom.
 */
#include "PhotoBrowserPage.h"

#include "PhotoAlbum.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/resources/ImageNamed.h"

#include <QApplication>
#include <QGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal dragSlop = 6;
constexpr int spinnerStepMs = 80;
constexpr int spinnerSpokes = 12;
constexpr qreal placeholderSide = 80;
// Pictures are decoded at most this many times the page's pixels, so zooming stays sharp.
constexpr int decodeFactor = 2;
} // namespace

PhotoBrowserPage::PhotoBrowserPage(const PhotoBrowserItem &item, QWidget *parent)
    : QWidget(parent), m_item(item)
{
    grabGesture(Qt::PinchGesture);
    m_singleTap.setSingleShot(true);
    // While this timer runs, a first tap is pending; when it times out, the tap counts as single.
    m_singleTap.setInterval(QApplication::doubleClickInterval());
    connect(&m_singleTap, &QTimer::timeout, this, &PhotoBrowserPage::singleTapped);
    m_spinner.setInterval(spinnerStepMs);
    connect(&m_spinner, &QTimer::timeout, this, [this] {
        // The bright spoke moves one step every 80 ms and wraps after 12.
        m_spinnerStep = (m_spinnerStep + 1) % spinnerSpokes;
        update();
    });
}

void PhotoBrowserPage::load()
{
    // Set even when nothing can be fetched, so a page without a loadable address is not retried by
    // later loadAround calls.
    if (m_requested)
        return;
    m_requested = true;
    if (!m_item.picture.isNull()) {
        m_picture = m_item.picture;
        update();
        emit pictureLoaded();
        return;
    }
    const QUrl url(m_item.address);
    if (!RemoteImageLoader::isLoadable(url))
        return; // nothing to fetch: the placeholder stays
    m_loading = true;
    m_spinner.start();
    // The cap is in device pixels: a 375×667 page at ratio 2 asks for at most 1500×2668. A page
    // with no size yet uses 375×667.
    const QSize most = (size().isEmpty() ? QSize(375, 667) : size()) * decodeFactor * devicePixelRatioF();
    // An empty image also ends loading and leaves the placeholder, but it emits no pictureLoaded.
    RemoteImageLoader::shared().load(url, most, this, [this](const QImage &image) {
        m_loading = false;
        m_spinner.stop();
        m_picture = image;
        update();
        if (!image.isNull())
            emit pictureLoaded();
    });
}

void PhotoBrowserPage::savePictureToAlbum(std::function<void()> success, std::function<void()> failure)
{
    // Saves m_picture as it is now; before loading finishes it is null, and PhotoAlbum::save then
    // reports failure.
    PhotoAlbum::save(m_picture, this, [success = std::move(success), failure = std::move(failure)](bool ok) {
        const auto &outcome = ok ? success : failure;
        if (outcome)
            outcome();
    });
}

QRectF PhotoBrowserPage::fittedRect() const
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF picture = m_picture.size();
    // A 4000×3000 picture in a 375×667 page fits as 375×281.25, centred with 192.875 above and
    // below.
    const QSizeF fitted = picture.scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRectF PhotoBrowserPage::pictureRect() const
{
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty())
        return {};
    const QSizeF zoomed = fitted.size() * m_scale;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    return QRectF(centre - QPointF(zoomed.width() / 2, zoomed.height() / 2), zoomed);
}

void PhotoBrowserPage::clampPan()
{
    // A zoomed picture never leaves a gap at an edge it covers; a narrower side stays centred.
    const QSizeF zoomed = fittedRect().size() * m_scale;
    // At scale 2 that picture is 750×562.5. Its width may shift 187.5 either way, while its
    // height, still under 667, gets 0 and stays centred.
    const qreal freeX = std::max<qreal>(0, (zoomed.width() - width()) / 2);
    const qreal freeY = std::max<qreal>(0, (zoomed.height() - height()) / 2);
    m_pan = QPointF(std::clamp(m_pan.x(), -freeX, freeX), std::clamp(m_pan.y(), -freeY, freeY));
}

void PhotoBrowserPage::setZoomScale(qreal scale, QPointF anchor)
{
    // The clamp comes before the comparison, so pinching past a limit changes nothing and emits
    // nothing.
    scale = std::clamp(scale, 1.0, maximumZoom);
    if (m_picture.isNull() || scale == m_scale)
        return;
    // The picture point under the anchor stays under it.
    const QPointF centre = QRectF(rect()).center();
    const QPointF fromCentre = anchor - (centre + m_pan);
    // Zooming from 1 to 2 at a point 100 right of centre, with no pan, gives fromCentre 100 and a
    // new pan of 100 − 200 = −100.
    m_pan = anchor - centre - fromCentre * (scale / m_scale);
    m_scale = scale;
    // Near an edge the clamp can move the anchored point a little, to avoid a gap.
    clampPan();
    update();
    emit zoomChanged(m_scale);
}

bool PhotoBrowserPage::event(QEvent *event)
{
    // Every gesture event is taken here and marked handled; pinch is the only gesture grabbed.
    if (event->type() == QEvent::Gesture) {
        pinch(static_cast<QGestureEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

void PhotoBrowserPage::pinch(QGestureEvent *event)
{
    auto *gesture = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    if (!gesture)
        return;
    if (gesture->changeFlags() & QPinchGesture::ScaleFactorChanged)
        setZoomScale(m_scale * gesture->scaleFactor(), mapFromGlobal(gesture->centerPoint()));
    event->accept(gesture);
}

void PhotoBrowserPage::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl the event is ignored, so the wheel reaches the parent.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // One notch of 120 units zooms by 1.25 and two notches by 1.5625; scrolling down divides.
    const qreal steps = event->angleDelta().y() / 120.0;
    setZoomScale(m_scale * std::pow(1.25, steps), event->position());
    event->accept();
}

void PhotoBrowserPage::mousePressEvent(QMouseEvent *event)
{
    m_dragLast = event->position();
    // At the fitted size a move only marks the press as moved, so it stops counting as a tap.
    m_dragging = m_scale > 1;
    m_moved = false;
    event->accept();
}

void PhotoBrowserPage::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = event->position() - m_dragLast;
    if (!m_moved && delta.manhattanLength() < dragSlop)
        return;
    m_moved = true;
    if (!m_dragging)
        return;
    m_pan += delta;
    // m_dragLast advances only while dragging, so the first move past the slop jumps by the full
    // distance from the press.
    m_dragLast = event->position();
    clampPan();
    update();
}

void PhotoBrowserPage::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    // A press that moved, or was released outside the page, is neither a tap nor a double tap.
    if (m_moved || !rect().contains(event->position().toPoint()))
        return;
    // Two taps are told apart here, not by the window's double click: the pager holds a press back
    // to see whether it starts a drag and swallows the double click meanwhile.
    if (!m_singleTap.isActive()) {
        m_singleTap.start(); // a second tap soon makes it a double tap instead
        return;
    }
    m_singleTap.stop();
    // A double tap zooms out to the fitted size when zoomed, and otherwise zooms in to
    // doubleTapZoom at the tap.
    setZoomScale(m_scale > 1 ? 1 : doubleTapZoom, event->position());
}

void PhotoBrowserPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double tap; its release decides.
    mousePressEvent(event);
}

void PhotoBrowserPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size changes the fitted rectangle, so the pan is brought back inside its new limits.
    clampPan();
}

void PhotoBrowserPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_picture.isNull()) {
        painter.drawImage(pictureRect(), m_picture);
        return;
    }
    if (m_loading) {
        paintSpinner(painter, QRectF(rect()).center());
        return;
    }
    // Nothing to show (no address, or the picture did not come): the placeholder.
    const QRectF box(QRectF(rect()).center() - QPointF(placeholderSide / 2, placeholderSide / 2),
                     QSizeF(placeholderSide, placeholderSide));
    painter.setOpacity(0.35);
    painter.drawPixmap(box.topLeft(),
                       ImageNamed::pixmap(QStringLiteral("图片.png"), box.size(), devicePixelRatioF()));
}

void PhotoBrowserPage::paintSpinner(QPainter &painter, QPointF centre) const
{
    for (int i = 0; i < spinnerSpokes; ++i) {
        // Age 0 is the current spoke and fully opaque, and each older spoke is a twelfth fainter:
        // at step 3, spoke 2 has alpha 11/12.
        const int age = (m_spinnerStep - i + spinnerSpokes) % spinnerSpokes;
        QColor spoke = Qt::white;
        spoke.setAlphaF(float(1.0 - age / qreal(spinnerSpokes)));
        painter.setPen(QPen(spoke, 2, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / spinnerSpokes;
        // Angle 0 points up and angles turn clockwise on screen; each spoke runs from 5 to 10
        // pixels out.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * 5, centre + direction * 10);
    }
}
