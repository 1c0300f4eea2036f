/*
 * Builds the fonts the screens use. The family is chosen once and cached, a toolkit weight is
 * mapped onto Qt's weight steps, and the size is set in pixels. Icon fonts come from ImageNamed.
 */
#include "Fonts.h"

#include "platform/resources/ImageNamed.h"

#include <QFontDatabase>

#include <cmath>

QString Fonts::systemFamily()
{
    // Chinese text is most of what the screens show; a CJK sans family also carries Latin glyphs.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString &candidate :
             {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
              QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")}) {
            if (families.contains(candidate))
                return candidate;
        }
        // None of the listed families is installed, so the platform's general font family is used.
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont::Weight Fonts::qtWeight(qreal w)
{
    if (w <= -0.7)
        return QFont::Thin;
    if (w <= -0.5)
        return QFont::ExtraLight;
    if (w <= -0.2)
        return QFont::Light;
    if (w < 0.2)
        return QFont::Normal;
    if (w < 0.3)
        return QFont::Medium;
    if (w < 0.4)
        return QFont::DemiBold;
    if (w < 0.56)
        return QFont::Bold;
    if (w < 0.62)
        return QFont::ExtraBold;
    return QFont::Black;
}

QFont Fonts::system(qreal size, qreal weight)
{
    QFont font(systemFamily());
    // The size is rounded to whole pixels and clamped to at least 1, so a size of 0.4 gives a
    // 1-pixel font rather than 0.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(qtWeight(weight));
    return font;
}

QFont Fonts::boldSystem(qreal size)
{
    return system(size, 0.4);
}

QFont Fonts::icon(qreal size)
{
    return ImageNamed::iconFont(size);
}
