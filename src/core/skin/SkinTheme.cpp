/*
 * Keeps the skin choice as a record in the user defaults. Each record is built from one of five
 * fixed palette colours and two picture names made from the index. colorSelectedAtIndex writes a
 * record and ensureDefault seeds index 0. The readers fetch the stored record afresh on every call
 * and give empty values when none is stored.
 */
#include "SkinTheme.h"

#include "kit/ui/Palette.h"
#include "kit/util/ColorExtend.h"
#include "platform/services/UserDefaults.h"

#include <algorithm>

namespace {
const QColor &skinColor(int index)
{
    static const QColor colors[SkinTheme::count] = {Palette::themeRed, Palette::coralRed, Palette::rosePink,
                                                    Palette::oceanBlue, Palette::skyBlue};
    // Any index is clamped into range: -3 gives the first colour and 9 gives the fifth.
    return colors[std::clamp(index, 0, SkinTheme::count - 1)];
}
} // namespace

QStringList SkinTheme::colorHexes()
{
    QStringList hexes;
    for (int i = 0; i < count; ++i)
        hexes << Palette::hexDigits(skinColor(i));
    return hexes;
}

QColor SkinTheme::colorAt(int index)
{
    return skinColor(index);
}

QVariantMap SkinTheme::recordForIndex(int index)
{
    // Index 2 gives "mybg_2.png", "sdbg_2.png" and the third colour's hex. An index outside 0–4
    // still names pictures such as "mybg_7.png", but its "bgColor" is empty, because value()
    // returns an empty string past the list's end.
    return {{QStringLiteral("mybg"), QStringLiteral("mybg_%1.png").arg(index)},
            {QStringLiteral("sdbg"), QStringLiteral("sdbg_%1.png").arg(index)},
            {QStringLiteral("bgColor"), colorHexes().value(index)}};
}

void SkinTheme::colorSelectedAtIndex(int index)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(defaultsKey(), recordForIndex(index));
    // Written through at once, so the record persists even if the app ends soon after.
    defaults.synchronize();
}

void SkinTheme::ensureDefault()
{
    // Only the key's presence is checked; a stored record with bad contents is left as it is.
    if (!UserDefaults::standard().contains(defaultsKey()))
        colorSelectedAtIndex(0);
}

QVariantMap SkinTheme::record()
{
    return UserDefaults::standard().dictionaryValue(defaultsKey());
}

QString SkinTheme::bgColorHex()
{
    return record().value(QStringLiteral("bgColor")).toString();
}

QColor SkinTheme::bgColor()
{
    const QColor color = ColorExtend::colorWithHexColorString(bgColorHex());
    // An empty or unparsable hex falls back to the first skin colour.
    return color.isValid() ? color : colorAt(0);
}

QString SkinTheme::mybg()
{
    return record().value(QStringLiteral("mybg")).toString();
}

QString SkinTheme::sdbg()
{
    return record().value(QStringLiteral("sdbg")).toString();
}
