/*
 * Draws a bar of equal-width buttons, one per item, and reports taps on them. Items are held
 * through guarded pointers, and each item's changed signal repaints the bar. A null or deleted
 * item keeps its slot but is skipped in painting. A tap counts only when the press and the release
 * land on the same item. The bar never changes its selection itself; that comes through
 * setSelectedIndex.
 */
#include "TabBar.h"

#include "Fonts.h"
#include "ScreenMetrics.h"
#include "TabBarItem.h"

#include <QMouseEvent>
#include <QPainter>

TabBar::TabBar(QWidget *parent) : QWidget(parent) {}

QSize TabBar::sizeHint() const
{
    return QSize(int(ScreenMetrics::W()), int(ScreenMetrics::tabBarHeight));
}

void TabBar::setItems(const QList<TabBarItem *> &items)
{
    // Old items are disconnected first, so an item dropped from the list no longer repaints this
    // bar.
    for (const QPointer<TabBarItem> &item : std::as_const(m_items)) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_items.clear();
    for (TabBarItem *item : items) {
        m_items.append(item);
        // Null entries are kept so that indices stay aligned with the caller's list.
        if (item)
            connect(item, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
    }
    update();
}

QList<TabBarItem *> TabBar::items() const
{
    QList<TabBarItem *> result;
    for (const QPointer<TabBarItem> &item : m_items)
        result.append(item);
    return result;
}

void TabBar::setSelectedIndex(int index)
{
    m_selected = index;
    update();
}

void TabBar::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void TabBar::setUnselectedItemTintColor(const QColor &color)
{
    m_unselected = color;
    update();
}

void TabBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

QRect TabBar::itemRect(int index) const
{
    const int n = int(m_items.size());
    // No items or an out-of-range index give an empty rect, which indexAt never matches.
    if (n == 0 || index < 0 || index >= n)
        return {};
    // Widths are real-valued and rounded only at the end: 375 wide with 4 items gives 93.75 per
    // button.
    const qreal w = qreal(width()) / n;
    return QRectF(index * w, 0, w, height()).toRect();
}

int TabBar::indexAt(QPointF pos) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (itemRect(i).contains(pos.toPoint()))
            return i;
    }
    return -1;
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = indexAt(event->position());
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position());
    // The recorded press is consumed on every release, so a later release without a new press
    // cannot emit.
    const int pressed = m_pressed;
    m_pressed = -1;
    // A release outside any item, or on a different item from the press, emits nothing.
    if (index >= 0 && index == pressed)
        emit itemTapped(index);
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), m_barTint);
    // A half-point hairline along the top edge.
    p.fillRect(QRectF(0, 0, width(), 0.5), Style::hairline);
    for (int i = 0; i < m_items.size(); ++i) {
        TabBarItem *item = m_items[i];
        if (!item)
            continue;
        const QRectF r = itemRect(i);
        const bool selected = i == m_selected;
        const QColor color = selected ? m_tint : m_unselected;
        const QRectF iconRect(r.center().x() - Style::imageSide / 2, r.top() + 5, Style::imageSide,
                              Style::imageSide);
        // The selected picture is used only when set, and otherwise the normal one. The glyph path
        // runs only when neither picture exists.
        const QPixmap picture =
            selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
        if (!picture.isNull()) {
            p.drawPixmap(iconRect, picture, QRectF(picture.rect()));
        } else {
            const QString glyph =
                selected && !item->selectedGlyph().isEmpty() ? item->selectedGlyph() : item->glyph();
            p.setFont(Fonts::icon(Style::glyphSize));
            p.setPen(color);
            p.drawText(iconRect.adjusted(-8, -2, 8, 2), Qt::AlignCenter, glyph);
        }
        p.setFont(Fonts::system(Style::titleSize));
        p.setPen(color);
        p.drawText(QRectF(r.left(), r.bottom() - 16, r.width(), 14), Qt::AlignHCenter | Qt::AlignVCenter,
                   item->title());
        if (!item->badgeValue().isEmpty()) {
            p.setFont(Fonts::system(13));
            // The badge is at least 18 wide (a circle for a single character) and otherwise 10
            // wider than its text. It grows rightward from near the icon's top-right corner.
            const qreal w = std::max<qreal>(18, p.fontMetrics().horizontalAdvance(item->badgeValue()) + 10);
            const QRectF badge(iconRect.right() - 6, iconRect.top() - 3, w, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(Style::badge);
            p.drawRoundedRect(badge, 9, 9);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, item->badgeValue());
        }
    }
}
