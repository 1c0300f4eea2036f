#pragma once

#include <QFile>
#include <QString>

// A file written whole or not at all: the bytes go to a part file beside the target
// ("<target>.<n>.part") and the part is renamed over the target once complete. A process killed
// while writing leaves a part file, never a partial file under the target's name; part files
// are swept at the next start (isPartFile).
class PartFile
{
public:
    explicit PartFile(const QString &target = QString());
    // Drops the part unless it was committed.
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    QString target() const { return m_target; }
    // Sets the target; only before open().
    void setTarget(const QString &target);
    // Creates (or empties) the part file for writing; false when it cannot be.
    bool open();
    bool isOpen() const { return m_file.isOpen(); }
    // The open part, to write to and seek in.
    QFile &file() { return m_file; }
    // Flushes, closes and renames the part over the target; false (and no part left) when
    // any step fails.
    bool commit();
    // Closes and removes the part; the target is left as it was.
    void discard();

    // Whether a file name is one of ours' part files.
    static bool isPartFile(const QString &fileName);

private:
    QString m_target;
    QFile m_file;
};
