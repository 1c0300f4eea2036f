#pragma once

#include <QHash>
#include <QString>

// Counts the opens of the files in one folder, as the kernel reports them (inotify): how many
// times code under test read or wrote a file, whatever library it went through.
class FileOpenCounter
{
public:
    explicit FileOpenCounter(const QString &folder);
    ~FileOpenCounter();
    FileOpenCounter(const FileOpenCounter &) = delete;
    FileOpenCounter &operator=(const FileOpenCounter &) = delete;

    bool isWatching() const { return m_watch >= 0; }
    // Opens of the file with that name since the counter was made or last reset.
    int opens(const QString &name);
    void reset();

private:
    void drain();

    int m_fd = -1;
    int m_watch = -1;
    QHash<QString, int> m_opens;
};
