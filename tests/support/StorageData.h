#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// The bytes of a damaged or hostile stored file kept in tests/data/storage (empty when missing).
inline QByteArray storageData(const QString &name)
{
    QFile file(qEnvironmentVariable("TAMOR_SOURCE_DIR") + QStringLiteral("/tests/data/storage/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits of the entry at path itself (0600, 0700 ...); -1 when there is none.
inline int permissionBits(const QString &path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}
