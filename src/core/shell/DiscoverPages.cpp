/*
 * Returns the single process-wide table of discover page makers, made on first use.
 */
#include "DiscoverPages.h"

DiscoverPages &DiscoverPages::shared()
{
    static DiscoverPages pages;
    return pages;
}
