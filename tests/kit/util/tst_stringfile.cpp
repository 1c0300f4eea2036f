/*
 * Tests `StringFile`'s folder helpers against the temporary home that `TestHome` sets up.
 * `createSubFolder` creates nested folders in one call and returns the same path when called
 * again, leaving existing contents in place.
 */
#include "TestHome.h"

#include "kit/util/StringFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestStringFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foldersAreUnderTheHome();
    void createsMissingFolders();
};

void TestStringFile::foldersAreUnderTheHome()
{
    TestHome home;
    QCOMPARE(StringFile::documentFolder(), home.documents());
    QVERIFY(StringFile::cachesFolder().startsWith(home.path() + QLatin1Char('/')));
}

void TestStringFile::createsMissingFolders()
{
    TestHome home;
    // A single call creates both `a` and `b`.
    const QString path = StringFile::createSubFolder(StringFile::documentFolder(), QStringLiteral("a/b"));
    QCOMPARE(path, home.documents() + QStringLiteral("/a/b"));
    QVERIFY(QFileInfo(path).isDir());
    // The file is written before the second call, so that its survival shows the folder was not
    // recreated.
    home.writeFile(QStringLiteral("Documents/a/b/keep.txt"), "x");
    QCOMPARE(StringFile::createSubFolder(StringFile::documentFolder(), QStringLiteral("a/b")), path);
    QVERIFY(home.exists(QStringLiteral("Documents/a/b/keep.txt"))); // an existing folder is left as it is
}

QTEST_GUILESS_MAIN(TestStringFile)
#include "tst_stringfile.moc"
