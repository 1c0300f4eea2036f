#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

// The voice clip store's file operations: folders, making a server clip playable (download into
// "Audio/<id>.amr", decode into "Audio/<id>.wav", drop the AMR), sizes, and video stills.
class MyPathObject
{
public:
    // True when the folder exists or was made (with missing parents); empty text gives false.
    static bool ToDetermineWhetherThePathExists(const QString &folder);
    // True when anything exists at the path; empty text gives false.
    static bool ToDetermineWhetherTheFileExists(const QString &path);
    // Stores a download as "Audio/<themeId>.amr" unless a file already is at amrPath (then true,
    // nothing written). False for empty path text, no data, a bad identifier or a failed write.
    static bool ToDetermineWhetherTheFileExists(const QString &amrPath, const QByteArray &data,
                                                const QString &themeId);

    // 1 when documents/Audio/<themeId>.wav exists on return, else 0. The first play fetches and
    // decodes on the calling thread; later plays touch neither network nor converter. A bad
    // identifier or an address other than http(s) fetches, writes and deletes nothing.
    static int playAudioMediaUrl(const QString &url, const QString &themeId);
    // The same rule without blocking: fetched by the network stack, written and decoded on a
    // worker thread; done(1 or 0) runs on the main thread unless context is gone by then.
    static void playAudioMediaUrlAsync(const QString &url, const QString &themeId, QObject *context,
                                       std::function<void(int)> done);
    // documents/Audio/<themeId>.wav and .amr.
    static QString playableClipPath(const QString &themeId);
    static QString downloadedClipPath(const QString &themeId);

    // Bytes, 0 when nothing is there.
    static qint64 fileSizeAtPath(const QString &path);
    // Bytes, -1 when the file is missing.
    static qint64 getFileSize(const QString &path);
    // Megabytes of everything below the folder; 0 when it is missing.
    static float folderSizeAtPath(const QString &folder);

    // The frame at time 0 of a video file, turned as the video says; null when none.
    static QImage getImage(const QString &videoPath);
    // Writes documents/Thumbnail/<time>.jpg (quality 0.5) and returns its path, even when the
    // write failed; empty text when the folder cannot be made.
    static QString writeImageData(const QImage &image);
};
