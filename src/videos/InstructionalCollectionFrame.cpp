/*
 * Computes a teaching video cell's rectangles once, from a record and a screen width, stacking the
 * cover, the title line and the caption row in one column. The cell's height is the bottom of the
 * caption row, and the grid reads it as the item's height.
 */
#include "InstructionalCollectionFrame.h"

#include "InstructionalStyle.h"
#include "QDVideoCollectionFrame.h"

#include "platform/images/PictureLimits.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"

InstructionalCollectionFrame::InstructionalCollectionFrame(const InstructionalCollectionModel &model,
                                                           qreal screenWidth)
{
    setQdInstructionalModel(model, screenWidth);
}

qreal InstructionalCollectionFrame::popularityWidth(qreal columnWidth)
{
    // Measured with the engine the labels draw with, so the caption fits its rectangle exactly.
    const QSizeF box(columnWidth, columnWidth / 10);
    const QSizeF size = TextMeasure::size(InstructionalStyle::popularity, Fonts::system(13), box, 1);
    // A measurement of zero width and zero height falls back to the whole column, which leaves the
    // count a width of 0.
    return size.width() > 0 || size.height() > 0 ? size.width() : box.width();
}

void InstructionalCollectionFrame::setQdInstructionalModel(const InstructionalCollectionModel &model,
                                                           qreal screenWidth)
{
    m_model = model;
    const qreal c = QDVideoCollectionFrame::columnWidth(screenWidth > 0 ? screenWidth : ScreenMetrics::W());
    const qreal width = model.InstructionalM_CoverImageWidth.toDouble();
    const qreal height = model.InstructionalM_CoverImageHeight.toDouble();
    // A missing or unbelievable size would give a cell of any height: draw such covers 16:9.
    const qreal coverHeight = PictureLimits::heightAtWidth(width, height, c, 0.5625);
    // Example: a column of 170 gives lines of 17. A 16:9 cover is then 95.625 high, the title
    // starts at 100.625, the caption row at 117.625, and the cell ends at 134.625.
    const qreal line = c / 10;
    m_picture = QRectF(0, 0, c, coverHeight);
    m_title = QRectF(0, m_picture.bottom() + 5, c, line);
    const qreal p = popularityWidth(c);
    m_popularity = QRectF(0, m_title.bottom(), p, line);
    m_popularityCount = QRectF(p, m_title.bottom(), c - p, line);
    m_cellHeight = m_popularityCount.bottom();
}
