/*
 * Paints a horizontally centred row of page dots, the current page in its own colour, and lets
 * mouse events pass through to whatever lies beneath. The page count and current page are clamped
 * on every set, and each setter schedules a repaint.
 */
#include "PageControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    // Negative counts become zero; the current page is then clamped into range, so with no pages
    // it is 0.
    m_pages = std::max(0, pages);
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_dot = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentDot = color;
    update();
}

QSize PageControl::sizeHint() const
{
    // One pitch per dot wide and two pitches tall.
    return QSize(int(std::max(0, m_pages) * Style::dotPitch), int(Style::dotPitch * 2));
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Distance between the first and last dot centres; with 3 pages x0 = width/2 - pitch, so the
    // middle dot sits at the centre.
    const qreal total = (m_pages - 1) * Style::dotPitch;
    const qreal x0 = width() / 2.0 - total / 2;
    const qreal y = height() / 2.0;
    const qreal r = Style::dotDiameter / 2;
    // Only the dots within the bounds are drawn: a row of thousands costs no more than a screenful.
    const int first = std::max(0, int(std::floor((-r - x0) / Style::dotPitch)));
    // first is the lowest index whose right edge x0 + i*pitch + r reaches 0, last the highest
    // whose left edge stays within width(); floor and ceil may add one dot lying just outside.
    const int last = std::min(m_pages - 1, int(std::ceil((width() + r - x0) / Style::dotPitch)));
    for (int i = first; i <= last; ++i) {
        painter.setBrush(i == m_current ? m_currentDot : m_dot);
        painter.drawEllipse(QPointF(x0 + i * Style::dotPitch, y), r, r);
    }
}
