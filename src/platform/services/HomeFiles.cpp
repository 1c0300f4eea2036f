#include "HomeFiles.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool entryExists(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(encoded(path).constData(), &st) == 0;
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Creates each missing folder on the way to path, owner-only; true when path is a folder then.
bool makeFolders(const QString &path)
{
    const QString clean = cleanAbsolute(path);
    QString prefix;
    for (const QString &part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix += QLatin1Char('/') + part;
        if (entryExists(prefix))
            continue;
        if (::mkdir(encoded(prefix).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st
    {
    };
    return ::stat(encoded(clean).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString canonicalHome()
{
    const QString home = AppPaths::home();
    if (!makeFolders(home))
        return {};
    return QFileInfo(home).canonicalFilePath();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A new, empty file beside the target that nobody else can have opened; -1 on failure.
int createTemporary(const QString &folder, const QString &name, bool ownerOnly, QString *temporary)
{
    const mode_t mode = ownerOnly ? 0600 : 0666; // the umask still applies to the latter
    for (int attempt = 0; attempt < 64; ++attempt) {
        *temporary = QStringLiteral("%1/.%2.%3")
                         .arg(folder, name, QString::number(QRandomGenerator::global()->generate64(), 36));
        const int fd = ::open(encoded(*temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace

std::optional<QByteArray> HomeFiles::readRegularFile(const QString &path, qint64 maxBytes)
{
    // Non-blocking, so a FIFO opens at once instead of waiting for a writer; it is refused below.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        // The file may grow while it is read: never take more than the limit.
        QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qint64 total = 0;
        bool failed = false;
        for (;;) {
            if (total == bytes.size()) {
                if (total > maxBytes)
                    break;
                bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, total * 2 + 4096)));
            }
            const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            total += got;
        }
        if (!failed && total <= maxBytes) {
            bytes.truncate(qsizetype(total));
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

bool HomeFiles::writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    const QFileInfo info(cleanAbsolute(path));
    const QString name = info.fileName();
    if (name.isEmpty() || !makeFolder(info.absolutePath()))
        return false;
    // Write into the folder as resolved and checked, so the file lands where it was checked.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    QString temporary;
    const int fd = createTemporary(folder, name, ownerOnly, &temporary);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    // rename() replaces whatever entry has the name, a link included, and fails on a folder.
    ok = ok &&
         ::rename(encoded(temporary).constData(), encoded(folder + QLatin1Char('/') + name).constData()) == 0;
    if (!ok)
        ::unlink(encoded(temporary).constData());
    return ok;
}

bool HomeFiles::remove(const QString &path)
{
    const QFileInfo info(cleanAbsolute(path));
    if (info.fileName().isEmpty() || !isFolderInsideHome(info.absolutePath()))
        return false;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    return ::unlink(encoded(folder + QLatin1Char('/') + info.fileName()).constData()) == 0;
}

bool HomeFiles::makeFolder(const QString &folder)
{
    if (!isFolderInsideHome(folder) || !makeFolders(folder))
        return false;
    // One made by an earlier version may be open to others; a link is left as it is.
    struct stat st
    {
    };
    const QByteArray name = encoded(cleanAbsolute(folder));
    if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
        ::chmod(name.constData(), 0700);
    return true;
}

bool HomeFiles::isFolderInsideHome(const QString &folder)
{
    const QString home = canonicalHome();
    if (home.isEmpty())
        return false;
    // The part that exists decides: what is missing would be created as plain folders inside it.
    QString existing = cleanAbsolute(folder);
    while (!entryExists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return false;
        existing = parent;
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath(); // empty for a dangling link
    return !resolved.isEmpty() && (resolved == home || resolved.startsWith(home + QLatin1Char('/')));
}
