/*
 * Checks that PostedModel::setVideoPath fills videoDuration, videoWidth and videoHeight, as
 * strings, from an MP4 file's boxes. Mp4Bytes builds each file box by box, so each data row varies
 * one structural case. Duration is the movie header's duration over its time scale in
 * milliseconds, with half a millisecond rounding up. Width and height come from the first video
 * track. A file that can't be parsed leaves all three empty, and a new path replaces the earlier
 * values.
 */
#include "Mp4Bytes.h"
#include "TestHome.h"

#include "composer/PostedModel.h"

#include <QTest>

using namespace Mp4Bytes;

// The post's derived video fields, read from files built box by box.
class TestPostedModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void videoFields_data();
    void videoFields();
    void unreadableFilesLeaveTheFieldsEmpty_data();
    void unreadableFilesLeaveTheFieldsEmpty();
    void aSecondPathReplacesTheFirstFields();
};

void TestPostedModel::videoFields_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");

    // recording() is the reference file, 10 seconds at 480 by 480.
    QTest::newRow("10 s 480x480 recording") << recording() << "10000"
                                            << "480"
                                            << "480";
    // 6021 ticks at 600 a second is 10.035 s, so 10035 ms exactly.
    QTest::newRow("64-bit header, 600 ticks a second")
        << ftyp() + box("moov", mvhd(600, 6021, 1) + videoTrack(640, 360)) << "10035"
        << "640"
        << "360";
    // 4001 ticks at 2000 a second is 2000.5 ms, which gives 2001.
    QTest::newRow("half a millisecond rounds up")
        << ftyp() + box("moov", mvhd(2000, 4001) + videoTrack(480, 480)) << "2001"
        << "480"
        << "480";
    QTest::newRow("audio track first, the video track is found")
        << ftyp() + box("moov", mvhd(1000, 3000) + audioTrack() + videoTrack(320, 240)) << "3000"
        << "320"
        << "240";
    QTest::newRow("only the first video track counts")
        << ftyp() + box("moov", mvhd(1000, 3000) + videoTrack(320, 240) + videoTrack(1280, 720)) << "3000"
        << "320"
        << "240";
    // The movie box is found after a media box written in the large-size form: 180000 ticks at
    // 90000 a second gives 2000 ms.
    QTest::newRow("movie box after a large media box")
        << ftyp() + largeBox("mdat", QByteArray(5000, '\1')) +
               box("moov", mvhd(90000, 180000) + videoTrack(480, 480))
        << "2000"
        << "480"
        << "480";
    // The track header is turned, yet width and height are reported as stored, not swapped.
    QTest::newRow("rotation is not applied")
        << ftyp() + box("moov",
                        mvhd(1000, 5000) + track("vide", visualEntry("avc1", 640, 360), tkhdTurned(640, 360)))
        << "5000"
        << "640"
        << "360";
    QTest::newRow("unknown boxes are skipped")
        << ftyp() + box("free", QByteArray(20, '\0')) +
               box("moov", box("udta", QByteArray(12, '\0')) + mvhd(1000, 2500) + videoTrack(480, 480))
        << "2500"
        << "480"
        << "480";
}

void TestPostedModel::videoFields()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, duration);
    QFETCH(QString, width);
    QFETCH(QString, height);

    TestHome home;
    home.writeFile(QStringLiteral("Documents/clip.mp4"), file);
    const QString path = home.documents() + QStringLiteral("/clip.mp4");

    PostedModel model;
    model.setVideoPath(path);
    QCOMPARE(model.videoPath(), path);
    QCOMPARE(model.videoDuration(), duration);
    QCOMPARE(model.videoWidth(), width);
    QCOMPARE(model.videoHeight(), height);
}

void TestPostedModel::unreadableFilesLeaveTheFieldsEmpty_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray good = recording();
    // Each row breaks the file differently; all must leave the three fields empty.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a video at all, just words");
    QTest::newRow("no movie box") << ftyp() + mdat(100);
    QTest::newRow("audio only") << ftyp() + box("moov", mvhd(1000, 10000) + audioTrack());
    QTest::newRow("no movie header") << ftyp() + box("moov", videoTrack(480, 480));
    QTest::newRow("zero time scale") << ftyp() + box("moov", mvhd(0, 10000) + videoTrack(480, 480));
    // Cut 20 bytes past the first trak, so the track is incomplete.
    QTest::newRow("cut in the movie box") << good.left(good.indexOf("trak") + 20);
    // A movie box whose size field claims far more bytes than the file holds.
    QTest::newRow("box larger than the file")
        << ftyp() + u32(0x7fffffff) + QByteArray("moov") + mvhd(1000, 10000);
    // A size of 4 is smaller than the 8-byte size-and-type header.
    QTest::newRow("box smaller than its header") << u32(4) + QByteArray("ftyp") + QByteArray(40, '\0');
    QTest::newRow("sample entry cut short")
        << ftyp() + box("moov", mvhd(1000, 10000) + track("vide", box("avc1", QByteArray(10, '\0'))));
}

void TestPostedModel::unreadableFilesLeaveTheFieldsEmpty()
{
    QFETCH(QByteArray, file);

    TestHome home;
    home.writeFile(QStringLiteral("Documents/clip.mp4"), file);
    PostedModel model;
    model.setVideoPath(home.documents() + QStringLiteral("/clip.mp4"));
    QVERIFY(model.videoDuration().isEmpty());
    QVERIFY(model.videoWidth().isEmpty());
    QVERIFY(model.videoHeight().isEmpty());

    // A missing file and an empty path also leave the fields empty.
    model.setVideoPath(home.documents() + QStringLiteral("/missing.mp4"));
    QVERIFY(model.videoDuration().isEmpty());
    model.setVideoPath(QString());
    QVERIFY(model.videoWidth().isEmpty());
}

void TestPostedModel::aSecondPathReplacesTheFirstFields()
{
    TestHome home;
    home.writeFile(QStringLiteral("Documents/a.mp4"), recording());
    home.writeFile(QStringLiteral("Documents/b.mp4"), QByteArray("broken"));
    PostedModel model;
    model.setVideoPath(home.documents() + QStringLiteral("/a.mp4"));
    QCOMPARE(model.videoDuration(), QStringLiteral("10000"));
    // The broken second file clears the values taken from the first. It does not keep them.
    model.setVideoPath(home.documents() + QStringLiteral("/b.mp4"));
    QCOMPARE(model.videoPath(), home.documents() + QStringLiteral("/b.mp4"));
    QVERIFY(model.videoDuration().isEmpty());
    QVERIFY(model.videoWidth().isEmpty());
}

QTEST_GUILESS_MAIN(TestPostedModel)
#include "tst_postedmodel.moc"
