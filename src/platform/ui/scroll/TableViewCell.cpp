/*
 * Builds a table row's optional image, text and detail labels on first request and keeps them,
 * plus a bottom separator line, laid out inside the cell. Each lazy getter creates its label in
 * the content view and lays the parts out at once. layoutContentView repeats both layouts whenever
 * the base class lays the content view out. The separator's inset is the cell's own one when set,
 * otherwise the table's, which applyTableSeparator stores along with the show flag and colour.
 */
#include "TableViewCell.h"

#include "ScrollStyle.h"
#include "platform/ui/Fonts.h"

#include <QLabel>
#include <QPalette>

#include <cmath>

namespace {
// Gives the label the system font at the given size and the colour as its text colour; show() is
// needed because a child added to an already shown parent stays hidden otherwise.
QLabel *makeLabel(QWidget *parent, qreal size, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setFont(Fonts::system(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->show();
    return label;
}
} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
}

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : ReusableView(reuseIdentifier, parent), m_style(style)
{
    setBackgroundColor(ScrollStyle::cellBackground());
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    // A cell whose selection style is None does not highlight while pressed; the other style does.
    setHighlightsOnPress(style != SelectionStyle::None);
}

QLabel *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = makeLabel(contentView(), ScrollStyle::cellTextSize, Qt::black);
        // Lays out at once, so a label made after the last layout does not sit at its default
        // geometry until the next one.
        layoutStandardParts();
    }
    return m_textLabel;
}

QLabel *TableViewCell::detailTextLabel()
{
    if (!m_detailLabel) {
        m_detailLabel = makeLabel(contentView(), ScrollStyle::cellDetailSize, ScrollStyle::cellDetailColor());
        layoutStandardParts();
    }
    return m_detailLabel;
}

QLabel *TableViewCell::imageView()
{
    if (!m_imageView) {
        // The image is a label too, with its pixmap centred in the frame that layoutStandardParts
        // gives it.
        m_imageView = makeLabel(contentView(), ScrollStyle::cellTextSize, Qt::black);
        m_imageView->setAlignment(Qt::AlignCenter);
        layoutStandardParts();
    }
    return m_imageView;
}

QMargins TableViewCell::separatorInset() const
{
    // An own inset from setSeparatorInset wins, even a zero one; the table's inset applies only
    // while none was set.
    return m_ownSeparatorInset.value_or(m_tableSeparatorInset);
}

void TableViewCell::setSeparatorInset(const QMargins &inset)
{
    m_ownSeparatorInset = inset;
    layoutSeparator();
}

void TableViewCell::applyTableSeparator(bool shows, const QColor &color, const QMargins &tableInset)
{
    // Unchanged settings return early, so placing the same cell again costs no palette change or
    // relayout.
    if (shows == m_showsSeparator && color == m_separatorColor && tableInset == m_tableSeparatorInset)
        return;
    m_showsSeparator = shows;
    m_separatorColor = color;
    m_tableSeparatorInset = tableInset;
    // The separator widget is made the first time the table shows one; afterwards it is only
    // hidden or shown.
    if (shows && !m_separator) {
        m_separator = new QWidget(this);
        m_separator->setObjectName(QStringLiteral("separator"));
        m_separator->setAutoFillBackground(true);
    }
    if (m_separator) {
        QPalette palette = m_separator->palette();
        palette.setColor(QPalette::Window, color);
        m_separator->setPalette(palette);
        m_separator->setVisible(shows);
    }
    layoutSeparator();
}

void TableViewCell::layoutContentView()
{
    ReusableView::layoutContentView();
    layoutStandardParts();
    layoutSeparator();
}

void TableViewCell::layoutSeparator()
{
    if (!m_separator)
        return;
    const QMargins inset = separatorInset();
    // Rounded up to whole pixels, so a thickness of 0.5 still gives a one-pixel line.
    const int thickness = int(std::ceil(ScrollStyle::separatorThickness));
    // The line runs along the bottom edge across the width less both insets: a 320-wide cell with
    // insets 16 and 0 gets a line from x 16, 304 wide. raise keeps it above the cell's other
    // children.
    m_separator->setGeometry(inset.left(), height() - thickness, width() - inset.left() - inset.right(),
                             thickness);
    m_separator->raise();
}

// The plain styles: picture at the leading edge, text after it; the subtitle style stacks the
// detail text under the text.
void TableViewCell::layoutStandardParts()
{
    // Text starts after one margin, or after the picture plus a second margin when the image has a
    // pixmap.
    const int margin = int(ScrollStyle::cellMargin);
    int x = margin;
    if (m_imageView) {
        const QSize picture =
            m_imageView->pixmap().isNull() ? QSize() : m_imageView->pixmap().deviceIndependentSize().toSize();
        // The picture keeps its own size but is never taller than the cell, and is centred
        // vertically; with no pixmap it gets zero size and takes no room. A 40x40 pixmap in a
        // 44-high cell with margin 16 sits at (16, 2) and moves the text to x 72.
        const int side = std::min(picture.isValid() ? picture.height() : 0, height());
        const int w = picture.isValid() ? picture.width() : 0;
        m_imageView->setGeometry(x, (height() - side) / 2, w, side);
        if (w > 0)
            x += w + margin;
    }
    // Clamped at zero, so a cell narrower than its margins and picture gives labels an empty
    // width, not a negative one.
    const int textWidth = std::max(0, width() - x - margin);
    // The subtitle style splits the height: the text takes the top half aligned to its bottom, the
    // detail takes the rest aligned to its top, so both meet at the middle. A 45-high cell gives
    // 22 and 23.
    if (m_style == Style::Subtitle && m_detailLabel) {
        const int half = height() / 2;
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, textWidth, half);
        m_detailLabel->setGeometry(x, half, textWidth, height() - half);
        if (m_textLabel)
            m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    // Otherwise both labels fill the same row, with the detail right aligned so it ends at the
    // trailing margin, across from the text.
    if (m_textLabel)
        m_textLabel->setGeometry(x, 0, textWidth, height());
    if (m_detailLabel) {
        m_detailLabel->setGeometry(x, 0, textWidth, height());
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}
