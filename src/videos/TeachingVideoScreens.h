#pragma once

#include "InstructionalCollectionModel.h"

#include <functional>

class ViewController;

// The screen a tapped teaching video opens, set once at start-up by the part of the application
// that builds the video's page. Unset, a titled stand-in page opens, so the lists stay usable.
struct TeachingVideoScreens
{
    std::function<ViewController *(const InstructionalCollectionModel &video)> collectionPage;

    static TeachingVideoScreens &shared();
    // The page for a video: the maker's, or the stand-in.
    static ViewController *pageFor(const InstructionalCollectionModel &video);
};
