#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The phone's photo album on this platform: a folder under the home folder ("Media/PhotoAlbum")
// where saved pictures land as numbered JPEG files.
class PhotoAlbum
{
public:
    static QString folder();
    // Saves the picture as the next "IMG_0001.JPG"; done(ok) runs on the main thread on a later
    // turn of the event loop (not at all when context is gone by then). Fails for a null picture
    // or when the album cannot be written (no folder, no space).
    static void save(const QImage &picture, QObject *context, std::function<void(bool ok)> done);
    // Copies a video into the album as the next "VID_0001.MP4"; done gets the album file, empty when
    // it could not be read or written. Runs like save.
    static void saveVideo(const QString &videoPath, QObject *context,
                          std::function<void(const QString &saved)> done);
    // The album's pictures, oldest first.
    static QStringList savedFiles();
    // The album's videos, oldest first.
    static QStringList savedVideos();
};
