#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Paints the latest video frame, fitted inside the view or filling it (cropped), on a black or a
// clear backdrop. Frames are painted by us rather than by a video widget, so the surface can be
// turned with its view and shows its picture offscreen too. It takes no touches of its own.
class VideoSurface : public QWidget
{
    Q_OBJECT
public:
    enum class Gravity
    {
        Fit,
        Fill
    };

    explicit VideoSurface(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    void setGravity(Gravity gravity);
    Gravity gravity() const { return m_gravity; }
    // Black or clear (an invalid or transparent colour).
    void setBackdrop(const QColor &color);
    QColor backdrop() const { return m_backdrop; }
    // Where the picture lands in the surface (it may reach past the edges when filling).
    QRectF pictureRect() const;
    // Frames painted so far.
    int paintedFrames() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    Gravity m_gravity = Gravity::Fit;
    QColor m_backdrop = Qt::black;
    int m_painted = 0;
    bool m_newFrame = false;
};
