#pragma once

#include <QObject>
#include <QStringList>

// Every call into an outside kit's stand-in leaves one line here ("push.start id=…"), so tests and
// the demo can see what the app asked of the kits. Secrets are masked before they are recorded.
class KitCallLog : public QObject
{
    Q_OBJECT
public:
    static KitCallLog &shared();

    void record(const QString &line);
    QStringList lines() const { return m_lines; }
    // Lines that start with prefix, in order ("push." gives every push-kit call).
    QStringList linesStartingWith(const QString &prefix) const;
    void clear() { m_lines.clear(); }

    // Keeps the first two characters and masks the rest, so a key is recognisable but not readable.
    static QString mask(const QString &secret);

Q_SIGNALS:
    void recorded(const QString &line);

private:
    QStringList m_lines;
};
