/*
 * Reads and writes property-list files through HomeFiles, choosing XML or binary encoding, with an
 * optional process-wide read cache. While any ReadOnceScope is alive, read() keeps each file's
 * decoded root under its cleaned absolute path, so later reads of that path skip the disk. The
 * last scope to end clears the cache. write() and remove() drop the path's entry before touching
 * the disk, so a cached value never outlives a change made through this class. One mutex guards
 * the scope count and the map together.
 */
#include "PlistIO.h"

#include "HomeFiles.h"
#include "PlistBinary.h"
#include "PlistXml.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {
// What the open read-once scopes remember, by absolute path (an invalid QVariant for a file
// that could not be read).
struct ReadCache
{
    QMutex mutex;
    // Number of live ReadOnceScope objects; files is filled only while this is above zero.
    int scopes = 0;
    QHash<QString, QVariant> files;
};

ReadCache &readCache()
{
    static ReadCache cache;
    return cache;
}

QString cacheKey(const QString &path)
{
    // Relative spellings and ones with "." or ".." segments map to one entry; links are not
    // resolved, so paths through different links stay separate entries.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void forget(const QString &path)
{
    ReadCache &cache = readCache();
    const QMutexLocker lock(&cache.mutex);
    // With no scope open nothing is remembered, so there is nothing to drop.
    if (cache.scopes > 0)
        cache.files.remove(cacheKey(path));
}

QVariant readFromDisk(const QString &path)
{
    const std::optional<QByteArray> bytes = HomeFiles::readRegularFile(path, PlistIO::maxFileBytes);
    // A file that could not be read and a malformed one both become an invalid QVariant, which
    // read() caches like any other result.
    return bytes ? PlistIO::fromData(*bytes) : QVariant();
}
} // namespace

PlistIO::ReadOnceScope::ReadOnceScope()
{
    ReadCache &cache = readCache();
    const QMutexLocker lock(&cache.mutex);
    ++cache.scopes;
}

PlistIO::ReadOnceScope::~ReadOnceScope()
{
    ReadCache &cache = readCache();
    const QMutexLocker lock(&cache.mutex);
    // Nested scopes share one cache, and only the last to close empties it.
    if (--cache.scopes == 0)
        cache.files.clear();
}

QByteArray PlistIO::toXml(const QVariant &root)
{
    return PlistXml::write(root).value_or(QByteArray());
}

QByteArray PlistIO::toData(const QVariant &root)
{
    // XML is tried first; binary is used only when the XML writer refuses root, for example a
    // string holding U+0000.
    if (std::optional<QByteArray> xml = PlistXml::write(root))
        return *xml;
    return PlistBinary::write(root).value_or(QByteArray());
}

QVariant PlistIO::fromData(const QByteArray &data)
{
    const std::optional<QVariant> root =
        PlistBinary::isBinary(data) ? PlistBinary::parse(data) : PlistXml::parse(data);
    return root.value_or(QVariant());
}

QVariant PlistIO::read(const QString &path)
{
    ReadCache &cache = readCache();
    QMutexLocker lock(&cache.mutex);
    if (cache.scopes == 0) {
        // Without a scope nothing is shared, so the lock is released before the disk read and such
        // reads do not wait on each other.
        lock.unlock();
        return readFromDisk(path);
    }
    const QString key = cacheKey(path);
    if (const auto known = cache.files.constFind(key); known != cache.files.cend())
        return *known;
    // The lock is still held here, so a second thread asking for the same path waits and then
    // finds the entry instead of reading the file again.
    const QVariant root = readFromDisk(path);
    cache.files.insert(key, root);
    return root;
}

QVariantMap PlistIO::readDictionary(const QString &path)
{
    return read(path).toMap();
}

bool PlistIO::write(const QString &path, const QVariant &root, bool ownerOnly)
{
    const QByteArray bytes = toData(root);
    // Dropped before the checks below, so even a refused write sends the next read to the disk.
    forget(path);
    if (bytes.isEmpty() || bytes.size() > maxFileBytes)
        return false;
    return HomeFiles::writeAtomically(path, bytes, ownerOnly);
}

bool PlistIO::remove(const QString &path)
{
    forget(path);
    return HomeFiles::remove(path);
}
