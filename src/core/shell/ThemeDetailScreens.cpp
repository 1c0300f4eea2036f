#include "ThemeDetailScreens.h"

ThemeDetailScreens &ThemeDetailScreens::shared()
{
    static ThemeDetailScreens screens;
    return screens;
}
