#pragma once

#include "NewsModel.h"

#include <QRectF>

// The layout of a news row, computed once from its item and the screen width: the title across
// the top, the publisher at the bottom left and the date at the bottom right, 80 points in all.
class NewsFrame
{
public:
    NewsFrame() = default;
    // screenWidth 0 takes the screen's width.
    explicit NewsFrame(const NewsModel &model, qreal screenWidth = 0);

    const NewsModel &newsModel() const { return m_model; }
    void setNewsModel(const NewsModel &model, qreal screenWidth = 0);

    QRectF NF_TitleFrame() const { return m_title; }
    QRectF NF_PublisherNameFrame() const { return m_publisher; }
    QRectF NF_CreateDateFrame() const { return m_date; }
    qreal cellHeight() const { return m_cellHeight; }
    qreal width() const { return m_width; }

private:
    NewsModel m_model;
    QRectF m_title;
    QRectF m_publisher;
    QRectF m_date;
    qreal m_cellHeight = 0;
    qreal m_width = 0;
};
