/*
 * Tests VideoPlayback players made by VideoPlayback::create() on a two-second clip written both as
 * AVI and as MP4: loading of the multimedia library on first use, playback to the end, exact
 * seeks, looping and failing sources. Each player reports through a Seen, whose callbacks count
 * status changes, ticks, ends and frames for the polling checks to read. The last test installs
 * ScriptedPlayback, whose time moves only when the test advances it, and checks that create() goes
 * back to the module's players once it is uninstalled.
 */
#include "MjpegAvi.h"
#include "MjpegMp4.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/media/ScriptedPlayback.h"
#include "platform/media/VideoPlayback.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {
// True when the name appears anywhere in /proc/self/maps, which lists the files mapped into this
// process; also false when that file cannot be opened.
bool libraryLoaded(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name.toUtf8());
}

// What one player reported, counted.
struct Seen
{
    int ticks = 0;
    int frames = 0;
    int ends = 0;
    int statusChanges = 0;

    // Positional: status change, tick, an unset slot, end and frame. Each callback bumps a counter
    // on this Seen, so the Seen must outlive the player's callbacks.
    VideoPlayback::Events events()
    {
        return {
            [this] { ++statusChanges; }, [this] { ++ticks; }, {}, [this] { ++ends; }, [this] { ++frames; }};
    }
};
} // namespace

// Players from the multimedia module on generated Motion-JPEG clips, and the scripted stand-in.
class TestVideoPlayback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstPlayerLoadsTheModule();
    void playsAClipToItsEnd_data();
    void playsAClipToItsEnd();
    void seeksExactlyAndShowsTheFrameThere();
    void loopingStartsAgainWithoutAnEnd();
    void unplayableSourcesFail_data();
    void unplayableSourcesFail();
    void standInFollowsItsScript();

private:
    // A module player reporting to seen, opening the two-second clip (or another).
    std::unique_ptr<VideoPlayback> openClip(Seen &seen, bool looping = false, const QUrl &clip = {})
    {
        std::unique_ptr<VideoPlayback> player = VideoPlayback::create();
        player->setEvents(seen.events());
        player->setLooping(looping);
        // An empty URL picks the AVI clip written in initTestCase.
        player->open(clip.isEmpty() ? m_clip : clip);
        return player;
    }

    TestHome m_home;
    QUrl m_clip;
    QUrl m_mp4Clip; // the same frames in an MP4 file
};

void TestVideoPlayback::initTestCase()
{
    // Two seconds at 10 frames a second: the first second red, the second blue.
    QList<QColor> frames;
    // Frames 0 to 9 are red and 10 to 19 blue; at 10 a second that is red until 1 s and blue until
    // 2 s.
    for (int i = 0; i < 20; ++i)
        frames.append(i < 10 ? QColor(Qt::red) : QColor(Qt::blue));
    m_home.writeFile(QStringLiteral("tmp/clip.avi"), MjpegAvi::build(frames, QSize(96, 64), 10));
    m_clip = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/clip.avi"));
    m_home.writeFile(QStringLiteral("tmp/clip.mp4"), MjpegMp4::build(frames, QSize(96, 64), 10));
    m_mp4Clip = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/clip.mp4"));
}

void TestVideoPlayback::firstPlayerLoadsTheModule()
{
    // Must run before any other test makes a player; Qt runs test functions in declaration order,
    // and initTestCase only writes files.
    QVERIFY(!libraryLoaded(QStringLiteral("libQt6Multimedia")));
    std::unique_ptr<VideoPlayback> player = VideoPlayback::create();
    QVERIFY(player);
    QVERIFY(libraryLoaded(QStringLiteral("libQt6Multimedia")));
}

void TestVideoPlayback::playsAClipToItsEnd_data()
{
    QTest::addColumn<bool>("mp4");
    QTest::newRow("Motion-JPEG AVI") << false;
    QTest::newRow("MP4 of JPEG frames") << true;
}

void TestVideoPlayback::playsAClipToItsEnd()
{
    QFETCH(bool, mp4);
    Seen seen;
    std::unique_ptr<VideoPlayback> player = openClip(seen, false, mp4 ? m_mp4Clip : QUrl());
    QTRY_COMPARE(player->status(), VideoPlayback::Status::Ready);
    // Allows 0.15 s around the 2 s that 20 frames at 10 a second last.
    QTRY_VERIFY(qAbs(player->duration() - 2.0) < 0.15);
    player->play();
    QTRY_VERIFY(seen.frames > 0);
    const QImage first = player->frame();
    QCOMPARE(first.size(), QSize(96, 64));
    // The centre pixel (48, 32) of the 96×64 frame gives the colour; red means playback began in
    // the first second.
    QVERIFY2(first.pixelColor(48, 32).red() > 200, qPrintable(first.pixelColor(48, 32).name()));
    QTRY_VERIFY_WITH_TIMEOUT(seen.ends == 1, 8000);
    // Ticks come every 100 to 250 ms while time moves: a couple of seconds give at most 25.
    QVERIFY2(seen.ticks >= 5 && seen.ticks <= 25, qPrintable(QString::number(seen.ticks)));
    // At least 10 frame events out of the 20 frames.
    QVERIFY(seen.frames >= 10);
    // The last frame shown comes from the blue second, and the rate falls to 0 at the end.
    QVERIFY(player->frame().pixelColor(48, 32).blue() > 200);
    QCOMPARE(player->rate(), 0.0);
}

