/*
 * Returns the single process-wide table of home entry screen makers, made on first use.
 */
#include "HomeEntryScreens.h"

HomeEntryScreens &HomeEntryScreens::shared()
{
    static HomeEntryScreens screens;
    return screens;
}
