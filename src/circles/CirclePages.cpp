/*
 * Returns the one process-wide CirclePages, created on first call.
 */
#include "CirclePages.h"

CirclePages &CirclePages::shared()
{
    static CirclePages pages;
    return pages;
}
