#include "PageControl.h"

#include <QPainter>

#include <algorithm>

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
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
    return QSize(int(std::max(0, m_pages) * Style::dotPitch), int(Style::dotPitch * 2));
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal total = (m_pages - 1) * Style::dotPitch;
    const qreal x0 = width() / 2.0 - total / 2;
    const qreal y = height() / 2.0;
    const qreal r = Style::dotDiameter / 2;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentDot : m_dot);
        painter.drawEllipse(QPointF(x0 + i * Style::dotPitch, y), r, r);
    }
}
