/*
 * Tests the mixed helpers of CommonHelperMedia: hex colour parsing, decoding of unicode escapes,
 * mapping of orientations, splitting a video address into folder and name, breaking a date-time
 * into named parts, building a button and a text field, scaling an image, and the asynchronous
 * video helpers. The video helpers go through the VideoProbe instance. One test installs
 * ProbeStandIn to record each frame request and answer with set values, and another runs the
 * helpers on a real MJPEG AVI written into a TestHome folder. The three wrappers turn each
 * callback call into a plain returned value.
 */
#include "../../platform/media/MjpegAvi.h"
#include "Shots.h"
#include "TestHome.h"
#include "Waits.h"

#include "kit/image/CommonHelperMedia.h"
#include "platform/media/VideoProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
// Stands in for the media back end: records each question and answers as set.
struct ProbeStandIn : VideoProbe
{
    // Each frame request as (source, position in milliseconds), in the order the calls were made.
    QList<QPair<QUrl, qint64>> frameCalls;
    QImage frame;
    std::optional<double> duration;
    void frameAt(const QUrl &source, qint64 positionMs, QObject *context, FrameDone done) override
    {
        frameCalls.append({source, positionMs});
        // The answer is sent from the event loop rather than inside the call, and the frame is
        // captured by value, so a later change to frame cannot alter an answer already queued. Qt
        // drops the timer if the context is destroyed first.
        QTimer::singleShot(0, context, [done, answer = frame] { done(answer); });
    }
    void durationSeconds(const QUrl &, QObject *context, DurationDone done) override
    {
        QTimer::singleShot(0, context, [done, answer = duration] { done(answer); });
    }
};

// The helpers' answers, waited for; nothing when none came.
std::optional<QImage> firstFrameOf(const QString &path)
{
    return Waits::answerOf<QImage>(
        [&path](QObject *context, auto done) { CommonHelperMedia::getImage(path, context, done); });
}

std::optional<QImage> thumbnailOf(const QUrl &video, qint64 time)
{
    return Waits::answerOf<QImage>([&](QObject *context, auto done) {
        CommonHelperMedia::thumbnailImageForVideo(video, time, context, done);
    });
}

// The outer optional says whether any answer came. The inner one is the answer itself, and it is
// empty when the duration is unknown.
std::optional<std::optional<double>> secondsOf(const QString &path)
{
    return Waits::answerOf<std::optional<double>>(
        [&path](QObject *context, auto done) { CommonHelperMedia::getVideoSecond(path, context, done); });
}
} // namespace

class TestCommonHelperMedia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colorWithHexString_data();
    void colorWithHexString();
    void replaceUnicode_data();
    void replaceUnicode();
    void selfPlayOrientation();
    void videoNamesFromAddresses_data();
    void videoNamesFromAddresses();
    void dateParts();
    void widgets();
    void imageWithImageSimple();
    void videoHelpersAskTheProbe();
    void videoHelpersOnRealFile();
};

void TestCommonHelperMedia::colorWithHexString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    // Whitespace around the text and a leading #, 0X or 0x are all accepted before the six hex
    // digits.
    QTest::newRow("spaces around #") << "  #e60044\n" << QColor(0xe6, 0x00, 0x44);
    QTest::newRow("0X prefix") << "0X2b71b8" << QColor(0x2b, 0x71, 0xb8);
    QTest::newRow("lower 0x prefix") << "0x52c3f1" << QColor(0x52, 0xc3, 0xf1);
    QTest::newRow("bare digits") << "ef858c" << QColor(0xef, 0x85, 0x8c);
    // Only six digits are accepted: the three-digit short form, seven digits and empty text all
    // give a transparent colour.
    QTest::newRow("three digits") << "#abc" << QColor(Qt::transparent);
    QTest::newRow("too long") << "#1234567" << QColor(Qt::transparent);
    QTest::newRow("empty") << "" << QColor(Qt::transparent);
}

void TestCommonHelperMedia::colorWithHexString()
{
    QFETCH(QString, text);
    QTEST(CommonHelperMedia::colorWithHexString(text), "color");
}

void TestCommonHelperMedia::replaceUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("escapes") << R"(\u5854\u58a8 ok)" << QStringLiteral("塔墨 ok");
    QTest::newRow("quotes stay") << R"(say "hi" \u4f60)" << QStringLiteral("say \"hi\" 你");
    // An escaped carriage return and line feed pair collapses into a single line feed.
    QTest::newRow("escaped line break pair") << R"(a\\r\\nb)" << QStringLiteral("a\nb");
    QTest::newRow("plain text") << "plain"
                                << "plain";
    // A lone backslash at the end cannot be decoded, and then the whole result is an empty string
    // rather than the text decoded so far.
    QTest::newRow("lone trailing backslash") << "oops\\" << QString();
}

