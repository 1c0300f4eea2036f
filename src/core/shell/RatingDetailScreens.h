#pragma once

#include <QString>

#include <functional>

class PublicController;

// How a list opens the page of a public-rating theme: the theme, whether the score input shows at
// once (the row's "评分" action), and what to run after the theme was deleted there.
struct RatingDetailOpening
{
    QString themeID;
    bool isRespons = false;
    std::function<void()> deleteDataUpate;
};

// The maker of the public-rating detail page, set at start-up by the themes subsystem, for the
// lists of other subsystems; unset, they open nothing.
struct RatingDetailScreens
{
    std::function<PublicController *(const RatingDetailOpening &opening)> ratingDetail;

    static RatingDetailScreens &shared();
};
