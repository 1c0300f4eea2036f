#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QTimer;

// Told when the overlay has played.
class QDGifViewDelegate
{
public:
    virtual ~QDGifViewDelegate() = default;
    // The overlay finished: its picture and background are gone, the overlay itself stays.
    virtual void QDGifStopDelegate() = 0;
};

// A screen-sized overlay that plays a frame sequence once over a given time and then clears
// itself away, one second later, telling its delegate.
class QDGifView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal designWidth = 320; // the picture's height is drawn against this width
        static constexpr qreal designHeight = 388;
        static constexpr int tickMs = 100;
        static constexpr double tick = 0.1;
    };

    QDGifView(const QList<QImage> &gifs, const QColor &backColor, float gifTime, QWidget *parent = nullptr);

    // Held weakly when the delegate is a QObject.
    void setQdDelegate(QDGifViewDelegate *delegate);
    QDGifViewDelegate *qdDelegate() const;

    double timeCount() const { return m_timeCount; }
    double animationTime() const { return m_animationTime; }
    bool isPlaying() const;
    // The frame on screen now (the last one when the sequence is not running).
    int currentFrame() const { return m_frame; }
    QWidget *gifRedBackView() const { return m_gifRedBackView; }
    QWidget *gifImageView() const { return m_gifImageView; }

private Q_SLOTS:
    void onTick();
    void onFrame();

private:
    void finish();

    QList<QImage> m_gifPngArrs;
    QColor m_backColor;
    double m_animationTime;
    QPointer<QWidget> m_gifRedBackView;
    QPointer<QWidget> m_gifImageView;
    QTimer *m_timer;
    QTimer *m_frameTimer;
    double m_timeCount = 0;
    int m_frame = 0;
    QDGifViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
