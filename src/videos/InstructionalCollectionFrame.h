#pragma once

#include "InstructionalCollectionModel.h"

#include <QRectF>

// The layout of one teaching video cell, computed once from the item and the screen width: the
// cover at column width, the title line under it and the caption "人气：" with the read count. A
// cover without a believable size (PictureLimits::isBelievableSize) is drawn 16:9.
class InstructionalCollectionFrame
{
public:
    InstructionalCollectionFrame() = default;
    // screenWidth 0 takes the screen's width.
    explicit InstructionalCollectionFrame(const InstructionalCollectionModel &model, qreal screenWidth = 0);

    const InstructionalCollectionModel &qdInstructionalModel() const { return m_model; }
    void setQdInstructionalModel(const InstructionalCollectionModel &model, qreal screenWidth = 0);

    QRectF instructionalF_Picture() const { return m_picture; }
    QRectF instructionalF_Title() const { return m_title; }
    QRectF instructionalF_Popularity() const { return m_popularity; }
    QRectF instructionalF_PopularityCount() const { return m_popularityCount; }
    qreal cellHeight() const { return m_cellHeight; }

    // The width of the caption in its font within a column of that width.
    static qreal popularityWidth(qreal columnWidth);

private:
    InstructionalCollectionModel m_model;
    QRectF m_picture;
    QRectF m_title;
    QRectF m_popularity;
    QRectF m_popularityCount;
    qreal m_cellHeight = 0;
};
