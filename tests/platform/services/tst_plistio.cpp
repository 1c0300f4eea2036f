#include "TestHome.h"

#include "platform/services/PlistIO.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

class TestPlistIO : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryKind();
    void unreadableFilesReadAsNothing_data();
    void unreadableFilesReadAsNothing();
    void ownerOnlyFiles();
    void writesAtomically();
};

void TestPlistIO::roundTripsEveryKind()
{
    TestHome home;
    const QDateTime when = QDateTime::fromString(QStringLiteral("2026-12-01T08:30:00Z"), Qt::ISODate);
    const QVariantMap root{
        {QStringLiteral("text"), QStringLiteral("中文 + ascii")},
        {QStringLiteral("number"), 42},
        {QStringLiteral("real"), 2.5},
        {QStringLiteral("flag"), true},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("date"), when},
        {QStringLiteral("list"),
         QVariantList{QStringLiteral("a"), 1, QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}}},
    };
    const QString path = home.documents() + QStringLiteral("/sub/file.plist");
    QVERIFY(PlistIO::write(path, root));
    const QVariantMap back = PlistIO::readDictionary(path);
    QCOMPARE(back.value(QStringLiteral("text")).toString(), QStringLiteral("中文 + ascii"));
    QCOMPARE(back.value(QStringLiteral("number")).toLongLong(), 42);
    QCOMPARE(back.value(QStringLiteral("real")).toDouble(), 2.5);
    QCOMPARE(back.value(QStringLiteral("flag")).toBool(), true);
    QCOMPARE(back.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(back.value(QStringLiteral("date")).toDateTime(), when);
    const QVariantList list = back.value(QStringLiteral("list")).toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(2).toMap().value(QStringLiteral("k")).toString(), QStringLiteral("v"));
    QVERIFY(home.readFile(QStringLiteral("Documents/sub/file.plist")).startsWith("<?xml"));
}

void TestPlistIO::unreadableFilesReadAsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a plist at all \x01\x02");
    QTest::newRow("truncated xml") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str");
    QTest::newRow("array root") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
}

void TestPlistIO::unreadableFilesReadAsNothing()
{
    QFETCH(QByteArray, content);
    TestHome home;
    home.writeFile(QStringLiteral("Documents/bad.plist"), content);
    QVERIFY(PlistIO::readDictionary(home.documents() + QStringLiteral("/bad.plist")).isEmpty());
    QVERIFY(!PlistIO::read(home.documents() + QStringLiteral("/missing.plist")).isValid());
}

void TestPlistIO::ownerOnlyFiles()
{
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/secret.plist");
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("UUID"), QStringLiteral("x")}}, true));
    const QFile::Permissions perms = QFile::permissions(path);
    QVERIFY(perms & QFile::ReadOwner);
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
}

void TestPlistIO::writesAtomically()
{
    // A second write replaces the file whole; no temporary files are left beside it.
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/a.plist");
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 1}}));
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 2}}));
    QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("v")).toInt(), 2);
    QCOMPARE(QDir(home.documents()).entryList(QDir::Files), QStringList{QStringLiteral("a.plist")});
}

QTEST_GUILESS_MAIN(TestPlistIO)
#include "tst_plistio.moc"
