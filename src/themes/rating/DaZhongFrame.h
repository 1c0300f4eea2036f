#pragma once

#include "DaZhongModel.h"

#include <QRectF>

// The rectangles of one rating row, from the screen width alone: a 30-point round head, the name
// and the score at the right. The row content fills the top 40 points; the table keeps its default
// row height.
class DaZhongFrame
{
public:
    static constexpr qreal contentHeight = 40;

    void setDzDataModel(const DaZhongModel &model);
    const DaZhongModel &dzDataModel() const { return m_model; }

    QRectF img_HeadFrame() const { return m_head; }
    QRectF lbl_UserNameFrame() const { return m_name; }
    QRectF lbl_FractionFrame() const { return m_fraction; }

private:
    DaZhongModel m_model;
    QRectF m_head;
    QRectF m_name;
    QRectF m_fraction;
};
