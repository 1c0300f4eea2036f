/*
 * Lays out titled segments, paints them, and turns a press and release on the same segment into a
 * selection. Every geometry query recomputes widths through segmentWidths(), so the rectangles
 * follow changes to size, fonts and titles with no cached layout. The selected index is always
 * either noSegment or a valid index.
 */
#include "SegmentedControl.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent), m_titles(titles)
{
    // The normal foreground is left invalid so paintEvent falls back to the tint colour.
    m_normal = {QColor(), Fonts::system(13)};
    m_selectedText = {Qt::white, Fonts::system(13)};
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An out-of-range value such as -5 or numberOfSegments() becomes noSegment, which clears the
    // highlight.
    m_selected = (index >= 0 && index < numberOfSegments()) ? index : noSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

SegmentedControl::TextAttributes SegmentedControl::titleTextAttributes(State state) const
{
    return state == State::Selected ? m_selectedText : m_normal;
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes &attributes, State state)
{
    (state == State::Selected ? m_selectedText : m_normal) = attributes;
    update();
}

void SegmentedControl::setBorder(qreal width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void SegmentedControl::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void SegmentedControl::setClipsToBounds(bool clips)
{
    m_clips = clips;
    update();
}

qreal SegmentedControl::titleWidth(int index) const
{
    // The wider of the two states' fonts, so selecting never cuts a title.
    qreal widest = 0;
    // Measured as one line in a very large box, so the result is the title's natural single-line
    // width.
    for (const TextAttributes *text : {&m_normal, &m_selectedText})
        widest =
            std::max(widest, TextMeasure::size(m_titles.at(index), text->font, {10000, 1000}, 1).width());
    return widest;
}

qreal SegmentedControl::capsOf(int index) const
{
    const int n = numberOfSegments();
    // A control with one segment puts both end caps on that segment.
    return (index == 0 ? endCap() : 0) + (index == n - 1 ? endCap() : 0);
}

QList<qreal> SegmentedControl::segmentWidths() const
{
    const int n = numberOfSegments();
    // Starts from an equal split; with no segments the list is empty.
    QList<qreal> widths(n, n ? qreal(width()) / n : 0);
    qreal needed = 0;
    bool allFit = true;
    QList<qreal> titles;
    for (int i = 0; i < n; ++i) {
        titles << titleWidth(i) + capsOf(i);
        needed += titles.last();
        // A title fits when its width plus its caps plus titlePadding is no more than the equal
        // width.
        allFit = allFit && titles.last() + Style::titlePadding <= widths.at(i);
    }
    // Widths by content are used only when some title does not fit but all of them together do.
    // Example: width 300 with titles plus caps of 40, 95 and 50: 95+8 exceeds 100, needed is 185,
    // so share is 38.33 and the widths become 78.33, 133.33 and 88.33.
    if (allFit || needed >= width())
        return widths;
    const qreal share = (width() - needed) / n;
    for (int i = 0; i < n; ++i)
        widths[i] = titles.at(i) + share;
    return widths;
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QList<qreal> widths = segmentWidths();
    // An empty rectangle for a bad index, which titleRect passes straight through.
    if (index < 0 || index >= widths.size())
        return {};
    qreal x = 0;
    for (int i = 0; i < index; ++i)
        x += widths.at(i);
    return QRectF(x, 0, widths.at(index), height());
}

QRectF SegmentedControl::titleRect(int index) const
{
    const QRectF segment = segmentRect(index);
    if (segment.isEmpty())
        return segment;
    // Only the first and last titles are inset, by the end cap.
    return segment.adjusted(index == 0 ? endCap() : 0, 0, index == numberOfSegments() - 1 ? -endCap() : 0, 0);
}

int SegmentedControl::segmentAt(QPointF pos) const
{
    // Points outside the widget hit no segment.
    if (!rect().contains(pos.toPoint()))
        return noSegment;
    for (int i = 0; i < numberOfSegments(); ++i) {
        // The last segment takes any point left past the end of the summed widths.
        if (pos.x() < segmentRect(i).right() || i == numberOfSegments() - 1)
            return i;
    }
    return noSegment;
}

QSize SegmentedControl::sizeHint() const
{
    qreal widest = 0;
    for (const QString &title : m_titles)
        widest = std::max(widest, TextMeasure::size(title, m_normal.font, {1000, 100}).width());
    // Sized from the widest normal title plus 24 per segment, counting at least one segment, at a
    // height of 32.
    return QSize(int((widest + 24) * std::max(1, numberOfSegments())), 32);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is inset by half the border width so its stroke lies inside the widget.
    const qreal inset = m_borderWidth / 2;
    const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath outline;
    outline.addRoundedRect(frame, m_radius, m_radius);
    // The clip uses the full rectangle, so the fill and dividers are cut at the rounded corners.
    if (m_clips) {
        QPainterPath clip;
        clip.addRoundedRect(rect(), m_radius, m_radius);
        painter.setClipPath(clip);
    }
    if (m_selected != noSegment)
        painter.fillRect(segmentRect(m_selected), m_tint);
    // Dividers between segments in the tint colour, as the border.
    painter.setPen(QPen(m_tint, 1));
    // One divider at the left edge of each segment from the second on.
    for (int i = 1; i < numberOfSegments(); ++i) {
        const qreal x = segmentRect(i).left();
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (int i = 0; i < numberOfSegments(); ++i) {
        const TextAttributes &text = i == m_selected ? m_selectedText : m_normal;
        // An invalid foreground colour means the tint colour.
        painter.setPen(text.foreground.isValid() ? text.foreground : m_tint);
        TextMeasure::draw(painter, titleRect(i), m_titles.at(i), text.font, Qt::AlignHCenter, 1);
    }
    if (m_borderWidth > 0) {
        // The border is stroked last and unclipped, so it lies over the fill.
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(outline);
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    // A press with any other button records noSegment, so no release can match it.
    m_pressed = event->button() == Qt::LeftButton ? segmentAt(event->position()) : noSegment;
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int hit = segmentAt(event->position());
    // A tap needs the left button and the same segment under both the press and the release.
    const bool tapped = event->button() == Qt::LeftButton && hit != noSegment && hit == m_pressed;
    m_pressed = noSegment;
    event->accept();
    // Tapping the segment that is already selected emits nothing.
    if (!tapped || hit == m_selected)
        return;
    setSelectedSegmentIndex(hit);
    emit valueChanged(hit);
}
