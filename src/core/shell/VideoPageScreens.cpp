/*
 * Gives the one process-wide VideoPageScreens, made on first call.
 */
#include "VideoPageScreens.h"

VideoPageScreens &VideoPageScreens::shared()
{
    static VideoPageScreens screens;
    return screens;
}
