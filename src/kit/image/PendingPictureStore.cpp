/*
 * Lends the pending picture folder to one borrower at a time and writes, lists and deletes the
 * JPEG files in it. borrow queues a borrower; serveNext hands the folder to the first one still
 * alive and watches it for destruction; giveBack or that destruction passes the folder on. Writing
 * many pictures runs on a worker thread, and the count is reported back on the main thread.
 */
#include "PendingPictureStore.h"

#include "platform/services/AppPaths.h"
#include "platform/services/HomeFiles.h"
#include "platform/ui/Delay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

PendingPictureStore &PendingPictureStore::shared()
{
    // There is one store for the process, created on first use.
    static PendingPictureStore store;
    return store;
}

QString PendingPictureStore::folder()
{
    return AppPaths::documents() + QStringLiteral("/currentImages/");
}

QString PendingPictureStore::pathFor(int index)
{
    return folder() + QStringLiteral("currentImage%1.jpg").arg(index);
}

void PendingPictureStore::borrow(QObject *borrower, std::function<void()> granted)
{
    m_waiting.append({borrower, std::move(granted)});
    if (!m_holder)
        serveNext();
}

void PendingPictureStore::giveBack(QObject *borrower)
{
    // Every queued entry of this borrower is removed, so borrowing twice and giving back once
    // leaves no wait behind.
    m_waiting.removeIf([borrower](const Waiting &w) { return w.borrower == borrower; });
    if (m_holder == borrower) {
        // The destruction watch is dropped first, so the borrower's later destruction cannot serve
        // the queue a second time.
        disconnect(m_holderGone);
        m_holder = nullptr;
        serveNext();
    }
}

void PendingPictureStore::serveNext()
{
    while (!m_waiting.isEmpty()) {
        Waiting next = m_waiting.takeFirst();
        if (!next.borrower)
            continue; // gone while waiting
        m_holder = next.borrower;
        QObject *holder = next.borrower;
        m_holderGone = connect(holder, &QObject::destroyed, this, [this, holder] {
            // The QPointer may already read null when destroyed arrives, so both null and this
            // holder count; a newer holder is left alone.
            if (m_holder == nullptr || m_holder == holder) {
                m_holder = nullptr;
                serveNext();
            }
        });
        // Granted on a later turn, so a borrower never runs inside another's giveBack().
        Delay::after(0, holder, std::move(next.granted));
        return;
    }
}

bool PendingPictureStore::write(const QImage &picture, const QString &name)
{
    // Only a plain file name: nothing lands outside the folder.
    if (picture.isNull() || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char('.')) || !HomeFiles::makeFolder(folder()))
        return false;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded into memory first, so a failed encode leaves any existing file
    // untouched.
    if (!picture.save(&buffer, "JPG", jpegQuality))
        return false;
    QFile file(folder() + name);
    // This answers true only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(jpeg) == jpeg.size();
}

void PendingPictureStore::writeAll(const QList<QImage> &pictures, QObject *context,
                                   std::function<void(int)> done)
{
    auto *watcher = new QFutureWatcher<int>(this);
    QPointer<QObject> guard(context);
    connect(watcher, &QFutureWatcher<int>::finished, this, [watcher, guard, done] {
        const int written = watcher->result();
        watcher->deleteLater();
        if (guard && done)
            done(written);
    });
    // The list is copied into the task, and only the static write runs there, touching no member
    // of the store; a null picture still uses up its index.
    watcher->setFuture(QtConcurrent::run([pictures] {
        int written = 0;
        for (int i = 0; i < pictures.size(); ++i)
            written += write(pictures.at(i), QStringLiteral("currentImage%1.jpg").arg(i)) ? 1 : 0;
        return written;
    }));
}

int PendingPictureStore::removeLeftovers()
{
    if (m_holder)
        return 0;
    int removed = 0;
    const QDir pending(folder());
    // Hidden and system files are deleted too; subfolders are not entered.
    for (const QString &name : pending.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFile::remove(pending.filePath(name)))
            ++removed;
    }
    return removed;
}

void PendingPictureStore::remove(int count)
{
    for (int i = 0; i < count; ++i) {
        if (QFile::exists(pathFor(i)))
            QFile::remove(pathFor(i));
    }
}
