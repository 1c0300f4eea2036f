#pragma once

#include <QVariantMap>

#include <functional>

class ViewController;

// The maker of the entertainment video page for screens that come before the personal centre and
// know a video's record as the server sends it (the "Value" of "6013"). Set once at start-up; while
// it is unset its opener opens nothing. (Teaching videos open through TeachingVideoScreens.)
struct VideoPageScreens
{
    // An entertainment video's page.
    std::function<ViewController *(const QVariantMap &record)> entertainmentPage;

    static VideoPageScreens &shared();
};
