#pragma once

#include "InstructionalCollectionModel.h"
#include "KVideoModel.h"

#include <QUrl>

#include <functional>

class ViewController;

// The screen a tapped teaching video opens, set once at start-up by the part of the application
// that builds the video's page.
struct TeachingVideoScreens
{
    std::function<ViewController *(const InstructionalCollectionModel &video)> collectionPage;
    // A teaching video found by the search, at the page address sdURL (the page adds its query).
    std::function<ViewController *(const KVideoModel &video, const QUrl &sdURL)> videoModelPage;

    static TeachingVideoScreens &shared();
    // The page for a video: the maker's (nullptr while it is unset).
    static ViewController *pageFor(const InstructionalCollectionModel &video);
};
