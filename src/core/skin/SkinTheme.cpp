#include "SkinTheme.h"

#include "kit/util/ColorExtend.h"
#include "platform/services/UserDefaults.h"

#include <algorithm>

QStringList SkinTheme::colorHexes()
{
    return {QStringLiteral("e60044"), QStringLiteral("ea535d"), QStringLiteral("ef858c"),
            QStringLiteral("2b71b8"), QStringLiteral("52c3f1")};
}

QColor SkinTheme::colorAt(int index)
{
    return ColorExtend::colorWithHexColorString(colorHexes().value(std::clamp(index, 0, count - 1)));
}

QVariantMap SkinTheme::recordForIndex(int index)
{
    return {{QStringLiteral("mybg"), QStringLiteral("mybg_%1.png").arg(index)},
            {QStringLiteral("sdbg"), QStringLiteral("sdbg_%1.png").arg(index)},
            {QStringLiteral("bgColor"), colorHexes().value(index)}};
}

void SkinTheme::colorSelectedAtIndex(int index)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(defaultsKey(), recordForIndex(index));
    defaults.synchronize();
}

void SkinTheme::ensureDefault()
{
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
