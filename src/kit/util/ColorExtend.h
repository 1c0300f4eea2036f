#pragma once

#include <QColor>
#include <QString>

// Colours from the six hexadecimal digits in which skins and the server store them ("e60044").
class ColorExtend
{
public:
    // The colour with alpha 1.
    static QColor colorWithHexColorString(const QString &hex);

    // Characters 0-1, 2-3 and 4-5 are red, green and blue in either letter case; no "#" or "0x"
    // prefix is accepted. Text that does not start with six hexadecimal digits gives an invalid
    // QColor, so a caller can tell a broken value from black. Alpha is clamped to 0..1.
    static QColor colorWithHexColorString(const QString &hex, float alpha);
};
