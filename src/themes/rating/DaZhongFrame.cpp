/*
 * Places a rating row's head, name and score from the screen width each time a model is set.
 */
#include "DaZhongFrame.h"

#include "platform/ui/ScreenMetrics.h"

void DaZhongFrame::setDzDataModel(const DaZhongModel &model)
{
    m_model = model;
    const qreal W = ScreenMetrics::W();
    m_head = QRectF(10, 5, 30, 30);
    const float nameX = float(m_head.right() + 10);
    // With W 375: the head ends at 40, the name runs from 50 to 315, and the score from 315 to
    // 365.
    m_name = QRectF(nameX, 0, W - nameX - 40 - 20, contentHeight);
    const float scoreX = float(m_name.right());
    m_fraction = QRectF(scoreX, 0, 50, contentHeight);
}
