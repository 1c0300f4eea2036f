#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QGestureEvent;
class QPainter;

// One entry of the photo browser: an identifier, the large picture's address and, optionally,
// the view on screen the picture came from. An entry that carries its picture (a local one) shows
// it without loading.
struct PhotoBrowserItem
{
    QString identifier;
    QString address;
    QPointer<QWidget> sourceView;
    QImage picture;
};

// One picture of the photo browser, fitted to the page and zoomable: a double tap zooms in to
// twice the fitted size at the tapped point (and back out), a pinch or the wheel with Ctrl zooms
// between 1 and 3 times; a zoomed picture is dragged around inside the page.
class PhotoBrowserPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal maximumZoom = 3;
    static constexpr qreal doubleTapZoom = 2;

    explicit PhotoBrowserPage(const PhotoBrowserItem &item, QWidget *parent = nullptr);

    const PhotoBrowserItem &item() const { return m_item; }
    // Starts loading the picture (once).
    void load();
    bool isLoading() const { return m_loading; }
    bool isPictureLoaded() const { return !m_picture.isNull(); }
    QImage picture() const { return m_picture; }
    // Saves the loaded picture into the photo album; exactly one of the two runs, later.
    void savePictureToAlbum(std::function<void()> success, std::function<void()> failure);

    qreal zoomScale() const { return m_scale; }
    // Zooms keeping the picture point under anchor (page coordinates) in place.
    void setZoomScale(qreal scale, QPointF anchor);
    void resetZoom() { setZoomScale(1, rect().center()); }
    // Where the picture is drawn now, in page coordinates.
    QRectF pictureRect() const;

signals:
    void zoomChanged(qreal scale);
    void singleTapped();
    void pictureLoaded();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRectF fittedRect() const;
    void clampPan();
    void pinch(QGestureEvent *event);
    void paintSpinner(QPainter &painter, QPointF centre) const;

    PhotoBrowserItem m_item;
    QImage m_picture;
    bool m_loading = false;
    bool m_requested = false;
    qreal m_scale = 1;
    QPointF m_pan; // offset of the zoomed picture's centre from the page's centre
    QPointF m_dragLast;
    bool m_dragging = false;
    bool m_moved = false;
    QTimer m_singleTap;
    QTimer m_spinner;
    int m_spinnerStep = 0;
};
