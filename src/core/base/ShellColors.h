#pragma once

#include <QColor>

// Colours shared by the shell's bars, buttons and pages (the bar family, the tab bars, the skin
// chooser and the sign-in presentation all use the same values).
struct ShellColors
{
    // Light grey of every page background.
    static inline const QColor pageGrey = QColor::fromRgbF(0.969f, 0.973f, 0.973f);
    // Normal colour of bar glyphs and texts, the tab bar's border and the title's activity indicator.
    static inline const QColor barGrey = QColor::fromRgbF(0.69f, 0.69f, 0.69f);
    // The new-content dot on a left bar button.
    static inline const QColor dotBlue{82, 195, 241};
    // Unselected tab glyphs and titles.
    static inline const QColor buttonGrey = QColor::fromRgbF(0.412f, 0.404f, 0.404f);
    // Bar tint of the navigation stack that carries the sign-in screen.
    static inline const QColor signInBarTint = QColor::fromRgbF(230 / 255.0f, 0.0f, 68 / 255.0f);
    // Bar tints of the older tab set's stacks: the same red, one step darker for the me tab.
    static inline const QColor olderTabBarTint = signInBarTint;
    static inline const QColor olderMeTabBarTint = QColor::fromRgbF(229 / 255.0f, 0.0f, 68 / 255.0f);
};
