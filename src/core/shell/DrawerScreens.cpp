/*
 * Returns the single process-wide table of drawer screen makers, made on first use.
 */
#include "DrawerScreens.h"

DrawerScreens &DrawerScreens::shared()
{
    static DrawerScreens screens;
    return screens;
}
