#pragma once

#include <functional>

class ViewController;

// Makers of the screens of earlier parts that only the home tab's tiles open: the hot videos
// (tile 101) and the hot circles (tile 106). Set once at start-up; unset, the tile opens nothing.
struct HomeTileScreens
{
    std::function<ViewController *()> hotVideos;
    std::function<ViewController *()> hotCircles;

    static HomeTileScreens &shared();
};
