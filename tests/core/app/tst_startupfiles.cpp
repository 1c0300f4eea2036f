// Start-up with the stored files in any state: unreadable, hostile or linked out of the home.
// Each start file that cannot be read gives the state of a missing file within the first
// frame's time, and nothing else is lost; links are replaced, never written through.
#include "Waits.h"
#include "core/app/AppDelegate.h"
#include "core/app/StartupExchanges.h"
#include "core/intro/GHIntroductionViewController.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/TabRootController.h"
#include "core/skin/SkinTheme.h"
#include "net/session/AccountRights.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

#include "FileOpenCounter.h"
#include "ServerFixture.h"
#include "StorageData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Also names the profile file, Documents/10086.plist, in startFiles().
const QString kUserId = QStringLiteral("10086");
const QString kName = QStringLiteral("塔墨同学");
// A skin other than 0, so a fall-back to the default skin can be told apart from the stored
// choice.
constexpr int kChosenSkin = 3;

// The five files start-up reads, by their path under the home.
QStringList startFiles()
{
    // The order is load-bearing. Each index matches the names in
    // unreadableStartFileReadsAsMissing_data and the cases of its switch: 0 is the user defaults,
    // 1 the login-user file, 2 the profile, 3 the identity file and 4 the first-use marker.
    return {QStringLiteral("Library/Preferences/tamor.plist"), QStringLiteral("Documents/tmvLoginUser.plist"),
            QStringLiteral("Documents/10086.plist"),
            QStringLiteral("Documents/StatusAndProfessionalDic.plist"),
            QStringLiteral("Documents/ShowOrDisplayStartImage.plist")};
}

// A returning student: intro passed, identity and session stored, a skin chosen. The user
// defaults are written here, not through their shared instance, so it reads them at start.
void storeReturningUser()
{
    CacheController::MyWriteNSArrayToFileForFirstUseApp(
        {QStringLiteral("don't need show startImage again.")});
    CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("0")},
                                                      {QStringLiteral("professional"), QStringLiteral("5")}});
    WriteHelper::writeUserIDToFile(kUserId, QStringLiteral("1"));
    WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), kUserId}, {QStringLiteral("Name"), kName}});
    PlistIO::write(UserDefaults::standard().filePath(),
                   QVariantMap{{SkinTheme::defaultsKey(), SkinTheme::recordForIndex(kChosenSkin)}}, true);
}

// Keeps the type of the replaced file's content. A list gets the marker appended as one more
// element; anything else is taken as a map and gets a "Padding" key.
QByteArray bigValidFile(const QVariant &shape)
{
    // A valid property list of 83 MB: the file's own content plus one long text.
    const QString marker = QStringLiteral("PADDING");
    QVariant padded;
    if (shape.typeId() == QMetaType::QVariantList) {
        padded = shape.toList() << marker;
    } else {
        QVariantMap map = shape.toMap();
        map.insert(QStringLiteral("Padding"), marker);
        padded = map;
    }
    QByteArray xml = PlistIO::toXml(padded);
    // Only the marker's string element is swapped for 83,000,000 'x' characters, so the property
    // list stays valid. If toXml wrote the marker differently, nothing would be replaced; the size
    // check in the test catches that.
    return xml.replace("<string>PADDING</string>",
                       "<string>" + QByteArray(83 * 1000 * 1000, 'x') + "</string>");
}

QStringList actions(const LocalServer &server)
{
    // The action of each recorded request, in the order the server received them.
    QStringList out;
    for (const RecordedRequest &request : server.requests())
        out << request.action();
    return out;
}
} // namespace

class TestStartupFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unreadableStartFileReadsAsMissing_data();
    void unreadableStartFileReadsAsMissing();
    void eachStartFileIsReadOnce();
    void linksOutOfTheHomeAreReplacedNotWrittenThrough_data();
    void linksOutOfTheHomeAreReplacedNotWrittenThrough();
    void secretsAtRestAreOwnerOnly();
    void storedRepliesWithNulReadBackWhole();

private:
    // Launches and waits for the first frame, which must come within 2 s.
    void launchWithinTwoSeconds();

    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<AppDelegate> m_delegate;
};

void TestStartupFiles::initTestCase()
{
    Animations::setEnabled(false);
}

