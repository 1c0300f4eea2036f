/*
 * Tests SessionSignOut. removeLoginUserInfos deletes the signed-in user's profile plist and the
 * login file, sets needRefreshEditView to "1" in the user defaults, and leaves other files and the
 * in-memory user alone. signOut removes the same files and then calls the hook set with
 * setKitCleanup, if one is set. The hook is static state, so cleanup() resets it after every test
 * function. Stored IDs that would name a path outside Documents, and session files that are
 * symbolic links, never cause anything but the session entries themselves to be removed.
 */
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"

#include "platform/services/PlistIO.h"
#include "platform/services/UserDefaults.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestSessionSignOut : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs cleanup after each test function, so a hook that captures a finished test's
    // locals cannot run in a later test.
    void cleanup() { SessionSignOut::setKitCleanup({}); }
    void removesProfileThenLoginFileOnly();
    void signingOutTwiceDeletesNothingMore();
    void signOutRunsTheKitHookAfterTheFiles();
    void unsafeStoredIDLeavesOtherFilesAlone();
    void linksAreDeletedNotTheFilesTheyName();
    void signingOutMarksTheCircleListStale();
};

void TestSessionSignOut::removesProfileThenLoginFileOnly()
{
    TestHome home;
    // Another user's profile, the identity file and the first-use marker are written next to the
    // session files so the test can check that they survive.
    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("7007")}, {QStringLiteral("Name"), QStringLiteral("a")}}));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("8008")}}));
    QVERIFY(
        CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("0")}}));
    QVERIFY(CacheController::MyWriteNSArrayToFileForFirstUseApp(
        {QStringLiteral("don't need show startImage again.")}));
    // The shared user is filled before sign-out so the test can check that sign-out does not touch
    // it.
    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUserID(QStringLiteral("7007"));

    SessionSignOut::removeLoginUserInfos();

    QVERIFY(!home.exists(QStringLiteral("Documents/7007.plist")));
    QVERIFY(!home.exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    // With the login file gone, no signed-in ID is found.
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")), std::nullopt);
    // Another user's profile, the identity file, the marker and the in-memory user stay.
    QVERIFY(home.exists(QStringLiteral("Documents/8008.plist")));
    QVERIFY(home.exists(QStringLiteral("Documents/StatusAndProfessionalDic.plist")));
    QVERIFY(home.exists(QStringLiteral("Documents/ShowOrDisplayStartImage.plist")));
    QCOMPARE(MyMessageObject::MySelfInfoUser()->MySelfUserID(), QStringLiteral("7007"));
    QCOMPARE(user->MySelfName(), QStringLiteral("a"));
}

void TestSessionSignOut::signingOutTwiceDeletesNothingMore()
{
    TestHome home;
    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("7007")}}));
    SessionSignOut::removeLoginUserInfos();
    // Only the plain files in Documents are listed, as the baseline for the second run.
    const QStringList after = QDir(home.documents()).entryList(QDir::Files);

    SessionSignOut::removeLoginUserInfos();
    // The listing does not change, so a second run removes nothing more.
    QCOMPARE(QDir(home.documents()).entryList(QDir::Files), after);
}

void TestSessionSignOut::signOutRunsTheKitHookAfterTheFiles()
{
    TestHome home;
    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    // Without a hook, only the files go.
    SessionSignOut::signOut();
    QVERIFY(!home.exists(QStringLiteral("Documents/tmvLoginUser.plist")));

    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    int calls = 0;
    bool loginFileGoneFirst = false;
    // The hook captures by reference and checks for the login file at the moment it is called.
    SessionSignOut::setKitCleanup([&] {
        ++calls;
        loginFileGoneFirst = !home.exists(QStringLiteral("Documents/tmvLoginUser.plist"));
    });
    SessionSignOut::signOut();
    QCOMPARE(calls, 1);
    // The hook ran exactly once and found the login file already gone, so it runs after the files
    // are removed.
    QVERIFY(loginFileGoneFirst);
}

void TestSessionSignOut::unsafeStoredIDLeavesOtherFilesAlone()
{
    TestHome home;
    home.writeFile(QStringLiteral("victim.plist"), "keep");
    // Joined to Documents as "../victim.plist", this ID would name the home's victim.plist, which
    // must survive while the login file is still removed.
    WriteHelper::writeUserIDToFile(QStringLiteral("../victim"), QStringLiteral("1"));
    SessionSignOut::removeLoginUserInfos();
    QVERIFY(home.exists(QStringLiteral("victim.plist")));
    QVERIFY(!home.exists(QStringLiteral("Documents/tmvLoginUser.plist")));
}

void TestSessionSignOut::linksAreDeletedNotTheFilesTheyName()
{
    // The copies live outside the test home, so deleting the home cannot account for them
    // surviving.
    QTemporaryDir outside;
    TestHome home;
    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("7007")}}));
    // Both session files are links to copies outside the home.
    for (const QString &name : {QStringLiteral("tmvLoginUser.plist"), QStringLiteral("7007.plist")}) {
        const QString inHome = home.documents() + QLatin1Char('/') + name;
        QVERIFY(QFile::copy(inHome, outside.filePath(name)));
        QVERIFY(QFile::remove(inHome));
        QVERIFY(QFile::link(outside.filePath(name), inHome));
    }
    // The signed-in ID is read through the link, so the links are live before sign-out.
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer(), std::optional<QString>(QStringLiteral("7007")));

    SessionSignOut::removeLoginUserInfos();

    // Both links are gone from Documents, while the files they pointed to still exist.
    QVERIFY(!QFileInfo(home.documents() + QStringLiteral("/tmvLoginUser.plist")).isSymLink());
    QVERIFY(!QFileInfo(home.documents() + QStringLiteral("/7007.plist")).isSymLink());
    QVERIFY(QFile::exists(outside.filePath(QStringLiteral("tmvLoginUser.plist"))));
    QVERIFY(QFile::exists(outside.filePath(QStringLiteral("7007.plist"))));
}

void TestSessionSignOut::signingOutMarksTheCircleListStale()
{
    TestHome home;
    WriteHelper::writeUserIDToFile(QStringLiteral("7007"), QStringLiteral("1"));
    // The flag starts at "0" so that sign-out has to change it.
    UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
    SessionSignOut::removeLoginUserInfos();
    // The circles tab lists the signed-in user's circles: with nobody signed in now, the stored
    // list is stale, in the defaults file the next run reads too.
    const QVariantMap stored = PlistIO::readDictionary(UserDefaults::standard().filePath());
    // The value is read from the defaults file on disk, so sign-out must write it out and not only
    // set it in memory.
    QCOMPARE(stored.value(QStringLiteral("needRefreshEditView")).toString(), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSessionSignOut)
#include "tst_sessionsignout.moc"
