/*
 * Builds one circle row and lays it out by hand: a rounded head, the name, two count labels side
 * by side, a private glyph and a thin bottom line. controlValueAndFrame takes the row size from
 * the record, keeps the last size when there is no record, and falls back to the widget's own size
 * only when none was ever set. It then places the subviews, binds a null record to reset them,
 * binds the real record, and places them again. layoutContentView re-runs the same placement
 * whenever the base cell lays out.
 */
#include "ArtCircleSearchTableViewCell.h"

#include "CircleHeadView.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "kit/util/StringFrame.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal kCountFont = 14;

// Measures against an effectively unbounded width so a long count never wraps; both count labels
// are sized from this, and the member count is placed right after the theme count.
qreal measuredWidth(const QString &text)
{
    return StringFrame::boundingRectWithSizeOne(text, QSizeF(1.0e6, 20), Fonts::system(kCountFont)).width();
}

} // namespace

ArtCircleSearchTableViewCell::ArtCircleSearchTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    createCellView();
}

void ArtCircleSearchTableViewCell::createCellView()
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    m_head = new CircleHeadView(contentView());
    m_head->setCornerRadius(3);
    m_name = new Label(contentView());
    m_name->setFont(Fonts::system(15));
    m_name->setTextColor(Qt::black);
    m_themeCount = createLbl();
    m_memberCount = createLbl();
    m_private = new Label(QStringLiteral("k"), contentView());
    m_private->setFont(Fonts::icon(12));
    m_private->setTextColor(markColor);
    m_private->setTextAlignment(Qt::AlignCenter);
    m_private->hide();
    createLine();
}

Label *ArtCircleSearchTableViewCell::createLbl()
{
    auto *label = new Label(contentView());
    label->setFont(Fonts::system(kCountFont));
    label->setTextColor(lineGrey);
    return label;
}

void ArtCircleSearchTableViewCell::createLine()
{
    m_line = new QWidget(contentView());
    m_line->setAutoFillBackground(true);
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::Window, lineGrey);
    m_line->setPalette(palette);
}

void ArtCircleSearchTableViewCell::controlValueAndFrame(
    const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    // With no record, a reused row keeps its last size rather than shrinking to whatever size the
    // widget has at that moment.
    if (record)
        m_size = QSizeF(record->cellWidth, record->cellHeight);
    else if (m_size.isEmpty())
        m_size = size();
    placeSubviews();
    // Binding null first resets the head, the texts and the private mark, so the real record is
    // bound onto a blank cell.
    bindDatasWithModel(nullptr);
    bindDatasWithModel(record);
    // The counts are measured from their new texts.
    placeSubviews();
}

void ArtCircleSearchTableViewCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    placeSubviews();
}

void ArtCircleSearchTableViewCell::placeSubviews()
{
    // An empty m_size, before any record, means the widget's own geometry is used.
    const qreal w = m_size.isEmpty() ? width() : m_size.width();
    const qreal h = m_size.isEmpty() ? height() : m_size.height();
    // The head is a square inset 6 points top and bottom: a 60-high row gives a 48x48 head at x
    // 15, so the text column starts at x 68 (15 + 48 + 5). qMax keeps the side at 0 for rows under
    // 12 high.
    const qreal side = qMax<qreal>(0, h - 12);
    m_head->setGeometry(QRectF(15, 6, side, side).toRect());
    const qreal headRight = 15 + side;
    // Name and counts form a 40-point block centred in the row: for h 60 the name sits at y 10 and
    // the counts at y 30.
    const qreal nameY = (h - 20) / 2 - 10;
    // The name stops 80 points short of the right edge, leaving room for the private mark at w -
    // 40.
    m_name->setGeometry(QRectF(headRight + 5, nameY, qMax<qreal>(0, w - headRight - 80), 20).toRect());
    const qreal countY = nameY + 20;
    const qreal themeW = measuredWidth(m_themeCount->text());
    // toAlignedRect rounds outward, so a fractional measured width is not cut short and the last
    // glyph stays whole.
    m_themeCount->setGeometry(QRectF(headRight + 5, countY, themeW, 20).toAlignedRect());
    m_memberCount->setGeometry(
        QRectF(headRight + 5 + themeW + 5, countY, measuredWidth(m_memberCount->text()), 20).toAlignedRect());
    m_private->setGeometry(QRectF(w - 40, h / 2 - 10, 30, 20).toRect());
    // For h 60 this rect is y 59.5 and height 0.5; toAlignedRect turns it into y 59, height 1, so
    // the line always covers one whole row of pixels.
    m_line->setGeometry(QRectF(0, h - 0.5, w, 0.5).toAlignedRect());
}

void ArtCircleSearchTableViewCell::bindDatasWithModel(const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    m_record = record;
    // The placeholder is rendered at the head's current size and pixel ratio. This is why
    // controlValueAndFrame places the subviews before binding.
    m_head->setPlaceholder(ImageNamed::pixmap(placeholderName, m_head->size(), devicePixelRatioF()));
    if (!record) {
        m_head->clear();
        m_name->setText(QString());
        m_memberCount->setText(QString());
        m_themeCount->setText(QString());
        m_private->hide();
        return;
    }
    const QString address = record->circleImgUrl.value_or(QString());
    // Passing true lets the head fetch and animate the address when it names a gif.
    m_head->load(address, true);
    m_name->setText(record->circleName.value_or(QString()));
    m_memberCount->setText(record->circleMemberNumStr);
    m_themeCount->setText(record->circleThemeNumStr);
    // Any non-zero circleIsPrivate shows the mark.
    m_private->setVisible(record->circleIsPrivate != 0);
}
