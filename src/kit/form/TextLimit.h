#pragma once

#include <QString>

// Length limits of text boxes. Lengths count UTF-16 code units, as the phone's strings do (a
// character outside the basic plane counts 2); a cut never splits a character: it keeps whole
// grapheme clusters (a surrogate pair, an emoji with its modifiers or joiners, a letter with its
// marks), so a cut text may come out shorter than the limit.
class TextLimit
{
public:
    // The text when it is within limit, else its longest start of whole characters within limit.
    static QString cut(const QString &text, int limit);
    // The units left before the limit (negative when over it).
    static int remaining(const QString &text, int limit) { return limit - int(text.size()); }
};
