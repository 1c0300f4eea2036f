/*
 * Lays out a panel row as a centred text label filling the content view, with a hook glyph over
 * its right edge, and colours the row from its model. Rows are reused, so each setter rewrites the
 * tag, the backgrounds, the text colour and the hook's visibility, leaving nothing behind from the
 * previous model.
 */
#include "ShaiXuanTableCell.h"

#include "ShaiXuanStyle.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

ShaiXuanTableCell::ShaiXuanTableCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    // The row draws its own chosen colours, so the table's selection style and press highlight are
    // turned off.
    setSelectionStyle(SelectionStyle::None);
    setHighlightsOnPress(false);
    m_text = new Label(contentView());
    m_text->setTextAlignment(Qt::AlignHCenter);
    m_hook = new Label(ShaiXuanStyle::hookGlyph, contentView());
    m_hook->setFont(Fonts::icon(ShaiXuanStyle::hookFontSize));
    m_hook->setTextAlignment(Qt::AlignHCenter);
    m_hook->setTextColor(ShaiXuanStyle::pink);
    m_hook->hide();
}

void ShaiXuanTableCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    const QRect bounds = contentView()->rect();
    m_text->setGeometry(bounds);
    // The hook keeps a fixed hookWidth at the right edge; in a 200-wide row it covers x 170–200.
    m_hook->setGeometry(
        QRectF(bounds.width() - ShaiXuanStyle::hookWidth, 0, ShaiXuanStyle::hookWidth, bounds.height())
            .toRect());
    // Raised so that the full-width text label does not cover it.
    m_hook->raise();
}

void ShaiXuanTableCell::setCellModel(const ShaiXuanCellModel &group)
{
    m_cellTag = groupTag;
    View::setBackgroundColor(contentView(), ShaiXuanStyle::lightGrey);
    m_text->setText(group.SXCM_Name());
    const bool chosen = group.SXCM_isSelect();
    m_text->setBackgroundColor(chosen ? ShaiXuanStyle::paleGrey : ShaiXuanStyle::lightGrey);
    m_text->setTextColor(chosen ? ShaiXuanStyle::pink : ShaiXuanStyle::darkGrey);
    // Group rows never show the hook, even when this reused cell last held a label.
    m_hook->hide();
}

void ShaiXuanTableCell::setFenleiModel(const ShaiXuanFenLeiModel &label, bool showHook)
{
    m_cellTag = labelTag;
    View::setBackgroundColor(contentView(), ShaiXuanStyle::paleGrey);
    m_text->setText(label.SXFLM_LabelName());
    const bool chosen = label.SXFLM_isSelect();
    m_text->setBackgroundColor(chosen ? QColor(Qt::white) : ShaiXuanStyle::paleGrey);
    m_text->setTextColor(chosen ? ShaiXuanStyle::pink : ShaiXuanStyle::darkGrey);
    m_hook->setVisible(showHook && chosen);
}
