/*
 * Checks what SettingsCache measures and clears, with a fresh TestHome as the home folder in each
 * test, and how AppSettingVC::sizeText formats the measured figure. Tests write files under
 * Documents and Library/Caches, then call SettingsCache::current().measure(), compared as
 * megabytes, or clearFiles(). clearFiles() takes either an empty set or runningWork(), the kinds
 * of background work whose folders must survive. The cases cover which paths count, what happens
 * with symbolic links, folders that remain after clearing, and recorder clips named through an
 * AppConfig kit key.
 */
#include "TestHome.h"

#include "personal/settings/AppSettingVC.h"
#include "personal/settings/SettingsCache.h"
#include "platform/services/AppConfig.h"
#include "platform/util/BackgroundWork.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// What the settings measure and clear, on a home folder of the test's own.
class TestSettingsCache : public QObject
{
    Q_OBJECT
private slots:
    void figureOfTheAudioFolder_data();
    void figureOfTheAudioFolder();
    void everyPlaceCountsInOrder();
    void clearingEmptiesTheFoldersAndKeepsThem();
    void linksAreNeverFollowed();
    void aFolderThatIsALinkIsLeftAlone();
    void runningWorkKeepsItsFolders_data();
    void runningWorkKeepsItsFolders();
    void theRecorderSampleClipsStay();
};

void TestSettingsCache::figureOfTheAudioFolder_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    // The sizes sit either side of 0.1 MB (104857.6 bytes): 94372 / 1048576 ≈ 0.0900 shows
    // "0.09M", and 104858 / 1048576 ≈ 0.1000004 shows "0.10M".
    QTest::newRow("below the clearing limit") << 94372 << "0.09M";
    QTest::newRow("just above it") << 104858 << "0.10M";
    QTest::newRow("nothing") << 0 << "0.00M";
}

void TestSettingsCache::figureOfTheAudioFolder()
{
    QFETCH(int, bytes);
    QFETCH(QString, shown);
    TestHome home;
    // With zero bytes nothing is written, so the Audio folder never exists; measuring must still
    // give "0.00M".
    if (bytes > 0)
        home.writeFile(QStringLiteral("Documents/Audio/theme-1.wav"), QByteArray(bytes, 'a'));
    QCOMPARE(AppSettingVC::sizeText(SettingsCache::current().measure()), shown);
}

void TestSettingsCache::everyPlaceCountsInOrder()
{
    TestHome home;
    const int kb = 1024;
    home.writeFile(QStringLiteral("Documents/Audio/a.wav"), QByteArray(100 * kb, 'a'));
    home.writeFile(QStringLiteral("Library/Caches/other/b.bin"), QByteArray(200 * kb, 'b'));
    home.writeFile(QStringLiteral("Documents/currentImages/currentImage0.jpg"), QByteArray(300 * kb, 'c'));
    home.writeFile(QStringLiteral("Documents/Video/take.mp4"), QByteArray(400 * kb, 'd'));
    home.writeFile(QStringLiteral("Documents/currentImage.jpg"), QByteArray(24 * kb, 'e'));
    // Files elsewhere in the documents are not cache.
    home.writeFile(QStringLiteral("Documents/tmvLoginUser.plist"), QByteArray(500 * kb, 'f'));
    // 100 + 200 + 300 + 400 + 24 KB is exactly 1024 KB, so the measure must equal 1.0. The 500 KB
    // plist, also under Documents, adds nothing.
    QCOMPARE(SettingsCache::current().measure(), float(1024.0 / 1024.0));
}

