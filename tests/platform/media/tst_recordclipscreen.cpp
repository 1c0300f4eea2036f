/*
 * Once RecordClipScreen::install() has run, asking Kits::videoRecorder() to record presents a
 * RecordClipScreen that lists the clips in the folder named by the recorderClips kit key.
 * initTestCase writes three Motion-JPEG AVI clips and a text file to that folder once. Before each
 * test, init resets the kits, the call log and the window and points the key at the folder.
 * openScreen() starts a recording, stores what the success and cancel callbacks deliver in
 * members, and returns the presented screen once its rows have been read. The tests cover which
 * rows can be picked, what a pick returns, cancelling, the fallback without a folder, and the
 * layout at two screen widths.
 */
#include "MjpegAvi.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/media/RecordClipScreen.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QtTest>

// The recorder stand-in's record screen: the clips of the settings' folder, picked by a tap.
class TestRecordClipScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void picksAClipWithItsFirstFrame();
    void cancelCloses();
    void withoutAFolderTheMakerAnswers();
    void looksAt375And320();

private:
    RecordClipScreen *openScreen(const VideoRecordSettings &settings = VideoRecordSettings::shortVideo(180));
    TestHome m_home;
    QString m_folder;
    std::unique_ptr<Window> m_window;
    QString m_video;
    QString m_thumbnail;
    int m_cancelled = 0;
};

void TestRecordClipScreen::initTestCase()
{
    Animations::setEnabled(false);
    m_folder = m_home.path() + QStringLiteral("/clips");
    QDir().mkpath(m_folder);
    // 1 s (too short for the videos tab), 2.5 s and 3 s.
    QVERIFY(MjpegAvi::write(m_folder + "/a-short.avi", QList<QColor>(2, Qt::gray), QSize(480, 480), 2));
    // The first frame is red and the rest are blue, so the thumbnail shows which frame was taken.
    QVERIFY(MjpegAvi::write(m_folder + "/b-dance.avi", {Qt::red, Qt::blue, Qt::blue, Qt::blue, Qt::blue},
                            QSize(480, 480), 2));
    QVERIFY(MjpegAvi::write(m_folder + "/c-drawing.avi", QList<QColor>(6, Qt::green), QSize(480, 480), 2));
    // A file that is not a clip; the screen must leave it out, which keeps the count at three
    // rows.
    m_home.writeFile(QStringLiteral("clips/notes.txt"), "not a clip");
}

void TestRecordClipScreen::init()
{
    Kits::reset();
    KitCallLog::shared().clear();
    RecordClipScreen::install();
    AppConfig::instance().setKitKey(QStringLiteral("recorderClips"), m_folder);
    // A fresh window with an empty root controller gives the screen something to be presented
    // from.
    m_window = std::make_unique<Window>();
    m_window->setRootViewController(new ViewController);
    m_window->makeKeyAndVisible();
    // Clears what the previous test's callbacks stored.
    m_video.clear();
    m_thumbnail.clear();
    m_cancelled = 0;
}

void TestRecordClipScreen::cleanup()
{
    m_window.reset();
    AppConfig::instance().reset();
    // Undoes the screen sizes that looksAt375And320 sets.
    ScreenMetrics::reset();
}

RecordClipScreen *TestRecordClipScreen::openScreen(const VideoRecordSettings &settings)
{
    // Success stores the clip and thumbnail paths, cancel is counted, and the third callback,
    // which takes a string, is ignored.
    Kits::videoRecorder().record(
        settings,
        [this](const QString &video, const QString &thumbnail) {
            m_video = video;
            m_thumbnail = thumbnail;
        },
        [this] { ++m_cancelled; }, [](const QString &) {});
    auto *screen =
        qobject_cast<RecordClipScreen *>(m_window->rootViewController()->presentedViewController());
    if (screen)
        QTest::qWaitFor([screen] { return screen->readRows() == screen->rows().size(); }, 10000);
    return screen;
}

