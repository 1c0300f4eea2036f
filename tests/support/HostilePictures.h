#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>

// Picture files a server might send that are cheap to send and dear to show: a few bytes that
// declare a huge canvas, a large picture that compresses to little, movies that take long to
// decode. Each is made here, byte by byte.
namespace HostilePictures {

struct File
{
    const char *name; // a file name with its extension
    QByteArray bytes;
    bool hasStill; // a bounded loader still shows a picture for it (else the placeholder)
};

// A GIF of 29 bytes whose screen and only frame declare 65535 x 65535.
QByteArray hugeCanvasGif();
// A 5000 x 5000 RGB PNG of coloured bands, about 150 KB.
QByteArray largePng();
// A GIF of 29 bytes: a 5600 x 5600 screen and a 1 x 1 frame (a reader reports 1 x 1, the
// decoder fills the whole screen).
QByteArray wideScreenGif();
// A GIF of 26 bytes: one 5600 x 5600 frame whose data ends at once.
QByteArray fullFrameGif();
// A GIF of about 2.8 KB: side x side, black, 120 frames, each restoring the previous canvas.
QByteArray manyFramesGif(int side);
// An ordinary picture: size, a colour with a white ring, PNG.
QByteArray normalPng(QSize size, const QColor &colour);

// Every hostile file above, as the tables of the tests go through them (the movie a little beyond
// the canvas a list head may play).
QList<File> all();

} // namespace HostilePictures
