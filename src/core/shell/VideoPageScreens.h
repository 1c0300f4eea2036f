#pragma once

#include <QVariantMap>

#include <functional>

class ViewController;

// Makers of the two video pages that screens outside the videos part open from a video's record
// as the server sends it (the "Value" of "6013" or "6213"). Set once at start-up by the videos
// part; while one is unset its opener opens nothing.
struct VideoPageScreens
{
    // An entertainment video's page.
    std::function<ViewController *(const QVariantMap &record)> entertainmentPage;
    // A teaching video's page at the server's teaching video address.
    std::function<ViewController *(const QVariantMap &record)> teachingPage;

    static VideoPageScreens &shared();
};
