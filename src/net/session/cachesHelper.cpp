#include "cachesHelper.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
}

qint64 cachesHelper::fileSizeAtPath(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

double cachesHelper::folderSizeAtPath(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return 0.0;
    qint64 total = 0;
    // Links are counted as found but never followed, so a link to a parent cannot loop.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += fileSizeAtPath(it.next());
    return static_cast<double>(total) / kBytesPerMegabyte;
}
