#include "PartFile.h"

#include <QAtomicInteger>

#include <cstdio>

namespace {
QString partPathFor(const QString &target)
{
    // Numbered: two writers of one target (two decodes of one clip) never share a part.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("%1.%2.part").arg(target).arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

PartFile::PartFile(const QString &target) : m_target(target) {}

PartFile::~PartFile()
{
    discard();
}

void PartFile::setTarget(const QString &target)
{
    if (!m_file.isOpen())
        m_target = target;
}

bool PartFile::open()
{
    if (m_file.isOpen())
        return true;
    if (m_target.isEmpty())
        return false;
    m_file.setFileName(partPathFor(m_target));
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool PartFile::commit()
{
    if (!m_file.isOpen())
        return false;
    const bool flushed = m_file.flush() && m_file.error() == QFileDevice::NoError;
    m_file.close();
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (!flushed || std::rename(QFile::encodeName(m_file.fileName()).constData(),
                                QFile::encodeName(m_target).constData()) != 0) {
        QFile::remove(m_file.fileName());
        return false;
    }
    return true;
}

void PartFile::discard()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
}

bool PartFile::isPartFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".part"));
}
