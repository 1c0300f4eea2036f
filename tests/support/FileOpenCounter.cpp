/*
 * Counts file opens in one folder through a nonblocking inotify descriptor. opens() and reset()
 * first drain all queued events into per-name counts. If init fails, the counter never drains and
 * every count stays 0.
 */
#include "FileOpenCounter.h"

#include <QFile>

#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

FileOpenCounter::FileOpenCounter(const QString &folder)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Closes are watched too: the kernel merges identical events in a row, so two opens with
    // nothing between them would count as one.
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
}

FileOpenCounter::~FileOpenCounter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileOpenCounter::opens(const QString &name)
{
    drain();
    return m_opens.value(name);
}

void FileOpenCounter::reset()
{
    drain();
    m_opens.clear();
}

void FileOpenCounter::drain()
{
    if (m_fd < 0)
        return;
    // The buffer holds 64 events with maximal names, aligned so the casts below are valid.
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        // On an empty queue, the nonblocking read fails with EAGAIN, which ends the drain.
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Close events and events on the folder itself (len 0) are read but not counted.
            if ((event->mask & IN_OPEN) && event->len > 0)
                ++m_opens[QFile::decodeName(event->name)];
            // Each record is a header followed by len name bytes, padding included.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}
