/*
 * Lays out one video cell from its model and a screen width. The column width fixes the cover's
 * scaled height, and a caption strip anchored to the cell's foot holds the round head, the title,
 * and two icon-and-count pairs side by side.
 */
#include "QDVideoCollectionFrame.h"

#include "platform/images/PictureLimits.h"
#include "platform/ui/ScreenMetrics.h"

#include <algorithm>

QDVideoCollectionFrame::QDVideoCollectionFrame(const QDVideoCollectionModel &model, qreal screenWidth)
{
    setQdVideoModel(model, screenWidth);
}

qreal QDVideoCollectionFrame::columnWidth(qreal screenWidth)
{
    // Two columns share the screen width less 10 of outer insets and 5 between them, so a 375-wide
    // screen gives (375 - 15) * 0.5 = 180.
    return (screenWidth - 10 - 5) * 0.5;
}

void QDVideoCollectionFrame::setQdVideoModel(const QDVideoCollectionModel &model, qreal screenWidth)
{
    m_model = model;
    const qreal C = columnWidth(screenWidth > 0 ? screenWidth : ScreenMetrics::W());
    const qreal width = model.VideoM_CoverImageWidth.toDouble();
    const qreal height = model.VideoM_CoverImageHeight.toDouble();
    const qreal Q = C / 5;
    const qreal T = C / 10;
    // A missing or unbelievable size would give a cell of any height: draw such covers 16:9.
    const qreal P = PictureLimits::heightAtWidth(width, height, C, 0.5625);
    // With C = 180, Q is 36 and the strip 46, so even a very flat cover leaves room for the head
    // with 5 above and 5 below it.
    const qreal strip = Q + 10;
    m_cellHeight = std::max(P, strip);
    m_picture = QRectF(0, 0, C, m_cellHeight);
    m_back = QRectF(0, m_cellHeight - strip, C, strip);
    m_header = QRectF(0, 5, Q, Q);
    m_title = QRectF(Q + 5, 5, C * 4 / 5 - 10, T);
    // The two 20-wide icons and two counts fill the space right of the head. For C = 180 each
    // count is 47 wide, and the row starting at Q + 5 ends at C - 5, the same right edge as the
    // title.
    const qreal countWidth = C * 2 / 5 - 20 - 5;
    m_thumbsUpIcon = QRectF(Q + 5, 5 + T, 20, T);
    m_thumbsUpCount = QRectF(m_thumbsUpIcon.right(), 5 + T, countWidth, T);
    m_commentIcon = QRectF(m_thumbsUpCount.right(), 5 + T, 20, T);
    m_commentCount = QRectF(m_commentIcon.right(), 5 + T, countWidth, T);
}
