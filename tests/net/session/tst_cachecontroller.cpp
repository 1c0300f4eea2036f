/*
 * Tests CacheController's plist-backed stores: plain dictionary files at any path, the identity
 * file StatusAndProfessionalDic.plist, and the first-use marker ShowOrDisplayStartImage.plist. It
 * also checks the pure mappings between role numbers, role names and status codes, which need no
 * files. Each file test runs in a fresh TestHome, so the Documents paths start empty. The readers
 * answer std::nullopt or false, rather than failing, when a file is missing, malformed or holds
 * the wrong plist type.
 */
#include "net/session/CacheController.h"
#include "platform/services/PlistIO.h"

#include "TestHome.h"

#include <QTest>

using OptText = std::optional<QString>;

class TestCacheController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dictionaryFilesRoundTrip();
    void unreadableDictionaryReadsAsNothing_data();
    void unreadableDictionaryReadsAsNothing();
    void identityFile();
    void firstUseMarker();
    void roleNames();
};

void TestCacheController::dictionaryFilesRoundTrip()
{
    TestHome home;
    // The "deeper" folder does not exist yet, so a successful write shows that FileDictionaryWrite
    // creates missing parent folders.
    const QString path = home.documents() + QStringLiteral("/deeper/cache.plist");
    const QVariantMap dictionary{{QStringLiteral("Value"), QStringLiteral("{\"a\":1}")},
                                 {QStringLiteral("n"), 3}};
    QVERIFY(CacheController::FileDictionaryWrite(dictionary, path));
    // The whole map is read back equal, including the integer 3 next to the string value.
    QCOMPARE(CacheController::FileDictionaryRead(path), std::optional<QVariantMap>(dictionary));

    // A path that cannot be written answers false.
    home.writeFile(QStringLiteral("Documents/blocker"), "x");
    // "blocker" is a plain file, so no folder can be made under it, and the write returns false
    // without crashing.
    QVERIFY(!CacheController::FileDictionaryWrite(dictionary,
                                                  home.documents() + QStringLiteral("/blocker/f.plist")));
}

void TestCacheController::unreadableDictionaryReadsAsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << QByteArray();
    // The XML is cut off inside a key, so the plist parse fails.
    QTest::newRow("garbage") << QByteArray("<plist><dict><key>status");
    // This is a valid plist, but its top level is a list, so a dictionary read gives nothing.
    QTest::newRow("list") << PlistIO::toXml(QVariantList{1, 2});
}

void TestCacheController::unreadableDictionaryReadsAsNothing()
{
    QFETCH(QByteArray, bytes);
    TestHome home;
    if (!bytes.isNull())
        home.writeFile(QStringLiteral("Documents/StatusAndProfessionalDic.plist"), bytes);
    // MySelectDic and FileDictionaryRead on identityFilePath read the same file, and both answer
    // nothing for all three rows.
    QCOMPARE(CacheController::MySelectDic(), std::nullopt);
    QCOMPARE(CacheController::FileDictionaryRead(CacheController::identityFilePath()), std::nullopt);
}

void TestCacheController::identityFile()
{
    TestHome home;
    const QVariantMap identity{{QStringLiteral("status"), QStringLiteral("1")},
                               {QStringLiteral("professional"), QStringLiteral("0")}};
    // The map saved by MySaveUserStatusAndProfessional is exactly what MySelectDic returns.
    QVERIFY(CacheController::MySaveUserStatusAndProfessional(identity));
    QVERIFY(home.exists(QStringLiteral("Documents/StatusAndProfessionalDic.plist")));
    QCOMPARE(CacheController::MySelectDic(), std::optional<QVariantMap>(identity));
}

void TestCacheController::firstUseMarker()
{
    TestHome home;
    // The instance methods and the static My methods read and write the same marker file, which is
    // why the test mixes them.
    CacheController cache;
    QVERIFY(!cache.IsUsedApp());
    QVERIFY(!CacheController::MyIsUsedApp());

    QVERIFY(cache.WriteNSArrayToFileForFirstUseApp({QStringLiteral("don't need show startImage again.")}));
    QVERIFY(home.exists(QStringLiteral("Documents/ShowOrDisplayStartImage.plist")));
    QVERIFY(cache.IsUsedApp());
    QCOMPARE(PlistIO::read(CacheController::firstUseMarkerPath()).toList(),
             QVariantList{QStringLiteral("don't need show startImage again.")});

    // A marker that is not a list does not count.
    home.writeFile(QStringLiteral("Documents/ShowOrDisplayStartImage.plist"),
                   PlistIO::toXml(QVariantMap{{"a", 1}}));
    // A dictionary at the marker path makes MyIsUsedApp false. Writing a list with different text,
    // ["x"], makes IsUsedApp true again.
    QVERIFY(!CacheController::MyIsUsedApp());
    QVERIFY(CacheController::MyWriteNSArrayToFileForFirstUseApp({QStringLiteral("x")}));
    QVERIFY(cache.IsUsedApp());
}

void TestCacheController::roleNames()
{
    // Only 1, 2 and 3 have names; 0 and 7 give no value.
    QCOMPARE(CacheController::changeUserType(1), OptText(QStringLiteral("学生")));
    QCOMPARE(CacheController::changeUserType(2), OptText(QStringLiteral("老师")));
    QCOMPARE(CacheController::changeUserType(3), OptText(QStringLiteral("机构")));
    QCOMPARE(CacheController::changeUserType(0), OptText());
    QCOMPARE(CacheController::changeUserType(7), OptText());

    // changeUser maps names back to codes one lower than changeUserType's numbers: the name for 1
    // gives "0", the name for 3 gives "2", and the name for 2 gives "1", as does an empty name.
    QCOMPARE(CacheController::changeUser(QStringLiteral("学生")), QStringLiteral("0"));
    QCOMPARE(CacheController::changeUser(QStringLiteral("机构")), QStringLiteral("2"));
    QCOMPARE(CacheController::changeUser(QStringLiteral("老师")), QStringLiteral("1"));
    QCOMPARE(CacheController::changeUser(QString()), QStringLiteral("1"));

    // "0" and "2" each have their own name, while "1" and an unknown code such as "9" both give
    // the name for "1".
    QCOMPARE(CacheController::changeStatyus(QStringLiteral("0")), QStringLiteral("学生"));
    QCOMPARE(CacheController::changeStatyus(QStringLiteral("2")), QStringLiteral("机构"));
    QCOMPARE(CacheController::changeStatyus(QStringLiteral("1")), QStringLiteral("老师"));
    QCOMPARE(CacheController::changeStatyus(QStringLiteral("9")), QStringLiteral("老师"));
}

QTEST_GUILESS_MAIN(TestCacheController)
#include "tst_cachecontroller.moc"
