/*
 * Plays a list of frames as a full-screen overlay. A coloured background widget holds a frame
 * widget that paints the overlay's current frame, a frame timer steps the index once through the
 * list, and a 100 ms tick timer ends everything one second after the animation time. finish stops
 * both timers, deletes the two child widgets, clears the frames and then tells the delegate, which
 * is held weakly when it is a QObject.
 */
#include "QDGifView.h"

#include "platform/ui/ScreenMetrics.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
// Shows the current frame of its overlay, stretched to its own size.
class FrameView : public QWidget
{
public:
    FrameView(const QList<QImage> &frames, const int &frame, QWidget *parent)
        : QWidget(parent), m_frames(frames), m_frame(frame)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_frame < 0 || m_frame >= m_frames.size())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_frames.at(m_frame));
    }

private:
    // The widget holds references into the overlay's list and index, so each repaint shows the
    // overlay's current frame without copying.
    const QList<QImage> &m_frames;
    const int &m_frame;
};
} // namespace

QDGifView::QDGifView(const QList<QImage> &gifs, const QColor &backColor, float gifTime, QWidget *parent)
    : QWidget(parent), m_gifPngArrs(gifs), m_backColor(backColor), m_animationTime(gifTime),
      m_timer(new QTimer(this)), m_frameTimer(new QTimer(this))
{
    const QSizeF screen = ScreenMetrics::size();
    setGeometry(QRect(QPoint(0, 0), screen.toSize()));

    auto *back = new QWidget(this);
    back->setGeometry(rect());
    back->setAutoFillBackground(true);
    QPalette palette = back->palette();
    palette.setColor(QPalette::Window, m_backColor);
    back->setPalette(palette);
    m_gifRedBackView = back;

    const float width = float(screen.width());
    // The picture spans the screen width at the design aspect: a 375-point width gives 375 / 320 ×
    // 388 ≈ 454.7 points of height, centred vertically.
    const float height = width / float(Style::designWidth) * float(Style::designHeight);
    // Starting on the last frame means a single frame or a zero time shows the end state at once;
    // an empty list gives −1, which paints nothing.
    m_frame = int(m_gifPngArrs.size()) - 1;
    auto *image = new FrameView(m_gifPngArrs, m_frame, back);
    image->setGeometry(
        QRectF((screen.width() - width) / 2, (screen.height() - height) / 2, width, height).toRect());
    m_gifImageView = image;

    // The sequence plays once, evenly spread over the animation time, from the first frame.
    if (m_gifPngArrs.size() > 1 && m_animationTime > 0) {
        m_frame = 0;
        // For example, 2 s over 20 frames gives a 100 ms step, and the last frame is reached after
        // 19 steps.
        m_frameTimer->setInterval(int(std::lround(m_animationTime * 1000 / m_gifPngArrs.size())));
        connect(m_frameTimer, &QTimer::timeout, this, &QDGifView::onFrame);
        m_frameTimer->start();
    }
    m_timer->setInterval(Style::tickMs);
    connect(m_timer, &QTimer::timeout, this, &QDGifView::onTick);
    m_timer->start();
}

void QDGifView::setQdDelegate(QDGifViewDelegate *delegate)
{
    m_delegate = delegate;
    // The cast succeeds only when the delegate's object also derives from QObject; then a QPointer
    // notices when it is destroyed.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QDGifViewDelegate *QDGifView::qdDelegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

bool QDGifView::isPlaying() const
{
    return m_timer->isActive();
}

void QDGifView::onFrame()
{
    ++m_frame;
    if (m_frame >= m_gifPngArrs.size() - 1) {
        m_frame = int(m_gifPngArrs.size()) - 1;
        m_frameTimer->stop();
    }
    if (m_gifImageView)
        m_gifImageView->update();
}

void QDGifView::onTick()
{
    if (!m_timer->isActive())
        return;
    m_timeCount += Style::tick;
    // Ends on the first tick that reaches one second past the animation; compared with half a
    // hundredth of tolerance so times that are not whole ticks (2.05 s) still end.
    if (m_timeCount >= m_animationTime + 1 - 0.005)
        finish();
}

void QDGifView::finish()
{
    m_timer->stop();
    m_frameTimer->stop();
    // Deleting through the QPointers does nothing for a child that is already gone, and the
    // widgets go before the list they reference is cleared.
    delete m_gifImageView.data();
    delete m_gifRedBackView.data();
    m_gifPngArrs.clear();
    m_frame = -1;
    if (QDGifViewDelegate *delegate = qdDelegate())
        delegate->QDGifStopDelegate();
}
