#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The one owner of the pending picture files ("/currentImages/currentImage<i>.jpg" in the documents
// folder) that uploads read by index. Several senders use the same names (a post, a comment, the
// cache clearing), so the folder is lent to one at a time: borrow() grants it at once when free,
// else when the holder gives it back (or is destroyed); waiting borrowers are served in order.
class PendingPictureStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int jpegQuality = 50;

    static PendingPictureStore &shared();
    // documents + "/currentImages/"
    static QString folder();
    // The path of index, whether or not the file exists.
    static QString pathFor(int index);

    // Lends the folder to borrower: granted runs on the main thread once it is borrower's turn.
    void borrow(QObject *borrower, std::function<void()> granted);
    // Ends borrower's turn (or its wait); the next waiting borrower is served.
    void giveBack(QObject *borrower);
    QObject *holder() const { return m_holder; }
    int waitingCount() const { return int(m_waiting.size()); }

    // Encodes picture as JPEG of quality 0.5 into folder + name (folder made when missing), not
    // atomically; answers whether it was written.
    static bool write(const QImage &picture, const QString &name);
    // Writes pictures as indexes 0.. off the main thread; done(written) runs on the main thread
    // unless context is gone.
    void writeAll(const QList<QImage> &pictures, QObject *context, std::function<void(int written)> done);
    // Deletes the files of indexes 0 to count - 1 where they exist.
    static void remove(int count);
    // Empties the folder of files no post or comment owns: all of them at start, as no sender
    // outlives a run; nothing while the folder is lent. Answers how many files went.
    int removeLeftovers();

private:
    void serveNext();

    struct Waiting
    {
        QPointer<QObject> borrower;
        std::function<void()> granted;
    };
    QPointer<QObject> m_holder;
    QMetaObject::Connection m_holderGone;
    QList<Waiting> m_waiting;
};
