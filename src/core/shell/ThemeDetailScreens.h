#pragma once

#include <QString>

#include <functional>

class PublicController;

// How a list opens a theme's detail page: the theme, whether the comment board opens at once,
// whether it is a question (share texts), and what to run after the theme was deleted there.
struct ThemeDetailOpening
{
    QString themeID;
    bool isRespons = false;
    bool isWenDa = false;
    std::function<void()> deleteDataUpdate;
};

// The maker of the theme detail page, set at start-up by the themes subsystem, for the lists of
// other subsystems; unset, they open nothing.
struct ThemeDetailScreens
{
    std::function<PublicController *(const ThemeDetailOpening &opening)> themeDetail;

    static ThemeDetailScreens &shared();
};
