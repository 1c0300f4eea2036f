/*
 * Checks the shared picture store, a single folder lent to one borrower at a time. borrow queues
 * an owner object with a callback, and the first owner's callback runs once the event loop turns.
 * giveBack either passes the folder to the next waiter in queue order or drops a waiter from the
 * queue, and destroying the holder also frees the folder. A fresh TestHome is made before each
 * test and dropped after it, so paths and written pictures do not carry over between tests.
 */
#include "TestHome.h"

#include "kit/image/PendingPictureStore.h"
#include "platform/ui/Delay.h"

#include <QDir>
#include <QTest>

// Three senders share one folder: each gets it in turn, the next waits.
class TestPendingPictureStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }
    void aSecondSenderWaitsForTheFolder();
    void aGoneHolderFreesTheFolder();
    void aWaiterThatGivesUpIsSkipped();
    void namesAndFolderStay();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestPendingPictureStore::aSecondSenderWaitsForTheFolder()
{
    PendingPictureStore &store = PendingPictureStore::shared();
    QObject post, comment, clearing;
    QStringList order;
    store.borrow(&post, [&] { order << "post"; });
    store.borrow(&comment, [&] { order << "comment"; });
    store.borrow(&clearing, [&] { order << "clearing"; });
    // The grant arrives through the event loop, so the first callback is polled for rather than
    // checked at once.
    QTRY_COMPARE(order, QStringList{"post"});
    QCOMPARE(store.holder(), &post);
    QCOMPARE(store.waitingCount(), 2);
    // The waiting comment cannot write over the post's files while the post holds them.
    QVERIFY(!QTest::qWaitFor([&] { return order.size() > 1; }, 50));
    store.giveBack(&post);
    QTRY_COMPARE(order, (QStringList{"post", "comment"}));
    store.giveBack(&comment);
    QTRY_COMPARE(order, (QStringList{"post", "comment", "clearing"}));
    store.giveBack(&clearing);
    // After the last give-back, nothing holds the folder and nobody waits, which leaves the
    // singleton empty for the other tests.
    QVERIFY(!store.holder());
    QCOMPARE(store.waitingCount(), 0);
}

void TestPendingPictureStore::aGoneHolderFreesTheFolder()
{
    PendingPictureStore &store = PendingPictureStore::shared();
    auto *sender = new QObject;
    QObject next;
    bool granted = false;
    store.borrow(sender, [] {});
    store.borrow(&next, [&] { granted = true; });
    QTRY_COMPARE(store.holder(), sender);
    // Deleting the holder without a give-back must still pass the folder to the next waiter.
    delete sender;
    QTRY_VERIFY(granted);
    QCOMPARE(store.holder(), &next);
    store.giveBack(&next);
}

void TestPendingPictureStore::aWaiterThatGivesUpIsSkipped()
{
    PendingPictureStore &store = PendingPictureStore::shared();
    QObject first, quitter, last;
    bool quitterRan = false;
    bool lastRan = false;
    store.borrow(&first, [] {});
    store.borrow(&quitter, [&] { quitterRan = true; });
    store.borrow(&last, [&] { lastRan = true; });
    // A give-back from an owner that is only waiting removes quitter from the queue, so first's
    // give-back skips straight to last.
    store.giveBack(&quitter); // stops waiting
    store.giveBack(&first);
    QTRY_VERIFY(lastRan);
    QVERIFY(!quitterRan);
    store.giveBack(&last);
}

void TestPendingPictureStore::namesAndFolderStay()
{
    QCOMPARE(PendingPictureStore::folder(), m_home->documents() + "/currentImages/");
    // A path is the folder, then currentImage, the index and .jpg. write takes a bare file name
    // and must create the file that pathFor(7) points to.
    QCOMPARE(PendingPictureStore::pathFor(0), m_home->documents() + "/currentImages/currentImage0.jpg");
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(PendingPictureStore::write(red, "currentImage7.jpg"));
    QVERIFY(QFile::exists(PendingPictureStore::pathFor(7)));
}

QTEST_MAIN(TestPendingPictureStore)
#include "tst_pendingpicturestore.moc"
