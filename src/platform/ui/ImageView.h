#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

// A picture in a view. A named picture (ImageNamed) is rendered at the size it is drawn, so vector
// pictures stay sharp; a plain pixmap is scaled. The content mode places the picture in the bounds.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode
    {
        ScaleToFill,
        AspectFit,
        AspectFill
    };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QString &imageName, QWidget *parent = nullptr);

    QString imageName() const { return m_name; }
    // Shows the picture of that name (an empty or unknown name shows nothing).
    void setImageName(const QString &name);
    QPixmap image() const { return m_pixmap; }
    // Shows a plain pixmap; clears the picture name.
    void setImage(const QPixmap &pixmap);
    bool hasImage() const;

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Where the picture is drawn inside the bounds for the current mode.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF sourceSize() const;

    QString m_name;
    QPixmap m_pixmap;
    ContentMode m_mode = ContentMode::ScaleToFill;

public:
    // A stretchable picture: the left leftCap and top topCap points and the rest beyond the one
    // stretched column and row keep their size, the middle column and row stretch to fill the
    // bounds (speech bubbles). Caps wider than the bounds shrink in proportion. Negative: none.
    void setStretchableCaps(int leftCapWidth, int topCapHeight);
    int leftCapWidth() const { return m_leftCap; }
    int topCapHeight() const { return m_topCap; }
    bool isStretchable() const { return m_leftCap >= 0 && m_topCap >= 0; }

private:
    void paintStretched(QPainter &painter);

    int m_leftCap = -1;
    int m_topCap = -1;
    // Frame animation: while it runs, the named frames are shown in turn in place of the picture,
    // all of them once per animationDuration seconds (frames / 30 when 0), animationRepeatCount
    // cycles (0 without end). Stopping shows the picture again.
public:
    QStringList animationImages() const { return m_animationImages; }
    void setAnimationImages(const QStringList &names);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds);
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int cycles) { m_animationRepeatCount = cycles; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The frame on screen now; empty while still.
    QString currentAnimationImage() const;

private:
    void paintAnimationFrame(QPainter &painter);
    void advanceAnimation();
    int animationInterval() const;

    QStringList m_animationImages;
    double m_animationDuration = 0;
    int m_animationRepeatCount = 0;
    class QTimer *m_animationTimer = nullptr;
    int m_animationFrame = 0;
    int m_animationCycles = 0;
};
