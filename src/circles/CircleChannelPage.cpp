/*
 * Stores the channel's view mark and places the page at its frame.
 */
#include "CircleChannelPage.h"

CircleChannelPage::CircleChannelPage(const QRect &frame, const QString &viewMark, QWidget *parent)
    : QWidget(parent), m_viewMark(viewMark)
{
    setGeometry(frame);
}
