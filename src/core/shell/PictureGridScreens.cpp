#include "PictureGridScreens.h"

PictureGridScreens &PictureGridScreens::shared()
{
    static PictureGridScreens screens;
    return screens;
}