void TestVideoPlayback::seeksExactlyAndShowsTheFrameThere()
{
    Seen seen;
    std::unique_ptr<VideoPlayback> player = openClip(seen);
    QTRY_COMPARE(player->status(), VideoPlayback::Status::Ready);
    // Seeks before play(), so the first frames reported must already be blue, from the second
    // half.
    player->seek(1.5);
    player->play();
    QTRY_VERIFY(seen.frames > 0 && player->frame().pixelColor(48, 32).blue() > 200);
    // Allows 50 ms before the 1.5 s seek target.
    QVERIFY2(player->position() >= 1.45, qPrintable(QString::number(player->position())));
    QTRY_VERIFY_WITH_TIMEOUT(seen.ends == 1, 5000);
    // After the end a seek to 0 and play start from the beginning again.
    seen.frames = 0;
    // After an end, seek(0) followed by play() restarts from the red frames.
    player->seek(0);
    player->play();
    QTRY_VERIFY(seen.frames > 0 && player->frame().pixelColor(48, 32).red() > 200);
    QVERIFY(player->position() < 1.0);
}

void TestVideoPlayback::loopingStartsAgainWithoutAnEnd()
{
    Seen seen;
    std::unique_ptr<VideoPlayback> player = openClip(seen, true);
    QTRY_COMPARE(player->status(), VideoPlayback::Status::Ready);
    player->seek(1.5);
    player->play();
    // Waits until playback passes 1.6 s, so a later drop below 0.9 s can only come from looping.
    QTRY_VERIFY(player->position() >= 1.6);
    // Past the end the picture turns red again and time starts over.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() < 0.9 && player->frame().pixelColor(48, 32).red() > 200,
                             5000);
    // Looping reports no end, and the rate stays at 1.0 through the wrap.
    QCOMPARE(seen.ends, 0);
    QCOMPARE(player->rate(), 1.0);
}

void TestVideoPlayback::unplayableSourcesFail_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("ftp address") << QStringLiteral("ftp://example.com/clip.mp4");
    QTest::newRow("address without host") << QStringLiteral("http:///clip.mp4");
    QTest::newRow("missing file") << QStringLiteral("file:///nowhere/clip.mp4");
    // "text" is a marker row that the test replaces with a local .mp4 file holding plain text.
    QTest::newRow("text file") << QStringLiteral("text");
}

void TestVideoPlayback::unplayableSourcesFail()
{
    QFETCH(QString, address);
    QUrl source(address);
    if (address == u"text") {
        m_home.writeFile(QStringLiteral("tmp/text.mp4"), "not a video at all");
        source = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/text.mp4"));
    }
    std::unique_ptr<VideoPlayback> player = VideoPlayback::create();
    Seen seen;
    player->setEvents(seen.events());
    player->open(source);
    QTRY_COMPARE(player->status(), VideoPlayback::Status::Failed);
    // The move to Failed is reported through the status callback.
    QVERIFY(seen.statusChanges >= 1);
    player->play();
    // For 300 ms, even after play(), there must be no frame event and the frame must stay null.
    QVERIFY(Waits::holdsFor(300, [&] { return seen.frames == 0 && player->frame().isNull(); }));
    QCOMPARE(player->status(), VideoPlayback::Status::Failed);
}

void TestVideoPlayback::standInFollowsItsScript()
{
    ScriptedPlayback::install();
    std::unique_ptr<VideoPlayback> made = VideoPlayback::create();
    auto *player = dynamic_cast<ScriptedPlayback *>(made.get());
    QVERIFY(player);
    QCOMPARE(ScriptedPlayback::latest(), player);
    Seen seen;
    player->setEvents(seen.events());
    player->open(m_clip);
    // Becoming ready is reported by exactly one status change.
    player->becomeReady(3);
    QCOMPARE(seen.statusChanges, 1);
    // Time moves only while playing and not stalled.
    player->advanceTo(1);
    // advanceTo() before play() leaves the position at 0.
    QCOMPARE(player->position(), 0.0);
    player->play();
    player->advanceTo(1);
    QCOMPARE(player->position(), 1.0);
    // stall() drops the rate to 0, so advancing to 2 leaves the position at 1.
    player->stall();
    QCOMPARE(player->rate(), 0.0);
    player->advanceTo(2);
    QCOMPARE(player->position(), 1.0);
    // play() resumes from 1.0.
    player->play();
    // Advancing to 3.2 produces exactly one end and drops the rate back to 0.
    player->advanceTo(3.2);
    QCOMPARE(seen.ends, 1);
    QCOMPARE(player->rate(), 0.0);
    // calls() records open with its URL and each play(), in order; stall() and advanceTo() do not
    // appear.
    QCOMPARE(player->calls(), (QStringList{QStringLiteral("open ") + m_clip.toString(), "play", "play"}));
    // Destroying the player sets latest() back to null.
    made.reset();
    QCOMPARE(ScriptedPlayback::latest(), nullptr);
    ScriptedPlayback::uninstall();
    // Past the stand-in, the module's players are made again.
    QVERIFY(!dynamic_cast<ScriptedPlayback *>(VideoPlayback::create().get()));
}

QTEST_MAIN(TestVideoPlayback)
#include "tst_videoplayback.moc"
