/*
 * Builds drop-down rows in three layers. A model takes a dictionary's "title", a frame places the
 * text, tick and hairline for a screen width, and a cell creates its labels once and takes a
 * frame's rectangles and text each time one is set.
 */
#include "RenQunTableViewModel.h"

#include "InstructionalStyle.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

RenQunTableViewModel RenQunTableViewModel::RenQunTableViewModelDict(const QVariantMap &dict)
{
    RenQunTableViewModel model;
    const QVariant title = dict.value(QStringLiteral("title"));
    // A null title gives an empty text rather than the text form of null.
    model.RenQunM_Content = VariantText::isNull(title) ? QString() : VariantText::text(title);
    return model;
}

RenQunTableViewFrame::RenQunTableViewFrame(const RenQunTableViewModel &model, qreal screenWidth)
{
    setQdRenQimModel(model, screenWidth);
}

void RenQunTableViewFrame::setQdRenQimModel(const RenQunTableViewModel &model, qreal screenWidth)
{
    m_model = model;
    // A width of 0 or below takes the screen's width.
    const qreal s = screenWidth > 0 ? screenWidth : ScreenMetrics::W();
    const qreal h = InstructionalStyle::rowHeight;
    // With h = 40 on a 375-wide screen: the text spans the whole row, the hairline is the row's
    // last point (y 39), and the tick square runs from 315 to 355, 20 short of the right edge.
    m_content = QRectF(0, 0, s, h);
    m_line = QRectF(0, h - 1, s, 1);
    m_hook = QRectF(s - 60, 0, h, h);
    m_cellHeight = h;
}

RenQunTableViewCell::RenQunTableViewCell(const QString &identifier, QWidget *parent)
    : TableViewCell(identifier, parent)
{
    // No selection highlight, so only the tick shows which row is chosen.
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_title = new Label(content);
    m_title->setFont(Fonts::system(14));
    m_title->setTextColor(InstructionalStyle::secondaryText);
    m_title->setTextAlignment(Qt::AlignCenter);
    m_hook = new Label(content);
    m_hook->setFont(Fonts::icon(15));
    m_hook->setTextColor(InstructionalStyle::openGlyph);
    m_hook->setTextAlignment(Qt::AlignCenter);
    m_line = new BoxView(InstructionalStyle::hairline, content);
}

void RenQunTableViewCell::setQdRenQunFrame(const RenQunTableViewFrame &frame)
{
    // Both texts are cleared before the new geometry and text are applied, so nothing of an
    // earlier row is drawn in the new places.
    m_title->setText(QString());
    m_hook->setText(QString());
    m_title->setGeometry(frame.RenQunF_Content().toRect());
    m_hook->setGeometry(frame.RenQunF_Hook().toRect());
    m_line->setGeometry(frame.RenQunF_Line().toRect());
    m_title->setText(frame.qdRenQimModel().RenQunM_Content);
    // The glyph is set for every row, and changeHookShow alone decides whether it is seen.
    m_hook->setText(InstructionalStyle::tickGlyph);
}

void RenQunTableViewCell::changeHookShow(bool shown)
{
    m_hook->setVisible(shown);
}
