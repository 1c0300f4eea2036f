/*
 * Builds a scroll view whose content is one label per item, stacked at rowHeight, with top and
 * bottom insets of half the spare height so the first and last rows can reach a middle band. The
 * band is drawn by an overlay that lets clicks through. When scrolling ends (a drag without
 * momentum, or the end of deceleration), settle() snaps to the nearest row and reports it. Taps
 * come from the screen-touch notification and mouse-wheel notches step by rows; both go through
 * userChose(). setItems() and selectRow() move the offset without reporting, and m_selected is -1
 * exactly while there are no items.
 */
#include "PickerWheel.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The two hairlines around the middle row; touches go through to the wheel.
class PickerWheelBand : public QWidget
{
public:
    explicit PickerWheelBand(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int line = PickerWheel::Style::bandLine;
        painter.fillRect(QRect(0, 0, width(), line), PickerWheel::Style::band);
        painter.fillRect(QRect(0, height() - line, width(), line), PickerWheel::Style::band);
    }
};

} // namespace

PickerWheel::PickerWheel(QWidget *parent) : ScrollView(parent)
{
    setShowsScrollIndicators(false);
    setAlwaysBounceVertical(true);
    m_band = new PickerWheelBand(this);
    // A drag released without momentum settles at once; otherwise didEndDecelerating settles it
    // later.
    connect(this, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            settle();
    });
    connect(this, &ScrollView::didEndDecelerating, this, &PickerWheel::settle);
    // Taps are read from the window's touch broadcast: the scroller holds presses back and
    // replays them, which a row cannot rely on.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("nScreenTouch"),
                                                    [this](const Notification &n) { onScreenTouch(n); });
    // Any drag cancels a pending tap, so a scroll is never also counted as a tap.
    connect(this, &ScrollView::willBeginDragging, this, [this] { m_tapStart.reset(); });
}

void PickerWheel::setItems(const QStringList &items)
{
    // The m_rows check lets the first call through even when the list is empty, so the selection
    // is still reset.
    if (items == m_items && !m_rows.isEmpty())
        return;
    m_items = items;
    rebuildRows();
    // The old index is kept but clamped: row 7 of ten items becomes row 2 of three items, and a
    // previous -1 becomes 0.
    const int row = m_items.isEmpty() ? -1 : std::clamp(m_selected, 0, count() - 1);
    m_selected = -1;
    selectRow(row);
}

void PickerWheel::selectRow(int row, bool animated)
{
    if (m_items.isEmpty()) {
        m_selected = -1;
        return;
    }
    m_selected = std::clamp(row, 0, count() - 1);
    setContentOffset(QPointF(0, offsetForRow(m_selected)), animated);
}

QRectF PickerWheel::rowRect(int row) const
{
    return QRectF(0, row * Style::rowHeight - contentOffset().y(), width(), Style::rowHeight);
}

qreal PickerWheel::bandInset() const
{
    // Example: a 206-high wheel gives (206 - 36) / 2 = 85, so row 0 rests at offset -85 with its
    // label across the band from 85 to 121.
    return std::max<qreal>(0, (height() - Style::rowHeight) / 2);
}

qreal PickerWheel::offsetForRow(int row) const
{
    return row * Style::rowHeight - bandInset();
}

int PickerWheel::rowAtOffset(qreal y) const
{
    // Example with an inset of 85: offset 30 gives (30 + 85) / 36, about 3.19, which rounds to row
    // 3. The result is clamped to the existing rows, and is 0 for an empty list.
    const int row = int(std::lround((y + bandInset()) / Style::rowHeight));
    return std::clamp(row, 0, std::max(0, count() - 1));
}

void PickerWheel::settle()
{
    if (m_items.isEmpty())
        return;
    const int row = rowAtOffset(contentOffset().y());
    // Adding 1 to both sides keeps qFuzzyCompare usable near offset 0; a wheel that is already
    // aligned is not animated again.
    if (!qFuzzyCompare(contentOffset().y() + 1, offsetForRow(row) + 1))
        setContentOffset(QPointF(0, offsetForRow(row)), true);
    if (row != m_selected) {
        m_selected = row;
        emit rowSelected(row);
    }
}

void PickerWheel::userChose(int row)
{
    setContentOffset(QPointF(0, offsetForRow(row)), true);
    if (row != m_selected) {
        m_selected = row;
        emit rowSelected(row);
    }
}

void PickerWheel::onScreenTouch(const Notification &notification)
{
    const auto touch = notification.userInfo.value(QStringLiteral("data")).value<ScreenTouch>();
    // The scroller replays a press it held back as a new, untimed one: the touch was seen already.
    if (!isVisible() || window() != Window::keyWindow() || touch.timestamp == 0)
        return;
    const QPointF local = mapFrom(window(), touch.windowPos);
    switch (touch.phase) {
    case ScreenTouch::Began:
        m_tapStart.reset();
        // Only a single-point press inside the wheel can become a tap.
        if (rect().contains(local.toPoint()) && touch.points.size() <= 1)
            m_tapStart = local;
        break;
    case ScreenTouch::Moved:
        if (m_tapStart && QLineF(*m_tapStart, local).length() > Style::tapSlop)
            m_tapStart.reset();
        break;
    case ScreenTouch::Ended:
        if (m_tapStart && QLineF(*m_tapStart, local).length() <= Style::tapSlop) {
            // Offset plus local y is the content y. Example: at offset -85, a tap at y 100 gives
            // floor(15 / 36) = row 0; taps above the first row give negative rows and are dropped.
            const int row = int(std::floor((local.y() + contentOffset().y()) / Style::rowHeight));
            m_tapStart.reset();
            if (row >= 0 && row < count())
                userChose(row);
        }
        break;
    default:
        m_tapStart.reset();
    }
}

void PickerWheel::rebuildRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < count(); ++i) {
        auto *row = new Label(m_items[i], contentView());
        row->setFont(Fonts::system(Style::textSize));
        row->setTextColor(Style::text);
        row->setTextAlignment(Qt::AlignHCenter);
        row->show();
        m_rows.append(row);
    }
    // The content height is the rows' total; the insets set in resizeEvent let it scroll past both
    // ends.
    setContentSize(QSizeF(width(), count() * Style::rowHeight));
    layoutNow();
}

void PickerWheel::layoutSubviews()
{
    ScrollView::layoutSubviews();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setGeometry(QRectF(0, i * Style::rowHeight, width(), Style::rowHeight).toRect());
    m_band->setGeometry(QRectF(0, bandInset(), width(), Style::rowHeight).toRect());
    // The band is raised so the hairlines stay above the content view that holds the labels.
    m_band->raise();
}

void PickerWheel::resizeEvent(QResizeEvent *event)
{
    const qreal inset = bandInset();
    setContentInset(QMarginsF(0, inset, 0, inset));
    setContentSize(QSizeF(width(), count() * Style::rowHeight));
    ScrollView::resizeEvent(event);
    // A resize moves the band, so the selected row is realigned to it without a signal, since the
    // choice has not changed.
    if (m_selected >= 0)
        setContentOffset(QPointF(0, offsetForRow(m_selected)));
}

void PickerWheel::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // 120 angle units make one notch, so smaller deltas truncate to 0 and are ignored; a positive
    // delta moves to an earlier row.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || m_items.isEmpty())
        return;
    userChose(std::clamp(m_selected - notches, 0, count() - 1));
}
