#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

// Which clip of the store: what it belongs to and that thing's ID. A theme, a theme's media entry
// and a comment are numbered apart, so equal IDs of two kinds are two clips; the kind is part of
// the file name ("Audio/theme-<id>.wav", "Audio/media-<id>.wav", "Audio/comment-<id>.wav").
struct VoiceClip
{
    enum class Kind
    {
        Theme,   // keyed by the theme's ID (the theme lists)
        Media,   // keyed by the media entry's ID (a theme page's header)
        Comment, // keyed by the comment's ID
    };
    Kind kind = Kind::Theme;
    QString id;

    static VoiceClip theme(const QString &id) { return {Kind::Theme, id}; }
    static VoiceClip media(const QString &id) { return {Kind::Media, id}; }
    static VoiceClip comment(const QString &id) { return {Kind::Comment, id}; }
    // Only a plain identifier names a file.
    bool isValid() const;
    // The file name without its extension: "<kind>-<id>".
    QString fileStem() const;
};

// The voice clip store's file operations: folders, making a server clip playable (download into
// "Audio/<kind>-<id>.amr", decode into "Audio/<kind>-<id>.wav", drop the AMR), sizes, and video
// stills.
class MyPathObject
{
public:
    // True when the folder exists or was made (with missing parents); empty text gives false.
    static bool ToDetermineWhetherThePathExists(const QString &folder);
    // True when anything exists at the path; empty text gives false.
    static bool ToDetermineWhetherTheFileExists(const QString &path);
    // Stores a download as the clip's AMR unless a file already is at amrPath (then true, nothing
    // written). False for empty path text, no data, a bad identifier or a failed write.
    static bool ToDetermineWhetherTheFileExists(const QString &amrPath, const QByteArray &data,
                                                const VoiceClip &clip);

    // done(1) when the clip's WAV exists once the play is ready, else done(0). The first play
    // fetches (by the network stack, never waiting on the main thread) and decodes on a worker
    // thread; later plays touch neither network nor converter. A bad identifier or an address other
    // than http(s) fetches, writes and deletes nothing. done runs on the main thread unless context
    // is gone by then.
    static void playAudioMediaUrlAsync(const QString &url, const VoiceClip &clip, QObject *context,
                                       std::function<void(int)> done);
    // documents/Audio/<kind>-<id>.wav and .amr.
    static QString playableClipPath(const VoiceClip &clip);
    static QString downloadedClipPath(const VoiceClip &clip);

    // Removes what no one owns once the app starts: every file of the Audio folder but the
    // store's clips (recordings and AMR forms of posts and comments never sent, part files of
    // writes cut off). Call at start only. Answers how many files went.
    static int removeLeftovers();

    // Bytes, 0 when nothing is there.
    static qint64 fileSizeAtPath(const QString &path);
    // Bytes, -1 when the file is missing.
    static qint64 getFileSize(const QString &path);
    // Megabytes of everything below the folder; 0 when it is missing.
    static float folderSizeAtPath(const QString &folder);

    // The frame at time 0 of a video file, turned as the video says; null when none. done runs
    // later on context's thread, not at all once context is gone.
    static void getImage(const QString &videoPath, QObject *context,
                         std::function<void(const QImage &)> done);
    // Writes documents/Thumbnail/<time>.jpg (quality 0.5) and returns its path, even when the
    // write failed; empty text when the folder cannot be made.
    static QString writeImageData(const QImage &image);
};
