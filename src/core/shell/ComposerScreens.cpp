/*
 * Returns the single process-wide table of composer screen makers, made on first use.
 */
#include "ComposerScreens.h"

ComposerScreens &ComposerScreens::shared()
{
    static ComposerScreens screens;
    return screens;
}
