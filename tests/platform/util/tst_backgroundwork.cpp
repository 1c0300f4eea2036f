/*
 * Checks that BackgroundWork::mark flags a kind of work as running for an object and that
 * BackgroundWork::isRunning reports it separately for each kind. One test unmarks the kinds one at
 * a time and checks the other is untouched. The other test lets the marked object die and expects
 * its kind to read as idle.
 */
#include "platform/util/BackgroundWork.h"

#include <QTest>

// The marks of work running behind the screens.
class TestBackgroundWork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markedWhileRunning();
    void aDestroyedWorkerIsDone();
};

void TestBackgroundWork::markedWhileRunning()
{
    QObject poster;
    QObject chain;
    BackgroundWork::mark(&poster, BackgroundWork::Kind::PostUpload, true);
    BackgroundWork::mark(&chain, BackgroundWork::Kind::VideoChain, true);
    QVERIFY(BackgroundWork::isRunning(BackgroundWork::Kind::PostUpload));
    QVERIFY(BackgroundWork::isRunning(BackgroundWork::Kind::VideoChain));
    BackgroundWork::mark(&poster, BackgroundWork::Kind::PostUpload, false);
    QVERIFY(!BackgroundWork::isRunning(BackgroundWork::Kind::PostUpload));
    QVERIFY(BackgroundWork::isRunning(BackgroundWork::Kind::VideoChain));
    BackgroundWork::mark(&chain, BackgroundWork::Kind::VideoChain, false);
    QVERIFY(!BackgroundWork::isRunning(BackgroundWork::Kind::VideoChain));
}

void TestBackgroundWork::aDestroyedWorkerIsDone()
{
    {
        QObject poster;
        // No unmark follows: leaving the block destroys poster, and that alone has to clear the
        // mark. This test also needs PostUpload to be idle on entry, which the first test ensures.
        BackgroundWork::mark(&poster, BackgroundWork::Kind::PostUpload, true);
        QVERIFY(BackgroundWork::isRunning(BackgroundWork::Kind::PostUpload));
    }
    QVERIFY(!BackgroundWork::isRunning(BackgroundWork::Kind::PostUpload));
}

QTEST_GUILESS_MAIN(TestBackgroundWork)
#include "tst_backgroundwork.moc"
