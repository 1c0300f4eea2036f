/*
 * Draws twelve spokes around the centre, and a timer shifts which one is brightest, one spoke
 * every 80 ms, making a full turn in 960 ms. Starting and stopping only run the timer and toggle
 * visibility.
 */
#include "ActivityIndicatorView.h"

#include <QPainter>

ActivityIndicatorView::ActivityIndicatorView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(Style::side, Style::side);
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(Style::stepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Style::spokes;
        update();
    });
    hide();
}

void ActivityIndicatorView::startAnimating()
{
    m_timer.start();
    show();
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // Turning hiding off does not show a stopped indicator.
    if (hides && !isAnimating())
        hide();
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setCenter(QPointF center)
{
    move((center - QPointF(width() / 2.0, height() / 2.0)).toPoint());
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = width() / 2.0;
    for (int i = 0; i < Style::spokes; ++i) {
        // The spoke at the current step is brightest; the ones behind it fade.
        const int age = (m_step - i + Style::spokes) % Style::spokes;
        QColor spoke = m_color;
        // Age 0 keeps the full alpha; the oldest, age 11, keeps 1 − 0.75 × 11/12 = 0.3125 of it.
        spoke.setAlphaF(m_color.alphaF() * (1.0 - 0.75 * age / Style::spokes));
        painter.setPen(QPen(spoke, 2, Qt::SolidLine, Qt::RoundCap));
        // At side 20 each spoke runs 4.5 to 9 points from the centre, turned 30 degrees from the
        // last.
        painter.drawLine(QPointF(0, -outer * 0.45), QPointF(0, -outer * 0.9));
        painter.rotate(360.0 / Style::spokes);
    }
}