void TestStartupFiles::init()
{
    // Puts shared state back before each row. Kits are reset, reachability is forced on so
    // start-up's requests go out, a fresh server and home are made, and the user id left by the
    // previous launch is cleared.
    Kits::reset();
    Reachability::shared().setOverride(true);
    m_fixture = std::make_unique<ServerFixture>();
    m_fixture->server().setSamplesFolder(ServerFixture::samplesFolder());
    MyMessageObject::MySelfInfoUserID(std::nullopt);
}

void TestStartupFiles::cleanup()
{
    // Processes events for 20 ms, so work queued by the launch runs while the delegate and fixture
    // still exist.
    QTest::qWait(20);
    m_delegate.reset();
    m_fixture.reset();
    // Empty hooks, so the next row starts without whatever these were set to during the launch.
    TabRootController::setSideBarFactory({});
    SessionSignOut::setKitCleanup({});
    Reachability::shared().setOverride(std::nullopt);
}

void TestStartupFiles::launchWithinTwoSeconds()
{
    QElapsedTimer clock;
    clock.start();
    m_delegate = std::make_unique<AppDelegate>();
    m_delegate->didFinishLaunchingWithOptions(std::nullopt);
    // The steps after the first frame run once it is painted.
    QTRY_VERIFY_WITH_TIMEOUT(m_delegate->hasFinishedLaunching(), 2000);
    // QTRY may succeed a little past its timeout. This measures the whole launch, delegate
    // construction included, against the strict 2 s bound.
    QVERIFY2(clock.elapsed() < 2000,
             qPrintable(QStringLiteral("first frame after %1 ms").arg(clock.elapsed())));
}

void TestStartupFiles::unreadableStartFileReadsAsMissing_data()
{
    QTest::addColumn<int>("file"); // index into startFiles()
    QTest::addColumn<QString>("fault");
    const QStringList names{QStringLiteral("user defaults"), QStringLiteral("login-user file"),
                            QStringLiteral("profile"), QStringLiteral("identity file"),
                            QStringLiteral("first-use marker")};
    for (int file = 0; file < names.size(); ++file) {
        // 5 files times 5 faults gives 25 rows, named like "profile, FIFO".
        for (const char *fault :
             {"NUL inside a string", "binary key that is not text", "FIFO", "link to /dev/zero", "83 MB"})
            QTest::addRow("%s, %s", qPrintable(names.at(file)), fault) << file << QString::fromLatin1(fault);
    }
}

