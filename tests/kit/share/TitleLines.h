#pragma once

// Whether a share cell's title shows on one line, read from a picture of the window: the rows
// holding ink (pixels clearly darker than the title's background) span no more than one line of
// the title's font. A title that wraps leaves ink on two lines, a line spacing apart.

#include "platform/ui/Label.h"

#include "Touch.h"

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

namespace TitleLines {

// From the first to the last row with ink; 0 without ink.
inline int inkHeight(const QImage &picture)
{
    const int background = qGray(picture.pixel(0, 0));
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (background - qGray(picture.pixel(x, y)) > 60) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

inline QRect frameInWindow(Label *title)
{
    return QRect(Touch::windowPoint(title, QPoint(0, 0)), title->size());
}

// Whole inside the window (a row's last cell may be scrolled partly out of it).
inline bool wholeInWindow(Label *title)
{
    return title->window()->rect().contains(frameInWindow(title));
}

// The title shows ink, on a single line, where it stands in its window.
inline bool oneLine(Label *title)
{
    const QRect frame = frameInWindow(title);
    const int ink = inkHeight(title->window()->grab(frame).toImage());
    return ink > 0 && ink <= QFontMetricsF(title->font()).lineSpacing();
}

} // namespace TitleLines
