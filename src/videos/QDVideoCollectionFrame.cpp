#include "QDVideoCollectionFrame.h"

#include "platform/ui/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace {
// A cover size is only believed within these bounds. No picture a phone takes or a server scales
// is longer than 16384 pixels a side, nor narrower than 1:20; a size outside them is a broken
// record, and taken at its word one cell would push the grid's end (and its next page) out of
// reach.
constexpr qreal kCoverSideLimit = 16384;
constexpr qreal kCoverAspectLimit = 20;

bool isSaneCoverSize(qreal width, qreal height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return false;
    if (width > kCoverSideLimit || height > kCoverSideLimit)
        return false;
    return height <= width * kCoverAspectLimit && width <= height * kCoverAspectLimit;
}
} // namespace

QDVideoCollectionFrame::QDVideoCollectionFrame(const QDVideoCollectionModel &model, qreal screenWidth)
{
    setQdVideoModel(model, screenWidth);
}

qreal QDVideoCollectionFrame::columnWidth(qreal screenWidth)
{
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
    const qreal P = isSaneCoverSize(width, height) ? height * (C / width) : C * 0.5625;
    const qreal strip = Q + 10;
    m_cellHeight = std::max(P, strip);
    m_picture = QRectF(0, 0, C, m_cellHeight);
    m_back = QRectF(0, m_cellHeight - strip, C, strip);
    m_header = QRectF(0, 5, Q, Q);
    m_title = QRectF(Q + 5, 5, C * 4 / 5 - 10, T);
    const qreal countWidth = C * 2 / 5 - 20 - 5;
    m_thumbsUpIcon = QRectF(Q + 5, 5 + T, 20, T);
    m_thumbsUpCount = QRectF(m_thumbsUpIcon.right(), 5 + T, countWidth, T);
    m_commentIcon = QRectF(m_thumbsUpCount.right(), 5 + T, 20, T);
    m_commentCount = QRectF(m_commentIcon.right(), 5 + T, countWidth, T);
}
