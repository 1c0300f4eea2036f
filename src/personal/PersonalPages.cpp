/*
 * Holds one shared set of screen makers, created on first use.
 */
#include "PersonalPages.h"

PersonalPages &PersonalPages::shared()
{
    static PersonalPages pages;
    return pages;
}
