#include "TestHome.h"
#include "WavFiles.h"

#include "platform/media/AudioCapture.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/web/PluginModule.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

// Recording into a WAV of our own, fed by the stand-in input; the module's devices load on demand.
class TestAudioCapture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writesPcmAndPatchesHeaderAtStop();
    void levelOfTheLastTenthSecond_data();
    void levelOfTheLastTenthSecond();
    void refusedInputRecordsNothing();
    void interruptionEndsTheTake();
    void aTakeIsWholeOrAbsent();
    void sessionKeepsWhatWasAsked();
    void moduleLoadsOnDemand();

private:
    // Joins a name onto the TestHome folder. The name may include subfolders that do not exist,
    // which one test relies on.
    QString path(const QString &name) const { return m_home.path() + QLatin1Char('/') + name; }
    TestHome m_home;
};

void TestAudioCapture::init()
{
    AudioStandIns::install();
}

void TestAudioCapture::cleanup()
{
    AudioStandIns::uninstall();
}

void TestAudioCapture::writesPcmAndPatchesHeaderAtStop()
{
    // At 8000 samples a second, the 8000-sample tone below is 16000 bytes at two bytes a sample,
    // which is exactly one second.
    AudioCapture capture(path("take.wav"), {{QStringLiteral("AVSampleRateKey"), 8000.0}});
    QSignalSpy finished(&capture, &AudioCapture::finishedRecording);
    QVERIFY(capture.prepareToRecord());
    // Until the stop the take is a part file: the path never holds half a take.
    QVERIFY(!QFile::exists(path("take.wav")));
    QVERIFY(capture.record());
    QVERIFY(capture.isRecording());
    const QByteArray samples = WavFiles::toneSamples(8000);
    // Delivered in uneven pieces, as a device does.
    AudioStandIns::lastInput()->feed(samples.left(1001 * 2));
    AudioStandIns::lastInput()->feed(samples.mid(1001 * 2));
    // 16000 bytes at two bytes a sample and 8000 samples a second make exactly 1.0 s.
    QCOMPARE(capture.currentTime(), 1.0);
    capture.stop();
    QVERIFY(!capture.isRecording());
    // finishedRecording fires once with true, and the second stop below must not fire it again.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    capture.stop();
    QCOMPARE(finished.size(), 1);

    QFile file(path("take.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is 44 header bytes plus the 16000 data bytes, with the header's size fields filled
    // in at the stop.
    QCOMPARE(bytes.size(), 44 + 16000);
    QCOMPARE(bytes.left(44).toHex(' ').toUpper(),
             QByteArray("52 49 46 46 A4 3E 00 00 57 41 56 45 66 6D 74 20 10 00 00 00 01 00 01 00 40 1F 00 00 "
                        "80 3E 00 00 02 00 10 00 64 61 74 61 80 3E 00 00"));
    QCOMPARE(bytes.mid(44), samples);
    // Fed after the stop: not written.
    AudioStandIns::lastInput()->feed(samples);
    QCOMPARE(QFileInfo(path("take.wav")).size(), 44 + 16000);
}

void TestAudioCapture::levelOfTheLastTenthSecond_data()
{
    QTest::addColumn<double>("dB");
    QTest::newRow("silence") << -160.0;
    QTest::newRow("-60 dB") << -60.0;
    QTest::newRow("-40 dB") << -40.0;
    QTest::newRow("-25 dB") << -25.0;
    QTest::newRow("-10 dB") << -10.0;
    QTest::newRow("-1 dB") << -1.0;
}

void TestAudioCapture::levelOfTheLastTenthSecond()
{
    QFETCH(double, dB);
    AudioCapture capture(path("level.wav"), {});
    capture.setMeteringEnabled(true);
    QVERIFY(capture.record());
    capture.updateMeters();
    // Before any input has arrived, the level reads kSilence.
    QCOMPARE(capture.averagePowerForChannel(0), AudioCapture::kSilence);
    // A loud start that is older than 0.1 s no longer counts.
    AudioStandIns::lastInput()->feedLevel(0.5, -3);
    AudioStandIns::lastInput()->feedLevel(0.1, dB);
    capture.updateMeters();
    const float level = capture.averagePowerForChannel(0);
    QVERIFY2(qAbs(level - dB) < 0.1 && level >= dB, qPrintable(QString::number(level)));
    capture.stop();
}

void TestAudioCapture::refusedInputRecordsNothing()
{
    AudioStandIns::setInputAvailable(false);
    AudioCapture capture(path("refused.wav"), {});
    QSignalSpy finished(&capture, &AudioCapture::finishedRecording);
    // With input refused, record fails, stop does nothing, no finish signal fires and the time
    // stays at 0.
    QVERIFY(!capture.record());
    QVERIFY(!capture.isRecording());
    capture.stop();
    QCOMPARE(finished.size(), 0);
    QCOMPARE(capture.currentTime(), 0.0);

    AudioCapture nowhere(path("no/such/folder/x.wav"), {});
    AudioStandIns::setInputAvailable(true);
    // A path whose folder does not exist makes prepare fail, and record fails too, even with input
    // available.
    QVERIFY(!nowhere.prepareToRecord());
    QVERIFY(!nowhere.record());
}

void TestAudioCapture::interruptionEndsTheTake()
{
    AudioCapture capture(path("call.wav"), {});
    QSignalSpy interrupted(&capture, &AudioCapture::beginInterruption);
    QSignalSpy finished(&capture, &AudioCapture::finishedRecording);
    QVERIFY(capture.record());
    AudioStandIns::lastInput()->feed(WavFiles::toneSamples(800));
    // An interruption emits beginInterruption and ends the take just as a stop would: one finish
    // signal, and a header for 800 two-byte samples, 1600 bytes.
    AudioStandIns::lastInput()->interrupt();
    QCOMPARE(interrupted.size(), 1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!capture.isRecording());
    QCOMPARE(m_home.readFile(QStringLiteral("call.wav")).left(44), WavFiles::header(1600));
}

void TestAudioCapture::aTakeIsWholeOrAbsent()
{
    const QByteArray samples = WavFiles::toneSamples(800);
    {
        // Prepared, refused, dropped: nothing at all is left.
        AudioStandIns::setInputAvailable(false);
        AudioCapture refused(path("refused.wav"), {});
        // prepare succeeds even while input is refused. record then fails, and destroying the
        // capture must leave no file at all.
        QVERIFY(refused.prepareToRecord());
        QVERIFY(!refused.record());
    }
    AudioStandIns::setInputAvailable(true);
    {
        // Its owner gone while it records: the take so far is kept, whole.
        AudioCapture dropped(path("dropped.wav"), {});
        QVERIFY(dropped.record());
        AudioStandIns::lastInput()->feed(samples);
        // The named file appears only when the capture is destroyed, completed with everything
        // that was fed.
        QVERIFY(!QFile::exists(path("dropped.wav")));
    }
    QCOMPARE(m_home.readFile(QStringLiteral("dropped.wav")), WavFiles::header(1600) + samples);
    QVERIFY(!QFile::exists(path("refused.wav")));
    // Neither take may leave a .part file behind.
    QVERIFY(QDir(m_home.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
}

void TestAudioCapture::sessionKeepsWhatWasAsked()
{
    AudioSession &session = AudioSession::sharedInstance();
    session.reset();
    QVERIFY(session.setCategory(AudioSession::kPlayAndRecord));
    QVERIFY(session.setActive(true));
    QVERIFY(session.overrideOutputToSpeaker(true));
    // The session records each call in the order it was made, as category, active and speaker
    // entries.
    QCOMPARE(session.calls(), (QStringList{"category:PlayAndRecord", "active:1", "speaker:1"}));
    QVERIFY(session.isActive());
    QVERIFY(session.routesToSpeaker());
    session.reset();
    // reset clears the state and the call record together.
    QVERIFY(session.calls().isEmpty());
}

void TestAudioCapture::moduleLoadsOnDemand()
{
    AudioStandIns::uninstall();
    QObject *module = PluginModule::instance(QStringLiteral("tamor_audio"));
    QVERIFY2(module, qPrintable(PluginModule::lastError(QStringLiteral("tamor_audio"))));
    QVERIFY(qobject_cast<AudioModule *>(module));
    // Whatever this machine has: a capture either starts on a real input or answers false.
    AudioCapture capture(path("real.wav"), {});
    if (capture.record())
        capture.stop();
    // Whichever way record went, the capture is not recording afterwards.
    QVERIFY(!capture.isRecording());
}

QTEST_MAIN(TestAudioCapture)
#include "tst_audiocapture.moc"
