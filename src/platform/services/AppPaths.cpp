/*
 * Derives all the app's folders from one home: the folder given to setHome, else the platform's
 * writable app-data location. Each folder is built by appending to home() on every call, so
 * changing the home moves them all. ensureFolders creates them through HomeFiles.
 */
#include "AppPaths.h"

#include "HomeFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// A function-local static, so the override exists on first use; empty means no override.
QString &homeOverride()
{
    static QString dir;
    return dir;
}
} // namespace

void AppPaths::setHome(const QString &dir)
{
    // Stored as an absolute path, so a later change of working folder does not move the home. The
    // folders are created at once.
    homeOverride() = QDir(dir).absolutePath();
    ensureFolders();
}

QString AppPaths::home()
{
    if (!homeOverride().isEmpty())
        return homeOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::documents()
{
    return home() + QStringLiteral("/Documents");
}
QString AppPaths::library()
{
    return home() + QStringLiteral("/Library");
}
QString AppPaths::caches()
{
    return library() + QStringLiteral("/Caches");
}
QString AppPaths::preferences()
{
    return library() + QStringLiteral("/Preferences");
}
QString AppPaths::tmp()
{
    return home() + QStringLiteral("/tmp");
}

QString AppPaths::documentFile(const QString &name)
{
    QString rest = name;
    // Strips every leading slash, so "//a.txt" and "a.txt" both give documents() + "/a.txt".
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return documents() + QLatin1Char('/') + rest;
}

void AppPaths::ensureFolders()
{
    // They hold the session and the user defaults: the owner's alone.
    for (const QString &dir : {documents(), library(), caches(), preferences(), tmp()})
        HomeFiles::makeFolder(dir);
}
