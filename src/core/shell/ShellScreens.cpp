/*
 * Holds the single shared set of screen makers and turns an unset maker into a plain
 * TabRootController.
 */
#include "ShellScreens.h"

#include "TabRootController.h"

ShellScreens &ShellScreens::shared()
{
    static ShellScreens screens;
    return screens;
}

ViewController *ShellScreens::makeTabRoot(const std::function<ViewController *()> &maker)
{
    return maker ? maker() : new TabRootController;
}
