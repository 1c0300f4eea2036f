#pragma once

// Whether a share cell's title shows on one line, read from a picture of the window: the rows
// holding ink (pixels clearly darker than the title's background) span no more than one line of
// the title's font. A title that wraps leaves ink on two lines, a line spacing apart.

#include "platform/ui/Label.h"

#include "Ink.h"
#include "Touch.h"

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

namespace TitleLines {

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
    const QImage picture = Ink::shown(title);
    const int ink = Ink::rows(picture, qGray(picture.pixel(0, 0)), 60).length();
    return ink > 0 && ink <= QFontMetricsF(title->font()).lineSpacing();
}

} // namespace TitleLines