void TestRecordClipScreen::picksAClipWithItsFirstFrame()
{
    RecordClipScreen *screen = openScreen();
    QVERIFY(screen);
    QCOMPARE(screen->rows().size(), 3);
    QVERIFY(!screen->emptyLabel()->isVisible());
    // The 1 s clip is shorter than the 2 s the settings ask for.
    QVERIFY(!screen->rows().at(0)->isEnabled());
    QVERIFY(screen->rows().at(1)->isEnabled());
    // Tapping a disabled row must not pick it.
    QVERIFY(Touch::tap(screen->rows().at(0)));
    QVERIFY(m_video.isEmpty());
    QVERIFY(Touch::tap(screen->rows().at(1)));
    QCOMPARE(m_video, m_folder + QStringLiteral("/b-dance.avi"));
    // The thumbnail path loads as an image the size of the clip's frames.
    const QImage thumbnail(m_thumbnail);
    QCOMPARE(thumbnail.size(), QSize(480, 480));
    // A red centre means the first frame became the thumbnail, not one of the blue frames after
    // it.
    QVERIFY2(thumbnail.pixelColor(240, 240).red() > 180 && thumbnail.pixelColor(240, 240).blue() < 80,
             qPrintable(thumbnail.pixelColor(240, 240).name()));
    // A pick dismisses the screen without calling cancel.
    QTRY_VERIFY(!m_window->rootViewController()->presentedViewController());
    QCOMPARE(m_cancelled, 0);
    const QStringList calls = KitCallLog::shared().linesStartingWith(QStringLiteral("recorder.record"));
    QCOMPARE(calls.size(), 1);
    // The log line carries the settings from shortVideo(180): a 2 s minimum, a 180 s maximum and a
    // 480×480 size.
    QVERIFY(calls.first().contains(QStringLiteral("min=2 max=180 size=480x480")));
}

void TestRecordClipScreen::cancelCloses()
{
    RecordClipScreen *screen = openScreen();
    QVERIFY(screen);
    QVERIFY(Touch::tap(screen->cancelButton()));
    QTRY_VERIFY(!m_window->rootViewController()->presentedViewController());
    QCOMPARE(m_cancelled, 1);
    QVERIFY(m_video.isEmpty());
}

void TestRecordClipScreen::withoutAFolderTheMakerAnswers()
{
    AppConfig::instance().setKitKey(QStringLiteral("recorderClips"), QString());
    Kits::videoRecorderStandIn().setRecordingMaker(
        [](const VideoRecordSettings &, QString &video, QString &) {
            video = QStringLiteral("/made.mp4");
            return true;
        });
    QVERIFY(!openScreen());
    // The maker's result arrives later, so the compare polls.
    QTRY_COMPARE(m_video, QStringLiteral("/made.mp4"));

    // An empty folder says so.
    AppConfig::instance().setKitKey(QStringLiteral("recorderClips"), m_home.path() + QStringLiteral("/none"));
    RecordClipScreen *screen = openScreen();
    QVERIFY(screen);
    QVERIFY(screen->rows().isEmpty());
    QVERIFY(screen->emptyLabel()->isVisible());
}

void TestRecordClipScreen::looksAt375And320()
{
    // Each size gets its own window, replacing the one from init, so the layout follows the new
    // ScreenMetrics size.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        ScreenMetrics::setSize(QSizeF(size));
        m_window = std::make_unique<Window>();
        m_window->setRootViewController(new ViewController);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        RecordClipScreen *screen = openScreen(VideoRecordSettings::shortVideo(180));
        QVERIFY(screen);
        QCOMPARE(screen->view()->width(), size.width());
        // QRect::right() is x + width − 1, so a value of width − 1 means the third row reaches the
        // screen's right edge.
        QCOMPARE(screen->rows().at(2)->geometry().right(), size.width() - 1);
        Shots::save(m_window.get(), "platform", "record-screen-" + QString::number(size.width()));
        // Cancelling dismisses the screen before the next size opens its own.
        QVERIFY(Touch::tap(screen->cancelButton()));
        QTRY_VERIFY(!m_window->rootViewController()->presentedViewController());
    }
}

QTEST_MAIN(TestRecordClipScreen)
#include "tst_recordclipscreen.moc"
