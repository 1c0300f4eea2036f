#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>

// An animated GIF89a (looping forever) of the frames, each shown delayCs hundredths of a second.
// Colours are cut to a 5 x 5 x 5 cube.
QByteArray encodeGif(const QList<QImage> &frames, int delayCs);

// The animated circle head circle-head.gif: six frames of 96 x 96, each a plain colour of its own
// behind a white ring, so a still frame and a playing head are told apart by any pixel inside.
bool writeCircleHeads(const QDir &dir);
