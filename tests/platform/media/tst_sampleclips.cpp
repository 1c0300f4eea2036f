/*
 * Serves the sample clips through a ServerFixture and plays each one over http with a player from
 * VideoPlayback::create(). For every data row, the test waits for Ready, compares the duration
 * with the row's seconds, plays, and checks the size of the first delivered frame against the
 * row's size.
 */
#include "ServerFixture.h"

#include "platform/media/VideoPlayback.h"

#include <QGuiApplication>
#include <QtTest>

// The sample clips the test server serves under "/media/" play through the multimedia module
// over http: ready, with their duration and frame size.
class TestSampleClips : public QObject
{
    Q_OBJECT
private slots:
    void playOverHttp_data();
    void playOverHttp();
};

void TestSampleClips::playOverHttp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QSize>("size");
    QTest::newRow("3 s square") << "clip-3s-480x480.avi" << 3.0 << QSize(480, 480);
    QTest::newRow("3 s wide") << "clip-3s-640x360.avi" << 3.0 << QSize(640, 360);
    QTest::newRow("75 s square") << "clip-75s-480x480.avi" << 75.0 << QSize(480, 480);
    QTest::newRow("75 s wide") << "clip-75s-640x360.avi" << 75.0 << QSize(640, 360);
}

void TestSampleClips::playOverHttp()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QFETCH(QSize, size);
    ServerFixture fixture;
    // Each row starts its own server, pointed at the files folder under the samples.
    fixture.server().setFilesFolder(ServerFixture::samplesFolder() + QStringLiteral("/files"));
    std::unique_ptr<VideoPlayback> player = VideoPlayback::create();
    int frames = 0;
    VideoPlayback::Events events;
    // Counts frame events, so the size check below waits until a frame has arrived.
    events.frameChanged = [&frames] { ++frames; };
    player->setEvents(events);
    player->open(QUrl(fixture.server().serverUrl() + QStringLiteral("/media/") + name));
    QTRY_COMPARE_WITH_TIMEOUT(player->status(), VideoPlayback::Status::Ready, 8000);
    // A 0.6 s tolerance, so for the 75 s rows anything from 74.4 to 75.6 passes.
    QTRY_VERIFY(qAbs(player->duration() - seconds) < 0.6);
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 8000);
    QCOMPARE(player->frame().size(), size);
}

QTEST_MAIN(TestSampleClips)
#include "tst_sampleclips.moc"