void TestSettingsCache::clearingEmptiesTheFoldersAndKeepsThem()
{
    TestHome home;
    for (const char *file :
         {"Documents/Audio/a.wav", "Documents/Audio/sub/b.amr", "Library/Caches/other/c.bin",
          "Documents/currentImages/currentImage0.jpg", "Documents/Video/take.mp4",
          "Documents/currentImagexx.jpg", "Documents/currentImage.jpg", "Documents/currentImage.png",
          "Documents/tmvLoginUser.plist"})
        home.writeFile(QString::fromLatin1(file), QByteArray(1000, 'x'));
    // After clearing, each listed folder must still exist. All but Library/Caches must be empty;
    // Library/Caches may keep entries, though its "other" subfolder must go. Both currentImage.jpg
    // and currentImagexx.jpg are removed, while the login plist stays.
    SettingsCache::current().clearFiles({});
    for (const char *folder :
         {"Documents/Audio", "Documents/currentImages", "Documents/Video", "Library/Caches"}) {
        const QDir dir(home.path() + QLatin1Char('/') + QLatin1String(folder));
        QVERIFY2(dir.exists(), folder);
        QVERIFY2(dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ||
                     QLatin1String(folder) == QLatin1String("Library/Caches"),
                 folder);
    }
    QVERIFY(!home.exists(QStringLiteral("Library/Caches/other")));
    QVERIFY(!home.exists(QStringLiteral("Documents/currentImage.jpg")));
    QVERIFY(!home.exists(QStringLiteral("Documents/currentImagexx.jpg")));
    QVERIFY(home.exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    QCOMPARE(AppSettingVC::sizeText(SettingsCache::current().measure()), QStringLiteral("0.00M"));
}

void TestSettingsCache::linksAreNeverFollowed()
{
    TestHome home;
    QTemporaryDir outside;
    const QString kept = outside.path() + QStringLiteral("/work.jpg");
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The 2 MB target lives outside the home. It is linked as a folder inside Audio, as a file
    // inside Audio and as Documents/currentImage.jpg. A figure below 0.01 MB means only the
    // 1000-byte a.wav (about 0.001 MB) is counted.
    file.write(QByteArray(2 * 1024 * 1024, 'w'));
    file.close();
    home.writeFile(QStringLiteral("Documents/Audio/a.wav"), QByteArray(1000, 'a'));
    const QString audio = home.path() + QStringLiteral("/Documents/Audio");
    QVERIFY(QFile::link(outside.path(), audio + QStringLiteral("/outside")));
    QVERIFY(QFile::link(kept, audio + QStringLiteral("/one.jpg")));
    QVERIFY(QFile::link(kept, home.path() + QStringLiteral("/Documents/currentImage.jpg")));
    // What the links point at counts for nothing...
    QVERIFY(SettingsCache::current().measure() < 0.01f);
    SettingsCache::current().clearFiles({});
    // ...and stays where it is; the links themselves are gone.
    QVERIFY(QFile::exists(kept));
    // The target keeps its full 2 MB, so clearing removed the links but never wrote through them.
    QCOMPARE(QFileInfo(kept).size(), 2 * 1024 * 1024);
    QVERIFY(!QFileInfo(audio + QStringLiteral("/outside")).isSymLink());
    QVERIFY(!QFileInfo(audio + QStringLiteral("/one.jpg")).isSymLink());
    QVERIFY(!QFileInfo(home.path() + QStringLiteral("/Documents/currentImage.jpg")).isSymLink());
}

void TestSettingsCache::aFolderThatIsALinkIsLeftAlone()
{
    TestHome home;
    QTemporaryDir outside;
    QFile file(outside.path() + QStringLiteral("/clip.wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300000, 'w'));
    file.close();
    QDir().mkpath(home.documents());
    // Here Audio itself is a link to an outside folder: it measures exactly 0 and the clip inside
    // survives clearing.
    QVERIFY(QFile::link(outside.path(), home.documents() + QStringLiteral("/Audio")));
    QCOMPARE(SettingsCache::current().measure(), 0.0f);
    SettingsCache::current().clearFiles({});
    QVERIFY(QFile::exists(outside.path() + QStringLiteral("/clip.wav")));
}

void TestSettingsCache::runningWorkKeepsItsFolders_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("video");
    QTest::newRow("a post uploads") << true << false;
    QTest::newRow("a video chain runs") << false << true;
}

void TestSettingsCache::runningWorkKeepsItsFolders()
{
    QFETCH(bool, post);
    QFETCH(bool, video);
    TestHome home;
    home.writeFile(QStringLiteral("Documents/Audio/a.wav"), QByteArray(10, 'a'));
    home.writeFile(QStringLiteral("Documents/currentImages/currentImage0.jpg"), QByteArray(10, 'c'));
    home.writeFile(QStringLiteral("Documents/Video/take.mp4"), QByteArray(10, 'v'));
    QObject worker;
    // The same QObject is marked for both kinds, each switched on only by its data column. A
    // running post upload keeps Audio and currentImages, and a running video chain keeps Video;
    // folders of work not running are cleared.
    BackgroundWork::mark(&worker, BackgroundWork::Kind::PostUpload, post);
    BackgroundWork::mark(&worker, BackgroundWork::Kind::VideoChain, video);
    SettingsCache::current().clearFiles(SettingsCache::runningWork());
    QCOMPARE(home.exists(QStringLiteral("Documents/Audio/a.wav")), post);
    QCOMPARE(home.exists(QStringLiteral("Documents/currentImages/currentImage0.jpg")), post);
    QCOMPARE(home.exists(QStringLiteral("Documents/Video/take.mp4")), video);
}

void TestSettingsCache::theRecorderSampleClipsStay()
{
    TestHome home;
    home.writeFile(QStringLiteral("Documents/Video/takes/take-3s.avi"), QByteArray(5000, 't'));
    home.writeFile(QStringLiteral("Documents/Video/takes/left.jpg"), QByteArray(5000, 't'));
    home.writeFile(QStringLiteral("Documents/Video/123.jpg"), QByteArray(5000, 'j'));
    // The "recorderClips" kit key names Video/takes, so everything in it survives whatever its
    // extension, while 123.jpg directly in Video is still cleared.
    AppConfig::instance().setKitKey(QStringLiteral("recorderClips"),
                                    home.documents() + QStringLiteral("/Video/takes"));
    SettingsCache::current().clearFiles({});
    QVERIFY(home.exists(QStringLiteral("Documents/Video/takes/take-3s.avi")));
    QVERIFY(home.exists(QStringLiteral("Documents/Video/takes/left.jpg")));
    QVERIFY(!home.exists(QStringLiteral("Documents/Video/123.jpg")));
}

QTEST_MAIN(TestSettingsCache)
#include "tst_settingscache.moc"
