/*
 * Exercises the shared defaults store inside a temporary home folder. Each setValue or remove is
 * checked by reading the property list file straight back with PlistIO. The store must pick up a
 * new home, read a truncated file as empty, and overwrite that file on the next write. A store
 * path that is a FIFO, a link or a file others can read may or may not yield its old keys, but the
 * next write must leave a regular owner-only file in its place.
 */
#include "StorageData.h"
#include "TestHome.h"

#include "platform/services/PlistIO.h"
#include "platform/services/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestUserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void persistsEveryChangeAsPropertyList();
    void followsTheHomeFolder();
    void corruptFileReadsAsEmpty();
    void unreadableStoreReadsAsEmptyAndIsReplaced_data();
    void unreadableStoreReadsAsEmptyAndIsReplaced();
};

void TestUserDefaults::persistsEveryChangeAsPropertyList()
{
    TestHome home;
    UserDefaults &defaults = UserDefaults::standard();
    const QVariantMap skin{{QStringLiteral("mybg"), QStringLiteral("mybg_0.png")},
                           {QStringLiteral("bgColor"), QStringLiteral("e60044")}};
    defaults.setValue(QStringLiteral("themeSkin"), skin);
    defaults.setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("1"));
    // The file is read directly rather than through the store, so the assertion is on what reached
    // disk with no separate save call.
    const QVariantMap onDisk = PlistIO::readDictionary(defaults.filePath());
    QCOMPARE(onDisk.value(QStringLiteral("themeSkin")).toMap(), skin);
    QCOMPARE(onDisk.value(QStringLiteral("needRefreshEditView")).toString(), QStringLiteral("1"));
    QVERIFY(defaults.filePath().startsWith(home.path()));

    defaults.remove(QStringLiteral("needRefreshEditView"));
    QVERIFY(!PlistIO::readDictionary(defaults.filePath()).contains(QStringLiteral("needRefreshEditView")));
    // An empty QVariant removes the key, just as remove does.
    defaults.setValue(QStringLiteral("themeSkin"), QVariant());
    QVERIFY(!defaults.contains(QStringLiteral("themeSkin")));
}

void TestUserDefaults::followsTheHomeFolder()
{
    {
        // This home is gone before the second one is made, so the standard instance must reload
        // from the new folder rather than keep what it held.
        TestHome first;
        UserDefaults::standard().setValue(QStringLiteral("accessToken"), QStringLiteral("t1"));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("accessToken")), QStringLiteral("t1"));
    }
    TestHome second;
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("accessToken")));
}

void TestUserDefaults::corruptFileReadsAsEmpty()
{
    TestHome home;
    // The dictionary is left unclosed, so the file cannot be parsed.
    home.writeFile(QStringLiteral("Library/Preferences/tamor.plist"), "<plist><dict><key>x</key>");
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("x")));
    // The write replaces the broken file, which then parses with the new key.
    UserDefaults::standard().setValue(QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(
        PlistIO::readDictionary(UserDefaults::standard().filePath()).value(QStringLiteral("x")).toString(),
        QStringLiteral("y"));
}

void TestUserDefaults::unreadableStoreReadsAsEmptyAndIsReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("link to a file outside the home") << QStringLiteral("outside");
    QTest::newRow("readable by all") << QStringLiteral("open");
}

void TestUserDefaults::unreadableStoreReadsAsEmptyAndIsReplaced()
{
    // The next change writes a regular file of the owner's alone in its place, and nothing
    // outside the home.
    QFETCH(QString, kind);
    QTemporaryDir outside;
    TestHome home;
    UserDefaults &defaults = UserDefaults::standard();
    // The path is taken before anything exists at it, so each case below can put its own object
    // there.
    const QString path = defaults.filePath();
    const QString outsideFile = outside.filePath(QStringLiteral("prefs.plist"));
    const QByteArray outsideBytes = PlistIO::toXml(QVariantMap{{QStringLiteral("x"), QStringLiteral("y")}});
    if (kind == u"fifo") {
        // Opening a FIFO for reading blocks until a writer appears, so reading it as an ordinary
        // file would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"zero") {
        // /dev/zero never reaches end of file, so a plain read of it would not finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == u"outside") {
        QFile file(outsideFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outsideBytes);
        file.close();
        // The link points at a valid dictionary holding x that lies outside the home.
        QVERIFY(QFile::link(outsideFile, path));
    } else {
        QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("x"), QStringLiteral("y")}}));
        // The permissions become 0604, so the file is also readable by others.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    }
    // Only the outside link and the world-readable file yield x; the FIFO and /dev/zero read as
    // empty.
    QCOMPARE(defaults.contains(QStringLiteral("x")), kind == u"outside" || kind == u"open");

    defaults.setValue(QStringLiteral("accessToken"), QStringLiteral("secret-token"));

    const QFileInfo info(path);
    QVERIFY(info.isFile() && !info.isSymLink());
    QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("accessToken")),
             QVariant(QStringLiteral("secret-token")));
    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 0777 keeps the permission bits only; 0600 is expected even where the old file
    // was 0604.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // The target of the link is unchanged, so the write replaced the link instead of following it.
    if (kind == u"outside") {
        QFile file(outsideFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), outsideBytes);
    }
}

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
