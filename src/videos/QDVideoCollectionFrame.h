#pragma once

#include "QDVideoCollectionModel.h"

#include <QRectF>

// The layout of one video cell, computed once from the item and the screen width: the cover
// scaled to the column width, a caption strip over its bottom edge with the head, the title and
// the like and comment counts. A cover without a believable size (PictureLimits::isBelievableSize:
// no width, no height, a side over 16384 or a shape beyond 1:20 or 20:1) is drawn 16:9, and the
// cell is never shorter than its strip.
class QDVideoCollectionFrame
{
public:
    QDVideoCollectionFrame() = default;
    // screenWidth 0 takes the screen's width.
    explicit QDVideoCollectionFrame(const QDVideoCollectionModel &model, qreal screenWidth = 0);

    // The column width of the two-column grids for a screen width.
    static qreal columnWidth(qreal screenWidth);

    const QDVideoCollectionModel &qdVideoModel() const { return m_model; }
    void setQdVideoModel(const QDVideoCollectionModel &model, qreal screenWidth = 0);

    QRectF videoF_Picture() const { return m_picture; }
    QRectF videoF_Back() const { return m_back; }
    QRectF videoF_Header() const { return m_header; }
    QRectF videoF_Title() const { return m_title; }
    QRectF videoF_ThumbsUpIcon() const { return m_thumbsUpIcon; }
    QRectF videoF_ThumbsUpCount() const { return m_thumbsUpCount; }
    QRectF videoF_CommentIcon() const { return m_commentIcon; }
    QRectF videoF_CommentCount() const { return m_commentCount; }
    qreal cellHeight() const { return m_cellHeight; }

private:
    QDVideoCollectionModel m_model;
    QRectF m_picture;
    QRectF m_back;
    QRectF m_header;
    QRectF m_title;
    QRectF m_thumbsUpIcon;
    QRectF m_thumbsUpCount;
    QRectF m_commentIcon;
    QRectF m_commentCount;
    qreal m_cellHeight = 0;
};
