#pragma once

#include <functional>

class ViewController;

// Makers of the theme-list screens that other subsystems open, set at start-up by the themes
// subsystem; unset, they open nothing.
struct ThemeListScreens
{
    // "热门主题": the hot themes, pushed.
    std::function<ViewController *()> hotThemes;

    static ThemeListScreens &shared();
};
