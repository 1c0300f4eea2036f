/*
 * Holds one process-wide HomeTileScreens, built on the first call to shared().
 */
#include "HomeTileScreens.h"

HomeTileScreens &HomeTileScreens::shared()
{
    static HomeTileScreens screens;
    return screens;
}