void TestStartupFiles::unreadableStartFileReadsAsMissing()
{
    QFETCH(int, file);
    QFETCH(QString, fault);
    storeReturningUser();
    TestHome &home = m_fixture->home();
    const QString relative = startFiles().at(file);
    const QString path = home.path() + QLatin1Char('/') + relative;
    // Read before removal, so the 83 MB variant carries the file's own content and shape.
    const QVariant shape = PlistIO::read(path);
    QHash<QString, QByteArray> others;
    // Snapshots the other four files' bytes before launch, so any change to them can be detected
    // afterwards.
    for (const QString &other : startFiles()) {
        if (other != relative)
            others.insert(other, home.readFile(other));
    }

    // Removed first because mkfifo and QFile::link both fail on an existing path.
    QVERIFY(QFile::remove(path));
    if (fault == u"NUL inside a string") {
        static const QStringList nulFiles{
            QStringLiteral("defaults-nul-in-string.plist"), QStringLiteral("login-nul-in-string.plist"),
            QStringLiteral("profile-nul-in-string.plist"), QStringLiteral("identity-nul-in-string.plist"),
            QStringLiteral("first-use-nul-in-string.plist")};
        // Picked by the same index, so each file with a NUL keeps the shape its reader expects.
        home.writeFile(relative, storageData(nulFiles.at(file)));
    } else if (fault == u"binary key that is not text") {
        home.writeFile(relative, storageData(QStringLiteral("binary-key-not-text.plist")));
    } else if (fault == u"FIFO") {
        // A FIFO with no writer: a blocking open for reading would wait for ever, which the 2 s
        // launch bound would catch.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fault == u"link to /dev/zero") {
        // /dev/zero never ends, so reading it whole cannot finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        home.writeFile(relative, bigValidFile(shape));
        // Proves that the padding actually went in.
        QVERIFY(QFileInfo(path).size() > 83 * 1000 * 1000);
    }

    launchWithinTwoSeconds();
    // A failed launch leaves nothing below to check.
    if (QTest::currentTestFailed())
        return;

    // Nobody is signed in only when the login-user file is the one missing.
    const auto rightsAsked = [&] { return actions(m_fixture->server()).contains(QStringLiteral("8100")); };
    // Without the login-user file nobody is signed in. Once two requests have come, action 8100
    // must stay unasked for 200 ms; in every other case it is eventually asked.
    if (file == 1) {
        QVERIFY(m_fixture->server().waitForRequests(2));
        QVERIFY(Waits::holdsFor(200, [&] { return !rightsAsked(); }));
    } else {
        QTRY_VERIFY(rightsAsked());
    }
    const QString userId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    const QString name = MyMessageObject::MySelfInfoUser()->MySelfName();
    // Null when the root is not the tab shell, as on the intro pages of case 4.
    auto *tabs = qobject_cast<QDTabBarController *>(m_delegate->mywindow()->rootViewController());
    switch (file) {
    case 0: // no user defaults: the default skin
        QCOMPARE(SkinTheme::record(), SkinTheme::recordForIndex(0));
        // The faulty defaults file, even the /dev/zero link, has been replaced by a regular file.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(name, kName);
        break;
    case 1: // nobody signed in
        QCOMPARE(userId, QString());
        break;
    case 2: // signed in, no profile to show
        QCOMPARE(name, QString());
        break;
    case 3: // no identity: the session rests on the login-user file alone
        QCOMPARE(userId, kUserId);
        QCOMPARE(name, kName);
        break;
    default: { // first start: the intro pages
        auto *intro = qobject_cast<NavigationController *>(m_delegate->mywindow()->rootViewController());
        QVERIFY(intro);
        QVERIFY(qobject_cast<GHIntroductionViewController *>(intro->topViewController()));
        break;
    }
    }
    // Every case except the first-use marker shows the tab shell.
    if (file != 4)
        QVERIFY(tabs);
    // The stored skin survives unless the defaults file was the faulty one.
    if (file != 0)
        QCOMPARE(SkinTheme::record(), SkinTheme::recordForIndex(kChosenSkin));

    // Nothing else is lost (start-up adds its token to the user defaults).
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        // The defaults are skipped because start-up writes its token into them.
        if (it.key() != startFiles().at(0))
            QCOMPARE(home.readFile(it.key()), it.value());
    }
}

void TestStartupFiles::eachStartFileIsReadOnce()
{
    storeReturningUser();
    // Counts opens per file name in Documents and in the preferences folder. If either watch
    // failed to start, zero counts would mean nothing, hence the check.
    FileOpenCounter documents(m_fixture->home().documents());
    FileOpenCounter preferences(QFileInfo(UserDefaults::standard().filePath()).absolutePath());
    QVERIFY(documents.isWatching() && preferences.isWatching());

    launchWithinTwoSeconds();
    if (QTest::currentTestFailed())
        return;

    // tamor.plist is counted in the preferences folder; the other four files are counted by file
    // name in Documents.
    QCOMPARE(preferences.opens(QStringLiteral("tamor.plist")), 1);
    for (const QString &relative : startFiles().mid(1))
        QVERIFY2(documents.opens(QFileInfo(relative).fileName()) == 1,
                 qPrintable(QStringLiteral("%1 opened %2 times")
                                .arg(relative)
                                .arg(documents.opens(QFileInfo(relative).fileName()))));
}

void TestStartupFiles::linksOutOfTheHomeAreReplacedNotWrittenThrough_data()
{
    QTest::addColumn<QString>("relative");
    // These keys are written by start-up, so finding one proves the file at the path was written.
    QTest::addColumn<QString>("written"); // a key start-up writes into the file
    QTest::newRow("settings file") << QStringLiteral("Documents/shareAndUpdate.plist")
                                   << QStringLiteral("Value");
    QTest::newRow("rights file") << QStringLiteral("Documents/AccountPermissions.plist")
                                 << QStringLiteral("Value");
    QTest::newRow("user defaults") << QStringLiteral("Library/Preferences/tamor.plist")
                                   << QStringLiteral("accessToken");
}

