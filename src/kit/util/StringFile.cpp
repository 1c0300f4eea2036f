/*
 * Hands out the app's documents and caches folders and builds sub-folders inside them.
 */
#include "StringFile.h"

#include "platform/services/AppPaths.h"

#include <QDir>
#include <QFileInfo>

QString StringFile::documentFolder()
{
    return AppPaths::documents();
}

QString StringFile::cachesFolder()
{
    return AppPaths::caches();
}

QString StringFile::createSubFolder(const QString &folder, const QString &name)
{
    const QString path = QStringLiteral("%1/%2").arg(folder, name);
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return path;
}
