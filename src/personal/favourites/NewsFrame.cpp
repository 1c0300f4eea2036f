/*
 * Lays out a news row from its model and a width. For a width of 375, the title is (10, 5, 355,
 * 40). The publisher sits at (0, 45) with its 12-point text width. The date's rectangle ends at x
 * 375, 10 points wider than its text. The height is 45 + 30 + 5 = 80.
 */
#include "NewsFrame.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"

namespace {
constexpr qreal kNewsSmallFont = 12;

qreal newsTextWidth(const QString &text, qreal screenWidth)
{
    return StringFrame::boundingRectWithSizeOne(text, QSizeF(screenWidth, 30), Fonts::system(kNewsSmallFont))
        .width();
}
} // namespace

NewsFrame::NewsFrame(const NewsModel &model, qreal screenWidth)
{
    setNewsModel(model, screenWidth);
}

void NewsFrame::setNewsModel(const NewsModel &model, qreal screenWidth)
{
    m_model = model;
    // A width of 0 or less falls back to the screen's width.
    const qreal w = screenWidth > 0 ? screenWidth : ScreenMetrics::W();
    m_width = w;
    m_title = QRectF(10, 5, w - 20, 40);
    m_publisher = QRectF(0, 45, newsTextWidth(model.NM_PublisherName, w), 30);
    const qreal dateWidth = newsTextWidth(model.NM_CreateDate, w);
    m_date = QRectF(w - dateWidth - 10, 45, dateWidth + 10, 30);
    m_cellHeight = m_date.bottom() + 5;
}
