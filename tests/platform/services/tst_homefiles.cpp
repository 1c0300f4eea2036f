/*
 * Tests HomeFiles and AppPaths inside a throwaway home made by TestHome. The checks cover the
 * permission bits of folders and files, the size cap when reading, and the refusal of any path
 * that resolves outside the home. Each test builds its own TestHome, so the paths AppPaths hands
 * out point into it for the length of that test. A _data function fills a table of rows, and the
 * test of the same name runs once per row, taking its values with QFETCH.
 */
#include "StorageData.h"
#include "TestHome.h"

#include "platform/services/AppPaths.h"
#include "platform/services/HomeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// QTest runs each private slot as one test, and runs a slot that has a _data twin once for each
// row the twin adds.
class TestHomeFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foldersOfTheHomeAreOwnerOnly();
    void filesAreOwnerOnlyWhenAsked();
    void readingStopsAtTheLimit_data();
    void readingStopsAtTheLimit();
    void foldersOutsideTheHomeAreRefused_data();
    void foldersOutsideTheHomeAreRefused();
};

// The five standard folders must already be 0700 once the TestHome exists, before ensureFolders is
// called here.
void TestHomeFiles::foldersOfTheHomeAreOwnerOnly()
{
    TestHome home;
    const QStringList standard{AppPaths::documents(), AppPaths::library(), AppPaths::caches(),
                               AppPaths::preferences(), AppPaths::tmp()};
    for (const QString &folder : standard)
        QCOMPARE(permissionBits(folder), 0700);

    // Folders an earlier version left open to others are closed at the next start.
    for (const QString &folder : standard)
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    // ensureFolders must tighten folders that already exist, not only create missing ones;
    // otherwise the 0755 set just above would remain.
    AppPaths::ensureFolders();
    for (const QString &folder : standard)
        QCOMPARE(permissionBits(folder), 0700);

    // Folders made for a file, and those made on the way.
    QVERIFY(HomeFiles::writeAtomically(AppPaths::documentFile(QStringLiteral("Audio/clips/1.wav")), "RIFF",
                                       false));
    // Both the intermediate Audio folder and the immediate parent clips must be owner-only, so
    // folders created on the way are checked too.
    QCOMPARE(permissionBits(AppPaths::documentFile(QStringLiteral("Audio"))), 0700);
    QCOMPARE(permissionBits(AppPaths::documentFile(QStringLiteral("Audio/clips"))), 0700);
}

void TestHomeFiles::filesAreOwnerOnlyWhenAsked()
{
    TestHome home;
    const QString secret = AppPaths::documentFile(QStringLiteral("secret"));
    const QString plain = AppPaths::documentFile(QStringLiteral("plain"));
    QVERIFY(HomeFiles::writeAtomically(secret, "s", true));
    QVERIFY(HomeFiles::writeAtomically(plain, "p", false));
    // Passing true as the third argument of writeAtomically must give exactly 0600.
    QCOMPARE(permissionBits(secret), 0600);
    QCOMPARE(permissionBits(plain) & 0022, 0); // nobody else may write, whatever the umask
    // Rewriting an open file closes it.
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0644) == 0);
    // The file was widened to 0644 just above, so a rewrite with true must set the mode again and
    // not keep the old one.
    QVERIFY(HomeFiles::writeAtomically(secret, "s2", true));
    QCOMPARE(permissionBits(secret), 0600);
    // Comparing with an engaged optional checks both that the read succeeded and that the new
    // content replaced the old.
    QCOMPARE(HomeFiles::readRegularFile(secret, 10), std::optional<QByteArray>("s2"));
}

// The sizes sit around the limit of 100 passed below: 99 and 100 are read, while 101 and 1 << 20
// (1048576) are refused. An empty file reads as an empty array, not as nothing.
void TestHomeFiles::readingStopsAtTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readable");
    QTest::newRow("empty") << qint64(0) << true;
    QTest::newRow("below") << qint64(99) << true;
    QTest::newRow("at") << qint64(100) << true;
    QTest::newRow("over") << qint64(101) << false;
    QTest::newRow("far over") << qint64(1 << 20) << false;
}

void TestHomeFiles::readingStopsAtTheLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, readable);
    TestHome home;
    home.writeFile(QStringLiteral("Documents/f"), QByteArray(size, 'a'));
    const std::optional<QByteArray> bytes =
        HomeFiles::readRegularFile(AppPaths::documentFile(QStringLiteral("f")), 100);
    // has_value tells a refused file from an empty one: for the "empty" row the value is present
    // with size 0.
    QCOMPARE(bytes.has_value(), readable);
    if (readable)
        QCOMPARE(bytes->size(), size);
}

// "Documents/../Library" counts as inside because the step up stays within the home, while ".."
// leaves it. A missing folder below the home counts as inside, but a path through "@" or
// "dangling" counts as outside even where the part below it does not exist yet.
void TestHomeFiles::foldersOutsideTheHomeAreRefused_data()
{
    QTest::addColumn<QString>("folder"); // relative to the home; "@" is a link to a folder outside
    QTest::addColumn<bool>("inside");
    QTest::newRow("the home") << QString() << true;
    QTest::newRow("a folder in it") << QStringLiteral("Documents") << true;
    QTest::newRow("a missing folder in it") << QStringLiteral("Documents/new/deeper") << true;
    QTest::newRow("the parent") << QStringLiteral("..") << false;
    QTest::newRow("up and back in") << QStringLiteral("Documents/../Library") << true;
    QTest::newRow("a link out") << QStringLiteral("@") << false;
    QTest::newRow("below a link out") << QStringLiteral("@/new") << false;
    QTest::newRow("a dangling link") << QStringLiteral("dangling/new") << false;
}

void TestHomeFiles::foldersOutsideTheHomeAreRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, inside);
    QTemporaryDir outside;
    TestHome home;
    // "@" leads to a real folder outside the home, and "dangling" leads to a name in it that does
    // not exist, so following either would put something outside.
    QVERIFY(QFile::link(outside.path(), home.path() + QStringLiteral("/@")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("gone")), home.path() + QStringLiteral("/dangling")));
    // An empty folder stands for the home itself, which avoids a trailing slash.
    const QString path = folder.isEmpty() ? home.path() : home.path() + QLatin1Char('/') + folder;

    // All four calls must agree with inside. For an inside row the file written here exists, so
    // remove succeeds; for an outside row nothing is made, written or removed.
    QCOMPARE(HomeFiles::isFolderInsideHome(path), inside);
    QCOMPARE(HomeFiles::makeFolder(path), inside);
    QCOMPARE(HomeFiles::writeAtomically(path + QStringLiteral("/f"), "x", false), inside);
    QCOMPARE(HomeFiles::remove(path + QStringLiteral("/f")), inside);
    // The outside folder must still be empty, hidden entries included, so no call created anything
    // through either link.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TestHomeFiles)
#include "tst_homefiles.moc"
