#pragma once

#include <QString>
#include <QStringList>

// The settings screen's cache: what it measures and clears, and nothing else. Only the app's own
// folders under the home folder count: "Documents/Audio", "Documents/currentImages", the
// recorder's working folder, the three single picture files and "Library/Caches". Symbolic links
// are never followed (a link counts as nothing and clearing removes the link alone), a folder that
// is a link or leads out of the home folder is left alone, and the folder the recorder's sample
// clips come from is never touched.
class SettingsCache
{
public:
    // What a clearing must leave: folders in use by work running behind the screens.
    struct Skips
    {
        bool postFolders = false; // "Audio" and "currentImages": a post uploads
        bool recorder = false;    // the recorder's folder: a video chain runs
    };

    // Everything the figure and the clearing act on, read from the current home folder and
    // settings. Make it on the main thread; the rest may run on any thread.
    static SettingsCache current();

    // Megabytes (2^20 bytes), summed as a 32-bit float folder by folder (Audio, Caches,
    // currentImages, the recorder's) and then the single files, so the rounding of the figure
    // the row shows stays the same from run to run. Once the app ends the walk stops where it is
    // and the figure is what it had counted (nobody sees it then).
    float measure() const;
    // Removes what the folders hold (the folders stay) and the single files, except the folders
    // that skips names and the caches that their owners clear (the picture loader's, the web
    // engine's). Removal errors are skipped item by item.
    void clearFiles(const Skips &skips) const;

    // The skips for the work running now (main thread).
    static Skips runningWork();
    // The picture loader's disk cache and the web engine's HTTP cache, each through its owner
    // (cookies stay). Main thread.
    static void clearOwnedCaches();

    QString home;
    QString audio;
    QString caches;
    QString currentImages;
    QString recorder;
    QStringList singleFiles;
    // Inside "caches" but cleared by their owners.
    QStringList ownedCaches;
    // Never measured or removed (the recorder's sample clips).
    QStringList untouchable;

private:
    bool usableFolder(const QString &folder) const;
    double folderBytes(const QString &folder) const;
    void emptyFolder(const QString &folder, const QStringList &keep) const;
    bool isUntouchable(const QString &path) const;
    bool holdsUntouchable(const QString &path) const;
};
