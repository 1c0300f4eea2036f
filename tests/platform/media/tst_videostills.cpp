/*
 * Checks VideoStillsGrab::grab on a generated 480 x 480 clip of 45 frames at 15 a second. grab
 * asks the caller for positions once the duration is known, then hands the receiver one JPEG and
 * one size per position, the duration and the first frame's size. The answer must come after grab
 * returns, and never once the receiver is deleted. mainThreadKeepsRunning times a grab while a 1
 * ms timer ticks, which bounds both the total time and the longest gap between ticks on the main
 * thread.
 */
#include "MjpegAvi.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/media/VideoStills.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

// The probe's asynchronous form on a real 480 x 480 clip: the frames asked for, encoded, without
// holding up the main thread.
class TestVideoStills : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void framesAtTimesAsJpeg();
    void unreadableClipGivesNothing();
    void mainThreadKeepsRunning();

private:
    VideoStills grabWhileTicking(qint64 &elapsedMs, qint64 &longestStallMs);
    TestHome m_home;
    QString m_clip;
};

void TestVideoStills::initTestCase()
{
    // A colour every 8 frames at 15 frames a second, as the sample clips run.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
    QList<QColor> frames;
    for (int i = 0; i < 45; ++i)
        frames << colours.at(i / 8 % colours.size());
    m_clip = m_home.path() + QStringLiteral("/clip.avi");
    QVERIFY(MjpegAvi::write(m_clip, frames, QSize(480, 480), 15));
}

void TestVideoStills::framesAtTimesAsJpeg()
{
    VideoStills stills;
    bool done = false;
    QList<qint64> askedFor;
    VideoStillsGrab::grab(
        m_clip,
        [&askedFor](double seconds) {
            // This records the duration in ms. The check below shows the callback is called
            // exactly once, with the clip's duration.
            askedFor << qint64(seconds * 1000);
            return QList<qint64>{100, 1500};
        },
        100, this,
        [&](const VideoStills &s) {
            stills = s;
            done = true;
        });
    // grab must return before it answers.
    QVERIFY(!done);
    QTRY_VERIFY(done);
    QVERIFY(stills.durationSeconds && qAbs(*stills.durationSeconds - 3.0) < 0.1);
    QCOMPARE(askedFor, QList<qint64>{qint64(*stills.durationSeconds * 1000)});
    QCOMPARE(stills.jpegs.size(), 2);
    QCOMPARE(stills.sizes, (QList<QSize>{QSize(480, 480), QSize(480, 480)}));
    QCOMPARE(stills.firstFrameSize, QSize(480, 480));
    const QImage first = QImage::fromData(stills.jpegs.at(0), "JPG");
    const QImage second = QImage::fromData(stills.jpegs.at(1), "JPG");
    QVERIFY(first.pixelColor(240, 240).red() > 200 && first.pixelColor(240, 240).green() < 60);
    QVERIFY(second.pixelColor(240, 240).blue() > 200 &&
            second.pixelColor(240, 240).red() < 60); // frame 22: blue
}

void TestVideoStills::unreadableClipGivesNothing()
{
    m_home.writeFile(QStringLiteral("text.avi"), "not a clip");
    bool done = false;
    VideoStills stills;
    bool positionsAsked = false;
    VideoStillsGrab::grab(
        m_home.path() + QStringLiteral("/text.avi"),
        [&](double) {
            positionsAsked = true;
            return QList<qint64>{0};
        },
        100, this,
        [&](const VideoStills &s) {
            stills = s;
            done = true;
        });
    QTRY_VERIFY(done);
    QVERIFY(!stills.durationSeconds);
    QVERIFY(stills.jpegs.isEmpty());
    // With no duration there is nothing to place positions in, so the callback is never asked.
    QVERIFY(!positionsAsked);

    // A receiver gone before the end hears nothing.
    auto *receiver = new QObject;
    bool heard = false;
    VideoStillsGrab::grab(
        m_clip, [](double) { return QList<qint64>{0}; }, 100, receiver,
        [&](const VideoStills &) { heard = true; });
    delete receiver;
    // holdsFor keeps heard false for 300 ms, so the answer to the deleted receiver is dropped and
    // not merely late.
    QVERIFY(Waits::holdsFor(300, [&] { return !heard; }));
}

VideoStills TestVideoStills::grabWhileTicking(qint64 &elapsedMs, qint64 &longestStallMs)
{
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    longestStallMs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, this,
            [&] { longestStallMs = qMax(longestStallMs, sinceTick.restart()); });
    VideoStills stills;
    bool done = false;
    clock.start();
    sinceTick.start();
    ticker.start();
    VideoStillsGrab::grab(
        m_clip,
        [](double d) {
            // For the three-second clip this asks for 1000, 1500 and 2000 ms.
            return QList<qint64>{1000, qint64(d * 500), qint64((d - 1) * 1000)};
        },
        100, this,
        [&](const VideoStills &s) {
            stills = s;
            done = true;
            elapsedMs = clock.elapsed();
        });
    // This counts the time grab itself spent before returning, which no tick could have seen.
    longestStallMs = qMax(longestStallMs, sinceTick.restart());
    // The event loop keeps running until the answer or 10 s, so ticks are still measured while the
    // work goes on.
    QTest::qWaitFor([&] { return done; }, 10000);
    return stills;
}

void TestVideoStills::mainThreadKeepsRunning()
{
    // Best of three runs, so a busy machine's scheduler does not decide.
    qint64 bestElapsed = std::numeric_limits<qint64>::max();
    qint64 bestStall = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        qint64 elapsed = 0;
        qint64 stall = 0;
        const VideoStills stills = grabWhileTicking(elapsed, stall);
        QCOMPARE(stills.jpegs.size(), 3);
        bestElapsed = qMin(bestElapsed, elapsed);
        bestStall = qMin(bestStall, stall);
        qInfo("three frames of 480x480 in %lld ms, longest main-thread stall %lld ms", elapsed, stall);
    }
    QVERIFY2(bestElapsed < 1000, qPrintable(QString::number(bestElapsed)));
    // Only the best run must keep elapsed under a second and the longest stall at 16 ms or less.
    QVERIFY2(bestStall <= 16, qPrintable(QString::number(bestStall)));
}

QTEST_MAIN(TestVideoStills)
#include "tst_videostills.moc"
