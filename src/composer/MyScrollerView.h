#pragma once

#include "platform/ui/scroll/ScrollView.h"

#include <QImage>
#include <QSizeF>

class ImageView;
class QGestureEvent;

// The zoomable picture of the crop preview: the picture sized to at least 40 points a side and at
// most the screen's width both ways, zoomed between 1 and 2 times, centred while smaller than the
// view. What lies outside the view is painted by the page behind it (see QDSubImageViewController).
class MyScrollerView : public ScrollView
{
    Q_OBJECT
public:
    static constexpr qreal minimumZoomScale = 1.0;
    static constexpr qreal maximumZoomScale = 2.0;
    static constexpr float minimumSide = 40;

    // Despite its name the second argument is the picture itself.
    MyScrollerView(const QRect &frame, const QImage &withImageUrl, QWidget *parent = nullptr);

    ImageView *photoImageView() const { return m_photoImageView; }
    // The picture's size at zoom 1, in points.
    QSizeF pictureSize() const { return m_pictureSize; }
    // The picture's rectangle now, in this view's coordinates.
    QRectF pictureRect() const;
    qreal zoomScale() const { return m_zoomScale; }
    void setZoomScale(qreal scale);

    // The size rule, on a screen of that width.
    static QSizeF fittedSize(QSizeF pictureSize, qreal screenWidth);

signals:
    void pictureMoved();

protected:
    void layoutSubviews() override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ImageView *m_photoImageView = nullptr;
    QSizeF m_pictureSize;
    qreal m_zoomScale = 1;
};
