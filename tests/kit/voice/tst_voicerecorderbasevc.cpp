/*
 * Tests the static helpers of VoiceRecorderBaseVC: paths resolved under the test home's Documents
 * folder, a fourteen-digit time stamp, the recorder settings map, file checks and deletion, and
 * the two name validators. It also checks the default maximum recording time on a fresh recorder.
 * One TestHome member lives as long as the test object, so every slot shares the same Documents
 * folder.
 */
#include "TestHome.h"

#include "kit/voice/VoiceRecorderBaseVC.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Where recordings live and how they are named.
class TestVoiceRecorderBaseVC : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathsAreUnderDocuments();
    void timeStringIsFourteenDigits();
    void settingsAreExactlyFourEntries();
    void deletesOnlyExistingFiles();
    void identifiers_data();
    void identifiers();
    void maxRecordTimeStartsAtSixty();

private:
    TestHome m_home;
};

void TestVoiceRecorderBaseVC::pathsAreUnderDocuments()
{
    const QString docs = m_home.documents();
    // The cache directory is the Documents folder itself. Given an extension, the helper appends
    // "." and the extension; without one, the name, extension included, is used as it is.
    QCOMPARE(VoiceRecorderBaseVC::getCacheDirectory(), docs);
    QCOMPARE(VoiceRecorderBaseVC::getPathByFileName(QStringLiteral("Audio/42"), QStringLiteral("wav")),
             docs + QStringLiteral("/Audio/42.wav"));
    QCOMPARE(VoiceRecorderBaseVC::getPathByFileName(QStringLiteral("Audio/42.amr")),
             docs + QStringLiteral("/Audio/42.amr"));
}

void TestVoiceRecorderBaseVC::timeStringIsFourteenDigits()
{
    const QString now = VoiceRecorderBaseVC::getCurrentTimeString();
    // The match requires "20" followed by twelve more digits and nothing else. On failure the
    // actual string is printed.
    QVERIFY2(QRegularExpression(QStringLiteral("^20\\d{12}$")).match(now).hasMatch(), qPrintable(now));
}

void TestVoiceRecorderBaseVC::settingsAreExactlyFourEntries()
{
    QVariantMap settings = VoiceRecorderBaseVC::getAudioRecorderSettingDict();
    QCOMPARE(settings.size(), 4);
    // The sample rate must be stored as a double, not an integer.
    QCOMPARE(settings.value(QStringLiteral("AVSampleRateKey")).typeId(), QMetaType::Double);
    QCOMPARE(settings.value(QStringLiteral("AVSampleRateKey")).toDouble(), 8000.0);
    QCOMPARE(settings.value(QStringLiteral("AVFormatIDKey")).toString(), QStringLiteral("lpcm"));
    QCOMPARE(settings.value(QStringLiteral("AVLinearPCMBitDepthKey")).toInt(), 16);
    QCOMPARE(settings.value(QStringLiteral("AVNumberOfChannelsKey")).toInt(), 1);
    // A new map each time: changing one leaves the next untouched.
    settings.insert(QStringLiteral("AVNumberOfChannelsKey"), 2);
    QCOMPARE(VoiceRecorderBaseVC::getAudioRecorderSettingDict()
                 .value(QStringLiteral("AVNumberOfChannelsKey"))
                 .toInt(),
             1);
}

void TestVoiceRecorderBaseVC::deletesOnlyExistingFiles()
{
    m_home.writeFile(QStringLiteral("Documents/Audio/take.wav"), "RIFF");
    const QString take = m_home.documents() + QStringLiteral("/Audio/take.wav");
    QVERIFY(VoiceRecorderBaseVC::fileExistsAtPath(take));
    // Deletion returns true only when an existing file was removed. Repeating it, or passing an
    // empty path, returns false.
    QVERIFY(VoiceRecorderBaseVC::deleteFileAtPath(take));
    QVERIFY(!QFile::exists(take));
    QVERIFY(!VoiceRecorderBaseVC::deleteFileAtPath(take));
    QVERIFY(!VoiceRecorderBaseVC::deleteFileAtPath(QString()));
    // A folder is not a file: it stays.
    QVERIFY(!VoiceRecorderBaseVC::deleteFileAtPath(m_home.documents() + QStringLiteral("/Audio")));
    QVERIFY(QDir(m_home.documents() + QStringLiteral("/Audio")).exists());
    QVERIFY(VoiceRecorderBaseVC::fileExistsAtPath(m_home.documents() + QStringLiteral("/Audio")));
    QVERIFY(!VoiceRecorderBaseVC::fileExistsAtPath(QString()));
}

void TestVoiceRecorderBaseVC::identifiers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("identifier");
    QTest::addColumn<bool>("recordingName");
    // The rows show that an identifier is 1 to 64 ASCII letters, digits, dashes or underscores. A
    // recording name also allows "Audio/" followed by such an identifier. Anything with a dot, a
    // slash elsewhere, a line break or a non-ASCII letter fails both.
    QTest::newRow("digits") << "10452" << true << true;
    QTest::newRow("letters, dash, underscore") << "a-B_9" << true << true;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << true << true;
    QTest::newRow("65 characters") << QString(65, QLatin1Char('x')) << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("climbs out") << "../tmvLoginUser" << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    QTest::newRow("dot") << "a.wav" << false << false;
    QTest::newRow("new line") << "a\n" << false << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("录音") << false << false;
    QTest::newRow("Audio/ + id") << "Audio/77" << false << true;
    QTest::newRow("Audio/ + climb") << "Audio/../../x" << false << false;
    QTest::newRow("Audio/ alone") << "Audio/" << false << false;
}

void TestVoiceRecorderBaseVC::identifiers()
{
    QFETCH(QString, text);
    QFETCH(bool, identifier);
    QFETCH(bool, recordingName);
    QCOMPARE(VoiceRecorderBaseVC::isFileIdentifier(text), identifier);
    QCOMPARE(VoiceRecorderBaseVC::isRecordingName(text), recordingName);
}

void TestVoiceRecorderBaseVC::maxRecordTimeStartsAtSixty()
{
    VoiceRecorderBaseVC recorder;
    // A freshly built recorder allows 60 before anything changes it.
    QCOMPARE(recorder.maxRecordTime(), 60);
}

QTEST_MAIN(TestVoiceRecorderBaseVC)
#include "tst_voicerecorderbasevc.moc"
