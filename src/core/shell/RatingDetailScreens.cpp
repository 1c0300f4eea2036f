/*
 * Gives the one process-wide RatingDetailScreens, made on first use.
 */
#include "RatingDetailScreens.h"

RatingDetailScreens &RatingDetailScreens::shared()
{
    static RatingDetailScreens screens;
    return screens;
}