void TestCommonHelperMedia::replaceUnicode()
{
    QFETCH(QString, text);
    QTEST(CommonHelperMedia::replaceUnicode(text), "result");
}

void TestCommonHelperMedia::selfPlayOrientation()
{
    using O = CommonHelperMedia::DeviceOrientation;
    // Only the two landscape orientations give non-zero values, left 1 and right 2; every other
    // orientation gives 0.
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::Portrait), 0);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::PortraitUpsideDown), 0);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::FaceUp), 0);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::FaceDown), 0);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::Unknown), 0);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::LandscapeLeft), 1);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(O::LandscapeRight), 2);
    QCOMPARE(CommonHelperMedia::selfPlayOrientation(), 0); // the window is always upright
}

void TestCommonHelperMedia::videoNamesFromAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    // The folder is the path after .com up to the last slash, and the name runs from that slash to
    // the dot that follows it.
    QTest::newRow("media address") << "http://tamor.media.com/video/2016/07/abc123.mp4"
                                   << "/video/2016/07"
                                   << "abc123";
    // Without .com in the address the folder is empty, yet the name is still found.
    QTest::newRow("no .com") << "http://127.0.0.1/video/a.mp4"
                             << ""
                             << "a";
    // A dot inside the folder does not end the name; only a dot after the final slash does.
    QTest::newRow("dot before the last slash") << "http://v.media.com/a.b/clip.mov"
                                               << "/a.b"
                                               << "clip";
    // When no dot follows the final slash there is no name at all.
    QTest::newRow("no end marker after the name") << "http://v.media.com/x/clip"
                                                  << "/x"
                                                  << "";
}

void TestCommonHelperMedia::videoNamesFromAddresses()
{
    QFETCH(QString, address);
    QTEST(CommonHelperMedia::getVideoString(address), "folder");
    // getVideoName takes the start and end markers as arguments, here a slash and a dot.
    QTEST(CommonHelperMedia::getVideoName(address, QStringLiteral("/"), QStringLiteral(".")), "name");
}

