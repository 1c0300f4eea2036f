/*
 * Parses six-digit hexadecimal colour text into a QColor, checking each two-digit component by
 * hand before converting it.
 */
#include "ColorExtend.h"

#include <algorithm>
#include <optional>

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

std::optional<int> hexByte(const QString &hex, qsizetype at)
{
    // Only two plain ASCII digits make a component (toInt alone would accept a sign or spaces).
    if (!isHexDigit(hex.at(at)) || !isHexDigit(hex.at(at + 1)))
        return std::nullopt;
    return hex.mid(at, 2).toInt(nullptr, 16);
}

} // namespace

QColor ColorExtend::colorWithHexColorString(const QString &hex)
{
    return colorWithHexColorString(hex, 1.0f);
}

QColor ColorExtend::colorWithHexColorString(const QString &hex, float alpha)
{
    // Six characters keep both reads in hexByte within range; characters after the sixth are
    // ignored, so "ff8000ff" reads as "ff8000".
    if (hex.size() < 6)
        return QColor();
    const std::optional<int> red = hexByte(hex, 0);
    const std::optional<int> green = hexByte(hex, 2);
    const std::optional<int> blue = hexByte(hex, 4);
    if (!red || !green || !blue)
        return QColor();
    // For example, "ff8000" gives 255, 128 and 0, each divided by 255.
    return QColor::fromRgbF(*red / 255.0f, *green / 255.0f, *blue / 255.0f, std::clamp(alpha, 0.0f, 1.0f));
}
