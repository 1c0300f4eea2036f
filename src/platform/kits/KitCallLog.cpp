/*
 * Keeps the shared, in-memory list of kit-call lines and signals each line as it is added.
 */
#include "KitCallLog.h"

KitCallLog &KitCallLog::shared()
{
    // Made on first use and kept until the process ends.
    static KitCallLog log;
    return log;
}

void KitCallLog::record(const QString &line)
{
    m_lines << line;
    Q_EMIT recorded(line);
}

QStringList KitCallLog::linesStartingWith(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix))
            out << line;
    }
    return out;
}

QString KitCallLog::mask(const QString &secret)
{
    // Two characters or fewer are masked whole: "ab" becomes "**".
    if (secret.size() <= 2)
        return QString(secret.size(), QLatin1Char('*'));
    return secret.left(2) + QString(secret.size() - 2, QLatin1Char('*'));
}
