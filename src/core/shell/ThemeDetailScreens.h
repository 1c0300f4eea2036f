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

// The makers of the theme detail pages, set at start-up by the themes subsystem, for the lists of
// other subsystems; unset, they open nothing.
struct ThemeDetailScreens
{
    std::function<PublicController *(const ThemeDetailOpening &opening)> themeDetail;
    // The public-rating page: "isRespons" shows its rating input at once.
    std::function<PublicController *(const ThemeDetailOpening &opening)> ratingDetail;

    static ThemeDetailScreens &shared();
};
