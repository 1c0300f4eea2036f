#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class ViewController;

// Makers of the screens of other parts of the app that the personal pages open, set once at
// start-up. An unset maker opens nothing.
struct PersonalPages
{
    // A user's circle themes, questions and ratings.
    std::function<ViewController *(const QString &userId)> userCircles;
    // The signed-in user's own album, with upload and delete.
    std::function<ViewController *()> ownAlbum;
    // Another user's album, read only.
    std::function<ViewController *(const QString &userId)> userAlbum;
    // One entertainment video's page, from the video's record as the server sends it.
    std::function<ViewController *(const QVariantMap &record)> entertainmentVideo;

    // The signed-in user's favourites.
    std::function<ViewController *()> favourites;
    // The signed-in user's videos, the circles they created, and their account's safety screen.
    std::function<ViewController *()> ownVideos;
    std::function<ViewController *()> createdCircles;
    std::function<ViewController *()> accountSafety;

    static PersonalPages &shared();
};