void TestStartupFiles::linksOutOfTheHomeAreReplacedNotWrittenThrough()
{
    QFETCH(QString, relative);
    QFETCH(QString, written);
    storeReturningUser();
    QTemporaryDir outside;
    // A file outside the home with known bytes, to show afterwards that it was never touched.
    const QString outsideFile = outside.filePath(QStringLiteral("victim.plist"));
    const QByteArray outsideBytes =
        PlistIO::toXml(QVariantMap{{QStringLiteral("mine"), QStringLiteral("keep")}});
    {
        QFile victim(outsideFile);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write(outsideBytes);
    }
    const QString path = m_fixture->home().path() + QLatin1Char('/') + relative;
    // Unchecked because storeReturningUser does not create every one of these files, while
    // QFile::link needs the path to be free.
    QFile::remove(path);
    QVERIFY(QFile::link(outsideFile, path));

    launchWithinTwoSeconds();
    if (QTest::currentTestFailed())
        return;
    // QTRY because start-up may write after the first frame.
    QTRY_VERIFY(!QFileInfo(path).isSymLink());
    QTRY_VERIFY(PlistIO::readDictionary(path).contains(written));
    QVERIFY(QFileInfo(path).isFile());
    QFile victim(outsideFile);
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), outsideBytes);
    // No other entry, hidden or not, has appeared beside the outside file.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("victim.plist")});
}

void TestStartupFiles::secretsAtRestAreOwnerOnly()
{
    // User defaults left readable by all, as an earlier version wrote them.
    storeReturningUser();
    const QString defaults = UserDefaults::standard().filePath();
    // Sets the file to 0644.
    QVERIFY(QFile::setPermissions(defaults, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    QCOMPARE(permissionBits(defaults), 0644);

    launchWithinTwoSeconds();
    if (QTest::currentTestFailed())
        return;
    // The token shows that start-up has written the defaults, so their mode is checked only after
    // that write.
    QTRY_COMPARE(UserDefaults::standard().stringValue(QStringLiteral("accessToken")),
                 QStringLiteral("recorder-access-token"));

    QCOMPARE(permissionBits(defaults), 0600);
    for (const QString &relative : startFiles().mid(1))
        QCOMPARE(permissionBits(m_fixture->home().path() + QLatin1Char('/') + relative), 0600);
    // Each folder of the home must be 0700 as well.
    for (const char *folder : {"Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"})
        QCOMPARE(permissionBits(m_fixture->home().path() + QLatin1Char('/') + QLatin1String(folder)), 0700);
}

void TestStartupFiles::storedRepliesWithNulReadBackWhole()
{
    // Text with U+0000 in a reply is stored with its length and reads back whole.
    const QString agreement = QStringLiteral("http://a/") + QChar(u'\0') + QStringLiteral("tail");
    const QByteArray nulValue = R"({"Code":"10000","Value":"{\"Agreement\":\"http://a/\u0000tail\"}"})";
    m_fixture->server().setReply(QStringLiteral("8900"), nulValue);
    m_fixture->server().setReply(
        QStringLiteral("8100"),
        R"({"Code":"10000","Value":"{\"RoleList\":[{\"RoleType\":\"13\",\"IsUnLock\":1,\"Note\":\"a\u0000b\"}]}"})");
    storeReturningUser();

    launchWithinTwoSeconds();
    if (QTest::currentTestFailed())
        return;
    // Waits for three requests, which must include the 8900 and 8100 replies set above.
    QVERIFY(m_fixture->server().waitForRequests(3));
    QTRY_VERIFY(StartupExchanges::settings().has_value());
    QCOMPARE(StartupExchanges::settings()->value(QStringLiteral("Agreement")), QVariant(agreement));
    QTRY_VERIFY(AccountRights::AccountPermissions(QStringLiteral("13")).has_value());
    QCOMPARE(AccountRights::AccountPermissions(QStringLiteral("13"))->value(QStringLiteral("Note")),
             QVariant(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
    // IsUnLock 1 in the stored rights opens the gate for role 13.
    QVERIFY(AccountRights::gate(QStringLiteral("13")).isUnLock);
}

QTEST_MAIN(TestStartupFiles)
#include "tst_startupfiles.moc"
