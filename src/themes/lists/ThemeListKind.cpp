/*
 * Maps each bar button to the icon-font glyph and caption the row action bar shows, from a fixed
 * table of five entries searched in order.
 */
#include "ThemeListKind.h"

#include <array>

const ThemeListKind::ButtonLook &ThemeListKind::look(Button button)
{
    static const std::array<ButtonLook, 5> looks{{
        {Button::Like, QStringLiteral("A"), QStringLiteral("赞")},
        {Button::Comment, QStringLiteral("B"), QStringLiteral("评论")},
        {Button::Answer, QStringLiteral("B"), QStringLiteral("解答")},
        {Button::Rate, QStringLiteral("B"), QStringLiteral("评分")},
        {Button::More, QStringLiteral("\u00FF"), QStringLiteral("更多")},
    }};
    for (const ButtonLook &entry : looks)
        if (entry.button == button)
            return entry;
    // Only a value outside the five listed buttons reaches here, and it gets the More entry.
    return looks.back();
}
