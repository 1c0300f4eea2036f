/*
 * Gives a test its own temporary home folder, with the app configuration reset around it.
 */
#include "TestHome.h"

#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestHome::TestHome()
{
    // Reset before AppPaths is pointed at the new folder.
    AppConfig::instance().reset();
    AppPaths::setHome(m_dir.path());
}

TestHome::~TestHome()
{
    AppConfig::instance().reset();
}

QString TestHome::documents() const
{
    return AppPaths::documents();
}

void TestHome::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString full = m_dir.filePath(relativePath);
    // Makes the parent folders of the file first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // When the file can't be opened, nothing is written.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestHome::readFile(const QString &relativePath) const
{
    QFile file(m_dir.filePath(relativePath));
    // Missing or unreadable files give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestHome::exists(const QString &relativePath) const
{
    return QFile::exists(m_dir.filePath(relativePath));
}
