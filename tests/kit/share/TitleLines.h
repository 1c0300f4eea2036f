#pragma once

// Whether a share cell's title shows on one line, read from a picture of the window: the rows
// holding ink (pixels clearly darker than the title's background) span no more than one line of
// the title's font. A title that wraps leaves ink on two lines, a line spacing apart.

#include "platform/ui/Label.h"

#include "Ink.h"
#include "Touch.h"

#include <QFontMetricsF>
#include <QImage>
#include <QList>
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

// What sets titles side by side apart, empty when nothing does: each is drawn in the same font,
// and those of Chinese characters only (whose ink reaches as high and as low in one font) put
// their ink on the same window rows, so they stand on one baseline.
inline QString unlike(const QList<Label *> &titles)
{
    const auto chineseOnly = [](const QString &text) {
        for (const QChar c : text.trimmed())
            if (c.script() != QChar::Script_Han)
                return false;
        return true;
    };
    QString first;
    Ink::Span firstInk;
    for (Label *title : titles) {
        if (title->font() != titles.first()->font())
            return title->text().trimmed() + QStringLiteral(" in size ") +
                   QString::number(title->font().pointSizeF()) + QStringLiteral(" against ") +
                   QString::number(titles.first()->font().pointSizeF());
        if (!chineseOnly(title->text()))
            continue;
        const QImage picture = Ink::shown(title);
        Ink::Span ink = Ink::rows(picture, qGray(picture.pixel(0, 0)), 60);
        const int top = frameInWindow(title).top();
        ink.first += top;
        ink.last += top;
        if (first.isEmpty()) {
            first = title->text().trimmed();
            firstInk = ink;
        } else if (qAbs(ink.first - firstInk.first) > 1 || qAbs(ink.last - firstInk.last) > 1) {
            return QStringLiteral("%1 inked on rows %2-%3, %4 on %5-%6")
                .arg(title->text().trimmed())
                .arg(ink.first)
                .arg(ink.last)
                .arg(first)
                .arg(firstInk.first)
                .arg(firstInk.last);
        }
    }
    return QString();
}

} // namespace TitleLines
