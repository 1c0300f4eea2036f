/*
 * Holds the one process-wide set of page makers and opens a collection video's page through it.
 */
#include "TeachingVideoScreens.h"

TeachingVideoScreens &TeachingVideoScreens::shared()
{
    static TeachingVideoScreens screens;
    return screens;
}

ViewController *TeachingVideoScreens::pageFor(const InstructionalCollectionModel &video)
{
    const auto &maker = shared().collectionPage;
    return maker ? maker(video) : nullptr;
}
