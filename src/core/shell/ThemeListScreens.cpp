/*
 * Gives the one process-wide ThemeListScreens, made on first call.
 */
#include "ThemeListScreens.h"

ThemeListScreens &ThemeListScreens::shared()
{
    static ThemeListScreens screens;
    return screens;
}