void TestCommonHelperMedia::dateParts()
{
    // Month and day are padded to two digits but minute and second are not, so 9 and 7 stay single
    // digits.
    const QVariantMap parts =
        CommonHelperMedia::getTimeMinutesAndSeconds(QDateTime(QDate(2026, 3, 5), QTime(14, 9, 7)));
    QCOMPARE(parts.value("year").toString(), QStringLiteral("2026"));
    QCOMPARE(parts.value("month").toString(), QStringLiteral("03"));
    QCOMPARE(parts.value("day").toString(), QStringLiteral("05"));
    QCOMPARE(parts.value("hour").toString(), QStringLiteral("14"));
    QCOMPARE(parts.value("minute").toString(), QStringLiteral("9"));
    QCOMPARE(parts.value("second").toString(), QStringLiteral("7"));
    QCOMPARE(parts.value("weekday").toString(), QStringLiteral("5")); // Thursday, Sunday is 1
    // A day within the first seven days of the month is the first occurrence of its weekday, so
    // its ordinal is 1.
    QCOMPARE(parts.value("weekdayOrdinal").toString(), QStringLiteral("1"));
    QCOMPARE(parts.value("week").toString(), QStringLiteral("10"));
    // Exactly these nine keys, with nothing more.
    QCOMPARE(parts.size(), 9);
    const QVariantMap newYearWeek =
        CommonHelperMedia::getTimeMinutesAndSeconds(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    // A day near the end of the year can already count as week 1, and as the fifth time its
    // weekday occurs in that month its ordinal is 5.
    QCOMPARE(newYearWeek.value("week").toString(), QStringLiteral("1"));
    QCOMPARE(newYearWeek.value("weekdayOrdinal").toString(), QStringLiteral("5"));
}

void TestCommonHelperMedia::widgets()
{
    QWidget screen;
    screen.resize(375, 120);
    screen.setAutoFillBackground(true);
    QPalette grey = screen.palette();
    grey.setColor(QPalette::Window, QColor("#f7f8f8"));
    screen.setPalette(grey);
    // The button gets its frame, its glyph, its normal and highlighted title colours and an icon
    // font size of 25.
    Button *button = CommonHelperMedia::createBtnFontIconWithFrame(
        QRectF(10, 10, 40, 40), QStringLiteral("p"), Qt::gray, Qt::white, 25, &screen);
    QCOMPARE(button->geometry(), QRect(10, 10, 40, 40));
    QCOMPARE(button->title(Button::Normal), QStringLiteral("p"));
    // Only the family is compared with the Fonts::icon font of the same size.
    QCOMPARE(button->titleFont().family(), Fonts::icon(25).family());
    QCOMPARE(button->titleColor(Button::Normal), QColor(Qt::gray));
    QCOMPARE(button->titleColor(Button::Highlighted), QColor(Qt::white));

    QLineEdit *field = CommonHelperMedia::createTextFieldWithFrame(QRectF(10, 60, 300, 36),
                                                                   QStringLiteral("搜索圈子"), &screen);
    QCOMPARE(field->geometry(), QRect(10, 60, 300, 36));
    QCOMPARE(field->placeholderText(), QStringLiteral("搜索圈子"));
    QVERIFY(field->isClearButtonEnabled());
    QCOMPARE(field->font().pixelSize(), 14);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The window is grabbed after it is exposed, so the pixel checks see the field's painted
    // border.
    const QImage shot = screen.grab().toImage();
    Shots::save(shot, "web", "helper-widgets");
    // The red border runs along the field's left edge (a thin line, blended into one pixel).
    const QColor edge = shot.pixelColor(10, 78);
    // A margin of 40 between red and green allows for the blended line while still demanding a
    // clearly red pixel; the colour's name is printed if the check fails.
    QVERIFY2(edge.red() > edge.green() + 40, qPrintable(edge.name()));
    // Inside the field, at x 200 on the same row, the pixel is plain white.
    QCOMPARE(shot.pixelColor(200, 78), QColor(Qt::white));
}

void TestCommonHelperMedia::imageWithImageSimple()
{
    QImage image(10, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image is stretched to exactly the size asked for, ignoring its 10 by 20 proportions, and
    // comes back with a device pixel ratio of 1.
    const QImage scaled = CommonHelperMedia::imageWithImageSimple(image, QSizeF(30, 5));
    QCOMPARE(scaled.size(), QSize(30, 5));
    QCOMPARE(scaled.devicePixelRatio(), 1.0);
    QCOMPARE(scaled.pixelColor(29, 4), QColor(Qt::red));
}

void TestCommonHelperMedia::videoHelpersAskTheProbe()
{
    ProbeStandIn probe;
    VideoProbe::setInstance(&probe);
    probe.frame = QImage(4, 4, QImage::Format_RGB32);
    probe.duration = 12.5;
    QVERIFY(!firstFrameOf(QStringLiteral("/videos/a.mp4")).value_or(QImage()).isNull());
    // Thumbnail times are in sixtieths of a second: 90 / 60 = 1.5 s, which reaches the probe as
    // 1500 ms.
    QVERIFY(!thumbnailOf(QUrl(QStringLiteral("http://v.test/b.mp4")), 90).value_or(QImage()).isNull());
    QCOMPARE(secondsOf(QStringLiteral("/videos/a.mp4")).value_or(std::nullopt), std::optional<double>(12.5));
    QCOMPARE(probe.frameCalls.size(), 2);
    QCOMPARE(probe.frameCalls.at(0).first, QUrl::fromLocalFile(QStringLiteral("/videos/a.mp4")));
    // The first frame of a local path is asked for at 0 ms, with the path turned into a file URL.
    QCOMPARE(probe.frameCalls.at(0).second, 0);
    QCOMPARE(probe.frameCalls.at(1).second, 1500); // 90 sixtieths of a second

    probe.frame = QImage();
    probe.duration.reset();
    // With no frame, the thumbnail helper logs a warning naming the requested time and still
    // answers, with a null image.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no frame at 30")));
    const auto none = thumbnailOf(QUrl(QStringLiteral("http://v.test/b.mp4")), 30);
    QVERIFY(none.has_value());
    QVERIFY(none->isNull());
    const auto noSeconds = secondsOf(QStringLiteral("/none.mp4"));
    QVERIFY(noSeconds.has_value());
    // An unknown duration comes as an answer that holds an empty optional, not as a missing
    // answer.
    QVERIFY(!noSeconds->has_value());
    VideoProbe::setInstance(nullptr);
}

void TestCommonHelperMedia::videoHelpersOnRealFile()
{
    TestHome home;
    QList<QColor> frames(10, QColor(Qt::green));
    // Ten green frames at 10 frames per second make a one-second clip of 48 by 32.
    home.writeFile(QStringLiteral("tmp/clip.avi"), MjpegAvi::build(frames, QSize(48, 32), 10));
    const QString path = home.path() + QStringLiteral("/tmp/clip.avi");
    const QImage first = firstFrameOf(path).value_or(QImage());
    QCOMPARE(first.size(), QSize(48, 32));
    // The centre pixel is only required to be strongly green, which allows for JPEG compression
    // shifting the colour.
    QVERIFY(first.pixelColor(24, 16).green() > 100);
    const std::optional<double> seconds = secondsOf(path).value_or(std::nullopt);
    // A tolerance of 0.15 s is allowed around the one-second length.
    QVERIFY(seconds && qAbs(*seconds - 1.0) < 0.15);
    const auto missing = secondsOf(home.path() + QStringLiteral("/tmp/missing.mp4"));
    QVERIFY(missing.has_value());
    // A file that does not exist still gets an answer, with an empty duration.
    QVERIFY(!missing->has_value());
}

QTEST_MAIN(TestCommonHelperMedia)
#include "tst_commonhelpermedia.moc"
