#pragma once

#include <QDir>

// Covers of the entertainment videos (mixed sizes, portrait, landscape and square) and the heads
// of their uploaders, drawn into dir as video-cover-NN.jpg and video-head-N.jpg; the teaching videos'
// covers as teach-cover-NN.jpg.
bool writeVideoCovers(const QDir &dir);
