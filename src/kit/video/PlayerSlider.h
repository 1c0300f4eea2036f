#pragma once

#include <QPixmap>
#include <QWidget>

class BufferBar;

// The players' seek slider: a clear track right of the thumb, a white one left of it, a picture
// thumb, and inside it the buffered bar. The thumb is taken by the finger (a press elsewhere on
// the track does nothing); the value follows the finger continuously.
class PlayerSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PlayerSlider(QWidget *parent = nullptr);

    void setRange(double minimum, double maximum);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    void setValue(double value);
    double value() const { return m_value; }
    void setThumbImage(const QPixmap &image);
    // Where the thumb sits, in the slider's coordinates.
    QRectF thumbRect() const;
    BufferBar *progress() const { return m_progress; }
    bool isTracking() const { return m_tracking; }

signals:
    void touchDown();
    void valueChanged(double value);
    // Touch up inside or outside.
    void touchUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Face;
    double valueAt(qreal x) const;

    double m_min = 0;
    double m_max = 1;
    double m_value = 0;
    QPixmap m_thumb;
    BufferBar *m_progress = nullptr;
    QWidget *m_face = nullptr;
    bool m_tracking = false;
    qreal m_grab = 0; // finger's offset from the thumb's centre
};

// How much of the clip is loaded: a bar with a track colour and a filled part.
class BufferBar : public QWidget
{
    Q_OBJECT
public:
    explicit BufferBar(QWidget *parent = nullptr);
    void setProgress(double progress);
    double progress() const { return m_progress; }
    void setTrackColor(const QColor &color) { m_track = color, update(); }
    void setFillColor(const QColor &color) { m_fill = color, update(); }
    // The bar's height is drawn at this share of its frame, centred (the frame stays).
    void setHeightScale(qreal scale) { m_scale = scale, update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
    QColor m_track = Qt::lightGray;
    QColor m_fill = Qt::gray;
    qreal m_scale = 1;
};
