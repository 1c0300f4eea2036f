#pragma once

#include <QDir>

// The home tab's pictures: six carousel adverts (home-advert-1.jpg … 6, 750 × 424, a scene and a
// Chinese headline each) and the three tile pictures of hot videos, hot circles and activities
// (home-tile-video.jpg, home-tile-circle.jpg, home-tile-activity.jpg).
bool writeHomePictures(const QDir &dir);
