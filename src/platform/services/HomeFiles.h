#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files under the application's home folder, read and written so that nothing found there can
// hang, exhaust or escape the app. Only regular files are read, and only up to a limit, so a
// FIFO, a device or a huge file reads as missing. A write goes to a new file beside the target
// that is then renamed over it: a symbolic link in the target's place is replaced, never followed.
// Nothing outside the home folder is written, created or deleted.
class HomeFiles
{
public:
    // The bytes of the regular file at path, when it holds at most maxBytes; nothing when it is
    // missing, not a regular file (links are followed to what they name), bigger or unreadable.
    static std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

    // Replaces the entry at path with a regular file holding bytes, atomically: readers see the
    // old content or the new, whole. Missing folders are created (owner-only). ownerOnly files
    // are readable and writable by their owner alone (0600). Refused (false) when the folder lies
    // outside the home once links are resolved, or path names a folder.
    static bool writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly);

    // Deletes the entry at path itself (a link, never what it names), when its folder lies inside
    // the home. True when something was deleted.
    static bool remove(const QString &path);

    // Creates folder and its missing parents, each owner-only (0700), and makes an existing folder
    // of ours owner-only too. Refused (false) when the folder would lie outside the home once
    // links are resolved.
    static bool makeFolder(const QString &folder);

    // True when folder (existing or not) lies inside the home folder, or is it, once the links
    // on its existing part are resolved.
    static bool isFolderInsideHome(const QString &folder);
};
