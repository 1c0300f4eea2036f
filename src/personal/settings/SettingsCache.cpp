/*
 * Works out the cache locations from the app's paths and settings, then measures or clears them
 * with plain file-system walks. Every folder must pass usableFolder, which refuses a link, a
 * folder reached through a link from home, or one outside home. Paths under untouchable are
 * skipped everywhere, and emptyFolder recurses into folders that hold them instead of removing
 * them. Deletion goes through removeCacheItem, which never descends into a link. The image
 * loader's and web engine's folders are left to clearOwnedCaches.
 */
#include "SettingsCache.h"

#include "kit/image/PendingPictureStore.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/util/AppLifetime.h"
#include "platform/util/BackgroundWork.h"
#include "platform/web/WebViewFactory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr double kCacheBytesPerMegabyte = 1024.0 * 1024.0;

// Makes the path absolute and lexically normalised without resolving links, so paths built here
// compare as plain strings with iterator paths given the same cleaning.
QString cleanCachePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool cachePathWithin(const QString &path, const QString &folder)
{
    // The appended '/' makes "/a/b" contain "/a/b/c" but not "/a/bc".
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The item's own size: a link is its own entry, not what it points at; a folder's entry counts
// nothing (its contents are listed on their own).
qint64 cacheEntryBytes(const QFileInfo &info)
{
    if (info.isSymLink() || info.isDir())
        return 0;
    // Other kinds of entry, such as sockets or device nodes, also count 0.
    return info.isFile() ? info.size() : 0;
}

// Removes the item; a folder with everything in it, depth first, without following links.
void removeCacheItem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) {
        // For a link this removes only the link, never its target.
        QFile::remove(path);
        return;
    }
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext())
        removeCacheItem(it.next());
    // If some entry could not be removed, rmdir fails, the folder stays and no error is reported.
    QDir().rmdir(path);
}
} // namespace

SettingsCache SettingsCache::current()
{
    SettingsCache cache;
    cache.home = cleanCachePath(AppPaths::home());
    const QString documents = cleanCachePath(AppPaths::documents());
    cache.audio = documents + QStringLiteral("/Audio");
    cache.caches = cleanCachePath(AppPaths::caches());
    cache.currentImages = cleanCachePath(PendingPictureStore::folder());
    cache.recorder = documents + QStringLiteral("/Video");
    for (const char *name : {"/currentImagexx.jpg", "/currentImage.jpg", "/currentImage.png"})
        cache.singleFiles << documents + QLatin1String(name);
    cache.ownedCaches << cleanCachePath(RemoteImageLoader::shared().diskCacheFolder())
                      << cache.caches + QStringLiteral("/WebKit");
    // An empty setting adds nothing; untouchable can then be empty and protect nothing.
    const QString clips = AppConfig::instance().kitKey(QStringLiteral("recorderClips"));
    if (!clips.isEmpty())
        cache.untouchable << cleanCachePath(clips);
    return cache;
}

bool SettingsCache::usableFolder(const QString &folder) const
{
    const QFileInfo info(folder);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return false;
    // A folder reached through a link below the home folder, or outside it, is not ours.
    const QString relative = QDir(home).relativeFilePath(folder);
    const QString realHome = QFileInfo(home).canonicalFilePath();
    // Home itself gives ".", anything outside it gives a path starting with "..", and an
    // unresolvable home gives an empty canonical path; each of these is refused.
    if (realHome.isEmpty() || relative.isEmpty() || relative == QLatin1String(".") ||
        relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return false;
    // With home "/h" and folder "/h/Library/Caches", relative is "Library/Caches", so the
    // canonical path must equal "/h/Library/Caches" exactly; this fails if any component along the
    // way is a link.
    return info.canonicalFilePath() == realHome + QLatin1Char('/') + relative;
}

bool SettingsCache::isUntouchable(const QString &path) const
{
    for (const QString &kept : untouchable)
        if (cachePathWithin(path, kept))
            return true;
    return false;
}

bool SettingsCache::holdsUntouchable(const QString &path) const
{
    for (const QString &kept : untouchable)
        if (cachePathWithin(kept, path))
            return true;
    return false;
}

double SettingsCache::folderBytes(const QString &folder) const
{
    if (!usableFolder(folder) || isUntouchable(folder))
        return 0;
    qint64 total = 0;
    // Without QDirIterator::FollowSymlinks, the walk does not descend into linked folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // A caches folder can hold any number of files: the walk gives up as soon as the app ends.
    while (it.hasNext() && !AppLifetime::isEnding()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!isUntouchable(info.absoluteFilePath()))
            total += cacheEntryBytes(info);
    }
    // For example, 3,145,728 bytes gives 3.0.
    return double(total) / kCacheBytesPerMegabyte;
}

float SettingsCache::measure() const
{
    float size = 0;
    size += float(folderBytes(audio));
    size += float(folderBytes(caches));
    size += float(folderBytes(currentImages));
    size += float(folderBytes(recorder));
    for (const QString &file : singleFiles) {
        const QFileInfo info(file);
        // exists() is false for a dangling link, so isSymLink admits it, but cacheEntryBytes still
        // counts every link as 0.
        if (info.exists() || info.isSymLink())
            size += float(double(cacheEntryBytes(info)) * (1.0 / kCacheBytesPerMegabyte));
    }
    return size;
}

void SettingsCache::emptyFolder(const QString &folder, const QStringList &keep) const
{
    // Lists only the folder's direct entries; anything deeper is reached by removeCacheItem or the
    // recursion below.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        // Cleaned so that it compares equal to the cleaned paths in keep and untouchable.
        const QString item = cleanCachePath(it.next());
        if (keep.contains(item) || isUntouchable(item))
            continue;
        const QFileInfo info(item);
        // A folder that holds something kept is emptied around it instead of removed.
        if (holdsUntouchable(item) && info.isDir() && !info.isSymLink()) {
            emptyFolder(item, keep);
            continue;
        }
        removeCacheItem(item);
    }
}

void SettingsCache::clearFiles(const Skips &skips) const
{
    // Caches is emptied whatever the skips, with its owned subfolders passed as keep.
    if (usableFolder(caches))
        emptyFolder(caches, ownedCaches);
    if (!skips.postFolders && usableFolder(audio))
        emptyFolder(audio, {});
    if (!skips.postFolders && usableFolder(currentImages))
        emptyFolder(currentImages, {});
    // Also skipped when the recorder folder itself lies within an untouchable path, not only when
    // one lies inside it.
    if (!skips.recorder && usableFolder(recorder) && !isUntouchable(recorder))
        emptyFolder(recorder, {});
    for (const QString &file : singleFiles) {
        const QFileInfo info(file);
        // A folder at one of these paths is left in place.
        if (info.isSymLink() || info.isFile())
            QFile::remove(file);
    }
}

SettingsCache::Skips SettingsCache::runningWork()
{
    Skips skips;
    // A comment's pictures borrow the pending folder just as a post does.
    skips.postFolders = BackgroundWork::isRunning(BackgroundWork::Kind::PostUpload) ||
                        PendingPictureStore::shared().holder() != nullptr;
    skips.recorder = BackgroundWork::isRunning(BackgroundWork::Kind::VideoChain);
    return skips;
}

void SettingsCache::clearOwnedCaches()
{
    // Each owner clears its own store; clearFiles leaves these folders alone through ownedCaches.
    RemoteImageLoader::shared().clearDisk();
    WebViewFactory::emptyHttpCache();
}
