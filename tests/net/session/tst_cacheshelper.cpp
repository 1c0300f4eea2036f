/*
 * Tests cachesHelper's size helpers: fileSizeAtPath gives a file's size in bytes, or 0 when it is
 * missing, and folderSizeAtPath gives a folder's total in megabytes of 1048576 bytes. The folder
 * walk also counts sub-folders and hidden files, and a missing folder or a plain file gives 0.
 */
#include "net/session/cachesHelper.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestCachesHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileSize();
    void folderSizeInMegabytes();
    void missingFolderIsZero();
};

void TestCachesHelper::fileSize()
{
    TestHome home;
    home.writeFile(QStringLiteral("Library/Caches/a.bin"), QByteArray(1234, 'x'));
    QCOMPARE(cachesHelper::fileSizeAtPath(home.path() + QStringLiteral("/Library/Caches/a.bin")), 1234);
    QCOMPARE(cachesHelper::fileSizeAtPath(home.path() + QStringLiteral("/Library/Caches/none.bin")), 0);
}

void TestCachesHelper::folderSizeInMegabytes()
{
    TestHome home;
    const QString folder = home.path() + QStringLiteral("/Library/Caches/images");
    home.writeFile(QStringLiteral("Library/Caches/images/one.bin"), QByteArray(1048576, 'x'));
    // One 1048576-byte file gives exactly 1.0.
    QCOMPARE(cachesHelper::folderSizeAtPath(folder), 1.0);

    // A sub-folder adds its own entry size and everything below it, hidden files included.
    home.writeFile(QStringLiteral("Library/Caches/images/sub/deep/.hidden"), QByteArray(524288, 'y'));
    // A folder entry's own size depends on the file system, so it is measured here and added to
    // the expected total: (1048576 + 524288 + subEntries) / 1048576.
    const qint64 subEntries = QFileInfo(folder + QStringLiteral("/sub")).size() +
                              QFileInfo(folder + QStringLiteral("/sub/deep")).size();
    QVERIFY(subEntries > 0);
    QCOMPARE(cachesHelper::folderSizeAtPath(folder), (1048576.0 + 524288.0 + double(subEntries)) / 1048576.0);

    // A link back to a parent is counted, not followed.
    QVERIFY(QFile::link(folder, folder + QStringLiteral("/sub/loop")));
    const double withLink = cachesHelper::folderSizeAtPath(folder);
    // Following the link would count the 1.5 MB of files a second time and go past 2.0, so a total
    // below 2.0 shows the link was not followed.
    QVERIFY(withLink < 2.0);
}

void TestCachesHelper::missingFolderIsZero()
{
    TestHome home;
    QCOMPARE(cachesHelper::folderSizeAtPath(home.path() + QStringLiteral("/nothing")), 0.0);
    home.writeFile(QStringLiteral("plain.bin"), QByteArray(10, 'x'));
    QCOMPARE(cachesHelper::folderSizeAtPath(home.path() + QStringLiteral("/plain.bin")), 0.0);
}

QTEST_GUILESS_MAIN(TestCachesHelper)
#include "tst_cacheshelper.moc"
