/*
 * Drives the application's launch against a local test server and checks what it sends, stores,
 * shows and deletes. Each test gets a fresh ServerFixture, which holds the home folder and the
 * server, and a reset kit log; launch() builds an AppDelegate and waits until its network steps
 * have run. The helpers above reduce the server's recorded requests to the start-up's own actions,
 * so the tests can check both the order and the quiet afterwards. Delay::fastForward runs the
 * delegate's timed steps without waiting on the wall clock, and cleanup() undoes the global
 * overrides that each test leaves behind.
 */
#include "core/app/AppDelegate.h"
#include "core/app/AppShell.h"
#include "core/app/StartupExchanges.h"
#include "core/intro/GHIntroductionViewController.h"
#include "core/push/PushHandler.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/TabRootController.h"
#include "kit/ui/QDAlerterView.h"
#include "net/request/SessionClient.h"
#include "net/session/AccountRights.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include "ServerFixture.h"
#include "Waits.h"
#include "WavFiles.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {
// The start-up's Actions in order. The me tab asks for the user's level and points ("1101") when
// it is made, and the home tab for its adverts ("3703") once it has painted and then for their
// pictures; those requests are the tabs', not the start-up's, and are left out.
QStringList actions(const LocalServer &server)
{
    // Keeps only requests that carry an action, and drops the tabs' own "1101" and "3703". For
    // example, recorded actions 8900, 1101, (none), 8900, 3703 give 8900, 8900.
    QStringList out;
    for (const RecordedRequest &request : server.requests())
        if (!request.action().isEmpty() && request.action() != QLatin1String("1101") &&
            request.action() != QLatin1String("3703"))
            out << request.action();
    return out;
}

// The start-up sends nothing more of its own for ms.
bool startUpQuietFor(const LocalServer &server, int ms)
{
    // The snapshot is taken before the wait, and the whole list is compared against it, so any new
    // start-up request within ms counts as noise.
    const QStringList before = actions(server);
    return Waits::holdsFor(ms, [&] { return actions(server) == before; });
}

// Until the start-up has sent at least count requests of its own (at most timeout ms).
bool waitForActions(const LocalServer &server, int count, int timeout = 5000)
{
    // Counts only the filtered actions, so tab requests never satisfy the wait. qWaitFor returns
    // false once timeout ms pass without the condition holding.
    return QTest::qWaitFor([&] { return actions(server).size() >= count; }, timeout);
}

// The first word of every outside-kit call, in order.
QStringList kitVerbs()
{
    // section(' ', 0, 0) keeps the text before the first space, so "share.register platforms=1,18"
    // gives "share.register". A line with no space is kept whole.
    QStringList verbs;
    for (const QString &line : KitCallLog::shared().lines())
        verbs << line.section(QLatin1Char(' '), 0, 0);
    return verbs;
}

// A session signed in ageSeconds ago, with a profile; the UUID makes push registration send the
// sign-in notice.
void storeSession(const QString &userId, qint64 ageSeconds, const QString &uuid = QString())
{
    // The login record is read back from the write just made, and rewritten with its date moved
    // back by ageSeconds.
    WriteHelper::writeUserIDToFile(userId, QStringLiteral("1"));
    QVariantMap login = *WriteHelper::getUserFromFile();
    // A backdated write date is what the delegate's age check measures. For example, 5 * kDay + 60
    // makes the session five days and a minute old.
    login.insert(QStringLiteral("writeFileDate"), QDateTime::currentDateTimeUtc().addSecs(-ageSeconds));
    PlistIO::write(WriteHelper::loginUserFilePath(), login, true);
    QVariantMap profile{{QStringLiteral("UserID"), userId},
                        {QStringLiteral("Name"), QStringLiteral("塔墨同学")}};
    // Without a UUID, the profile has no UUID key. With one, the UUID shows up as the LoginHash of
    // the "1501" request, as freshSessionRestoresTheUserAndFetchesRights checks.
    if (!uuid.isEmpty())
        profile.insert(QStringLiteral("UUID"), uuid);
    WriteHelper::writeUserInfosToFileWithDictionary(profile);
}

// Writes the first-use marker, so that launch goes straight to the tabs. Without it, the intro
// pages show, as the fresh-home test expects.
void markIntroPassed()
{
    CacheController::MyWriteNSArrayToFileForFirstUseApp(
        {QStringLiteral("don't need show startImage again.")});
}

// Reads the "Value" of the sample reply for action, with the server's address put in. This gives
// the exact text that the app should store after a successful exchange.
QString sampleValue(const QString &action, const QString &serverUrl)
{
    QFile file(ServerFixture::samplesFolder() + QLatin1Char('/') + action + QStringLiteral(".json"));
    // If the sample is missing, readAll gives nothing and the returned value is an empty string.
    file.open(QIODevice::ReadOnly);
    const QString value =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Value")).toString();
    // The server writes its own address into the samples.
    return QString(value).replace(QStringLiteral("{{server}}"), serverUrl);
}

// Looks for the library name as a substring of the process's memory map, so any version suffix or
// path still matches. When the map can't be opened, the answer is false.
bool isLoaded(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(maps.readAll()).contains(library);
}

// Seconds in a day, used to build the session ages in the data rows.
constexpr qint64 kDay = 86400;
} // namespace

// Each slot starts from init() and ends in cleanup(), so no test depends on another's home, server
// or kit log.
class TestAppDelegate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void freshHomeStartsTheKitsInOrderAndAsksForSettingsTwice();
    void freshSessionRestoresTheUserAndFetchesRights();
    void sessionAge_data();
    void sessionAge();
    void staleSessionSignsOutTellsTheServerAndAsksForSignIn();
    void withoutNetworkTheSettingsAreAskedOnce();
    void launchPushIsHandledAfterThreeAndAHalfSeconds();
    void settingsFileKeepsTheLastGoodReply();
    void rightsFailureShowsTheToastAndKeepsTheFile();
    void checkVersionWithoutNetworkAlerts();
    void terminationSavesTheObjectStore();
    void leftoversOfAnEarlierRunAreRemovedAtStart();
    void startUpLoadsNoHeavyModule();
    void networkStepsWaitForTheFirstFrame();
    void slowServerLeavesTheFirstFrameAlone_data();
    void slowServerLeavesTheFirstFrameAlone();

private:
    // Launches with the given options and returns only after the delayed network steps have
    // finished.
    void launch(const std::optional<QVariantMap> &options = std::nullopt);
    QList<AlertView *> alerts() const;

    // Owns the local server and the temporary home. It is replaced per test, and once more inside
    // slowServerLeavesTheFirstFrameAlone.
    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<AppDelegate> m_delegate;
};

// Animations are turned off once for the whole run, before any test slot.
void TestAppDelegate::initTestCase()
{
    Animations::setEnabled(false);
}

void TestAppDelegate::init()
{
    Kits::reset();
    Reachability::shared().setOverride(true);
    // A new fixture means a new home folder and server for every test, with the standard sample
    // replies.
    m_fixture = std::make_unique<ServerFixture>();
    m_fixture->server().setSamplesFolder(ServerFixture::samplesFolder());
    MyMessageObject::MySelfInfoUserID(std::nullopt); // nobody in memory from an earlier test
}

void TestAppDelegate::cleanup()
{
    // Lets events still queued from the test run before the delegate is destroyed. The delegate
    // goes before the fixture that holds its home and server.
    QTest::qWait(20);
    m_delegate.reset();
    m_fixture.reset();
    // Clears the global hooks that a launch may set, so the next test's launch installs its own.
    TabRootController::setSideBarFactory({});
    SessionSignOut::setKitCleanup({});
    Reachability::shared().setOverride(std::nullopt);
}

void TestAppDelegate::launch(const std::optional<QVariantMap> &options)
{
    // The first frame comes before the network steps, which is why hasFinishedLaunching is awaited
    // separately from the launch call's return value.
    m_delegate = std::make_unique<AppDelegate>();
    QVERIFY(m_delegate->didFinishLaunchingWithOptions(options));
    QTRY_VERIFY(m_delegate->hasFinishedLaunching());
}

QList<AlertView *> TestAppDelegate::alerts() const
{
    // Alerts are found as children of the delegate's window, so this works only after launch() has
    // made one.
    return m_delegate->mywindow()->findChildren<AlertView *>();
}

void TestAppDelegate::freshHomeStartsTheKitsInOrderAndAsksForSettingsTwice()
{
    // Every per-run flag is set beforehand, so the checks below can tell that launch removed each
    // one.
    for (const QString &flag : AppDelegate::perRunFlags())
        UserDefaults::standard().setValue(flag, QStringLiteral("1"));

    launch();

    for (const QString &flag : AppDelegate::perRunFlags())
        QVERIFY2(!UserDefaults::standard().contains(flag), qPrintable(flag));
    QVERIFY(UserDefaults::standard().contains(QStringLiteral("themeSkin")));
    QVERIFY(m_fixture->home().exists(QStringLiteral("Documents/tamorAddressList.db")));
    // First start: the intro pages, no tabs.
    auto *intro = qobject_cast<NavigationController *>(m_delegate->mywindow()->rootViewController());
    QVERIFY(intro);
    QVERIFY(qobject_cast<GHIntroductionViewController *>(intro->topViewController()));
    QVERIFY(m_delegate->mywindow()->isVisible());

    // The kit answers device registrations on its own time, so those are left out of the order.
    QStringList verbs = kitVerbs();
    // removeAll returns how many lines it removed. Requiring more than zero insists on at least
    // one device registration while ignoring when it happened.
    QVERIFY(verbs.removeAll(QStringLiteral("push.registerDevice")) > 0);
    QCOMPARE(
        verbs,
        (QStringList{QStringLiteral("map.start"), QStringLiteral("recorder.register"),
                     QStringLiteral("cloud.initialize"), QStringLiteral("share.register"),
                     QStringLiteral("share.configure"), QStringLiteral("share.configure"),
                     QStringLiteral("share.configure"), QStringLiteral("push.start"),
                     QStringLiteral("push.initForReregister"),
                     QStringLiteral("push.registerUserNotificationSettings"),
                     QStringLiteral("push.registerForRemoteNotifications"),
                     QStringLiteral("push.handleLaunching"), QStringLiteral("push.setApplicationBadgeNumber"),
                     QStringLiteral("push.handleLaunching+callbacks"),
                     QStringLiteral("push.registerForRemoteNotifications"),
                     QStringLiteral("analytics.setAppVersion"), QStringLiteral("analytics.start")}));
    const QString shareRegister =
        KitCallLog::shared().linesStartingWith(QStringLiteral("share.register")).value(0);
    // The share registration names its platforms in a fixed list, and its key never appears
    // anywhere in the log.
    QVERIFY(shareRegister.endsWith(QStringLiteral(" platforms=1,18,19,21,997,998")));
    QVERIFY(
        !KitCallLog::shared().lines().join(QLatin1Char('\n')).contains(QStringLiteral("tamor-share-key")));
    QVERIFY(KitCallLog::shared().lines().contains(QStringLiteral("analytics.setAppVersion 1.0.0")));

    // Waits for both settings requests, waits for quiet, then runs the launch-push delay at once.
    // The second quiet check shows that the delayed step adds no request.
    QVERIFY(waitForActions(m_fixture->server(), 2));
    QVERIFY(startUpQuietFor(m_fixture->server(), 100));
    Delay::fastForward(AppDelegate::kLaunchPushDelay);
    QVERIFY(startUpQuietFor(m_fixture->server(), 50));
    // Both settings requests; no session, so neither rights nor profile reload nor age check.
    QCOMPARE(actions(m_fixture->server()), (QStringList{QStringLiteral("8900"), QStringLiteral("8900")}));
    // With no signed-in user, the last settings request carries an empty Param.
    QCOMPARE(m_fixture->server().lastRequest().fieldText(QStringLiteral("Param")), QString());
    // The settings file is written only after the reply is handled, so the check retries until it
    // matches the sample.
    QTRY_COMPARE(PlistIO::readDictionary(StartupExchanges::settingsFilePath()).value(QStringLiteral("Value")),
                 QVariant(sampleValue(QStringLiteral("8900"), m_fixture->server().serverUrl())));
    QCOMPARE(StartupExchanges::settings()->value(QStringLiteral("Agreement")),
             QVariant(m_fixture->server().serverUrl() + QStringLiteral("/mobileweb/agreement.html")));
    QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("accessToken")),
             QStringLiteral("recorder-access-token"));
    // Without a session, no rights request goes out and no rights file is written.
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/AccountPermissions.plist")));
}

void TestAppDelegate::leftoversOfAnEarlierRunAreRemovedAtStart()
{
    // A run killed while it recorded, encoded and posted: part files, a recording and its AMR
    // never sent, a comment's take, the pending pictures of the post. The clip store stays.
    TestHome &home = m_fixture->home();
    // Files expected to go: every ".part", the dated recording and its AMR, and the
    // underscore-named comment take. The hyphen-named comment take, the "media-v" clip and the
    // finished theme file stay.
    const QStringList gone{
        QStringLiteral("20160303140509.wav.0.part"), QStringLiteral("20160303140509.wav"),
        QStringLiteral("20160303140509.amr.3.part"), QStringLiteral("20160303140501.amr"),
        QStringLiteral("comment_501.wav"),           QStringLiteral("theme-9001.wav.7.part")};
    const QStringList kept{QStringLiteral("comment-771.wav"), QStringLiteral("media-v73010.wav"),
                           QStringLiteral("theme-9001.wav")};
    for (const QString &name : gone + kept)
        home.writeFile(QStringLiteral("Documents/Audio/") + name, WavFiles::header(0));
    for (int i = 0; i < 3; ++i)
        home.writeFile(QStringLiteral("Documents/currentImages/currentImage%1.jpg").arg(i), "jpeg");

    launch();

    // QDir lists by name by default, which matches the alphabetical order of kept.
    QCOMPARE(QDir(home.documents() + QStringLiteral("/Audio")).entryList(QDir::Files), kept);
    QCOMPARE(QDir(home.documents() + QStringLiteral("/currentImages")).entryList(QDir::Files), QStringList());
}

void TestAppDelegate::freshSessionRestoresTheUserAndFetchesRights()
{
    markIntroPassed();
    // Stores a status value alongside the session before launch reads it.
    CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("0")}});
    storeSession(QStringLiteral("10086"), 60, QStringLiteral("UUID-SECRET"));

    // Launches by hand instead of through launch(), so that the "1501" request can be checked
    // before launching finishes.
    m_delegate = std::make_unique<AppDelegate>();
    QVERIFY(m_delegate->didFinishLaunchingWithOptions(std::nullopt));

    // The sign-in notice of push registration goes first, without holding up the launch.
    QVERIFY(waitForActions(m_fixture->server(), 1));
    QCOMPARE(actions(m_fixture->server()).value(0), QStringLiteral("1501"));
    QCOMPARE(m_fixture->server()
                 .requestsFor(QStringLiteral("1501"))
                 .first()
                 .param()
                 .value(QStringLiteral("LoginHash")),
             QVariant(QStringLiteral("UUID-SECRET")));
    QTRY_VERIFY(m_delegate->hasFinishedLaunching());
    // One sign-in notice, the rights request and two settings requests.
    QVERIFY(waitForActions(m_fixture->server(), 4));
    QVERIFY(startUpQuietFor(m_fixture->server(), 100));
    Delay::fastForward(AppDelegate::kSessionAgeDelay);
    QVERIFY(startUpQuietFor(m_fixture->server(), 50));
    // The rights and the second settings exchange go out side by side: either may arrive first.
    QStringList sent = actions(m_fixture->server());
    // Sorting from the second entry keeps "1501" first and lets the later three arrive in any
    // order. For example, 1501, 8900, 8100, 8900 becomes 1501, 8100, 8900, 8900.
    std::sort(sent.begin() + 1, sent.end());
    QCOMPARE(sent, (QStringList{QStringLiteral("1501"), QStringLiteral("8100"), QStringLiteral("8900"),
                                QStringLiteral("8900")}));
    // The rights request carries the user id and nothing else.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")}}));
    QTRY_COMPARE(PlistIO::readDictionary(AccountRights::filePath()).value(QStringLiteral("Value")),
                 QVariant(sampleValue(QStringLiteral("8100"), m_fixture->server().serverUrl())));

    // An intro already passed plus a valid session lands on the tab shell, with the first tab
    // selected.
    auto *tabs = qobject_cast<QDTabBarController *>(m_delegate->mywindow()->rootViewController());
    QVERIFY(tabs);
    QCOMPARE(tabs->selectedIndex(), 0);
    // The stored profile is loaded into the in-memory user.
    QCOMPARE(MyMessageObject::MySelfInfoUser()->MySelfUserID(), QStringLiteral("10086"));
    QCOMPARE(MyMessageObject::MySelfInfoUser()->MySelfName(), QStringLiteral("塔墨同学"));
    // The stored identity tags the device again; the old tag goes first.
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("push.deleteTag")),
             QStringList{QStringLiteral("push.deleteTag UserType_1")});
    // The UUID goes to the server only, never into any outside-kit call.
    QVERIFY(!KitCallLog::shared().lines().join(QLatin1Char('\n')).contains(QStringLiteral("UUID-SECRET")));
}

void TestAppDelegate::sessionAge_data()
{
    // afterCheck lists the requests that the age check adds. No row adds one at 23 hours; at 2
    // days and at 4 days 23 hours the check sends "1020"; from 5 days it sends "1501".
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QStringList>("afterCheck");
    QTest::newRow("23 hours") << qint64(23 * 3600) << QStringList();
    QTest::newRow("2 days") << 2 * kDay << QStringList{QStringLiteral("1020")};
    QTest::newRow("4 days 23 hours") << 4 * kDay + 23 * 3600 << QStringList{QStringLiteral("1020")};
    QTest::newRow("5 days") << 5 * kDay << QStringList{QStringLiteral("1501")};
    QTest::newRow("a month") << 30 * kDay << QStringList{QStringLiteral("1501")};
}

void TestAppDelegate::sessionAge()
{
    QFETCH(qint64, age);
    QFETCH(QStringList, afterCheck);
    markIntroPassed();
    storeSession(QStringLiteral("10086"), age);
    launch();
    // The check is due 1 s after launch; run it now rather than on the wall clock.
    Delay::fastForward(AppDelegate::kSessionAgeDelay);
    // Two settings requests and one rights request come with every stored session, plus whatever
    // the check adds.
    QVERIFY(waitForActions(m_fixture->server(), 3 + int(afterCheck.size())));
    QVERIFY(startUpQuietFor(m_fixture->server(), 100));
    QStringList sent = actions(m_fixture->server());
    // Picks out only the check's requests, in the order they were sent, so that exactly the
    // expected ones went out.
    const QStringList checkSent = sent.filter(QRegularExpression(QStringLiteral("^(1020|1501)$")));
    QCOMPARE(checkSent, afterCheck);
    // Both lists are sorted, so the comparison ignores the order in which the side-by-side
    // requests arrived.
    sent.sort();
    QStringList expected =
        QStringList{QStringLiteral("8900"), QStringLiteral("8900"), QStringLiteral("8100")} + afterCheck;
    expected.sort();
    QCOMPARE(sent, expected);
    // Each check request names the stored user.
    for (const QString &action : afterCheck)
        QCOMPARE(m_fixture->server().requestsFor(action).first().param().value(QStringLiteral("UserID")),
                 QVariant(QStringLiteral("10086")));
    // A reload keeps the session as it was written at sign-in.
    QCOMPARE(m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist")), age < 5 * kDay);
}

void TestAppDelegate::staleSessionSignsOutTellsTheServerAndAsksForSignIn()
{
    markIntroPassed();
    // Just past the five-day row boundary, so the stale path runs.
    storeSession(QStringLiteral("10086"), 5 * kDay + 60);
    // An authorized share platform gives the sign-out an authorization to cancel, which is logged
    // as platform=1.
    Kits::shareStandIn().setAuthorized(SharePlatform::SinaWeibo, true);
    bool filesPresentAtNotice = false;
    // Records whether the login file still existed at the moment the notice reached the server.
    // This shows that the notice is built before the session files are removed.
    connect(&m_fixture->server(), &LocalServer::requestRecorded, this, [&](const RecordedRequest &request) {
        if (request.action() == QLatin1String("1501"))
            filesPresentAtNotice = m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist"));
    });
    launch();
    // Drops the launch's kit calls, so only the sign-out's calls are checked below.
    KitCallLog::shared().clear();
    QList<QVariant> sideBarJumps;
    // The observer object carries the subscription and lives only as long as this test.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("SideBarJump"),
        [&](const Notification &note) { sideBarJumps << note.object; });

    Delay::fastForward(AppDelegate::kSessionAgeDelay);

    // The notice goes out without holding the check up.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    // This session was stored without a UUID, so the notice carries an empty LoginHash.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                          {QStringLiteral("LoginHash"), QString()}}));
    QVERIFY(filesPresentAtNotice);
    QTRY_VERIFY(!m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/10086.plist")));
    // The kit clean-up (the device token may still arrive from the launch meanwhile).
    QCOMPARE(
        KitCallLog::shared().lines().filter(
            QRegularExpression(QStringLiteral("^(share\\.cancel|push\\.unregister|analytics\\.profile)"))),
        (QStringList{QStringLiteral("share.cancelAuthorize platform=1"),
                     QStringLiteral("push.unregisterDevice"), QStringLiteral("analytics.profileSignOff")}));
    // Exactly one alert, with a single button, is shown, and the side bar is told to jump to
    // sign-in once.
    QCOMPARE(alerts().size(), 1);
    AlertView *alert = alerts().first();
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), AppDelegate::staleSessionMessage());
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QCOMPARE(sideBarJumps, QList<QVariant>{QVariant(QStringLiteral("toLogin"))});
}

void TestAppDelegate::withoutNetworkTheSettingsAreAskedOnce()
{
    // While unreachable, only the first settings request goes out, and the second is never sent.
    Reachability::shared().setOverride(false);
    launch();
    QVERIFY(waitForActions(m_fixture->server(), 1));
    QVERIFY(startUpQuietFor(m_fixture->server(), 200));
    QCOMPARE(actions(m_fixture->server()), QStringList{QStringLiteral("8900")});
    // The launch does not post the version check, so no network alert shows.
    QVERIFY(alerts().isEmpty());
}

void TestAppDelegate::launchPushIsHandledAfterThreeAndAHalfSeconds()
{
    markIntroPassed();
    // The push content is JSON inside JSON inside JSON, with escapes at each level. The inner
    // Level of 6 is the number that appears in the expected alert.
    const QString payload =
        QStringLiteral(R"({"customContent":"{\"ActionCode\":220,\"PushValue\":\"{\\\"Level\\\":6}\"}"})");
    launch(QVariantMap{{PushHandler::remoteNotificationLaunchKey(), payload}});
    // At 3.4 s nothing shows. The next 0.1 s reaches the 3.5 s delay, and the alert appears.
    Delay::fastForward(3.4);
    QVERIFY(alerts().isEmpty());
    Delay::fastForward(0.1);
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().first()->message(), QStringLiteral("恭喜，您已升级到6级!"));
}

void TestAppDelegate::settingsFileKeepsTheLastGoodReply()
{
    // The exchanges are driven directly, with no client and no launch.
    StartupExchanges exchanges(nullptr);
    auto send = [&](const QByteArray &reply) {
        m_fixture->server().setReply(QStringLiteral("8900"), reply);
        // Clearing the requests lets waitForActions(…, 1) wait for this exchange's request alone.
        m_fixture->server().clearRequests();
        exchanges.sendVersionRequest();
        QVERIFY(waitForActions(m_fixture->server(), 1));
    };
    send(LocalServer::successReply(QVariantMap{{QStringLiteral("Agreement"), QStringLiteral("http://a/1")}}));
    // No settings file until the first good reply is written.
    QTRY_COMPARE(StartupExchanges::settings().value_or(QVariantMap()).value(QStringLiteral("Agreement")),
                 QVariant(QStringLiteral("http://a/1")));
    // The bytes of the first good file, which every bad reply below must leave untouched.
    const QByteArray kept = m_fixture->home().readFile(QStringLiteral("Documents/shareAndUpdate.plist"));

    const auto settingsKept = [&] {
        return m_fixture->home().readFile(QStringLiteral("Documents/shareAndUpdate.plist")) == kept;
    };
    // Four kinds of bad reply: an empty Value, a Value that isn't JSON, a non-success code, and a
    // body that isn't JSON.
    for (const QByteArray &bad :
         {QByteArray(R"({"Code":"10000","Value":""})"), QByteArray(R"({"Code":"10000","Value":"not json"})"),
          LocalServer::codeReply(QStringLiteral("10001"),
                                 QVariantMap{{QStringLiteral("Agreement"), QStringLiteral("x")}}),
          QByteArray("<html/>")}) {
        send(bad);
        // Gives each bad reply time to be handled. The result is not asserted here; the byte
        // comparison after the loop is.
        Waits::holdsFor(100, settingsKept);
    }
    QCOMPARE(m_fixture->home().readFile(QStringLiteral("Documents/shareAndUpdate.plist")), kept);

    // A later good reply does replace the file.
    send(LocalServer::successReply(QVariantMap{{QStringLiteral("Agreement"), QStringLiteral("http://a/2")}}));
    QTRY_COMPARE(StartupExchanges::settings().value_or(QVariantMap()).value(QStringLiteral("Agreement")),
                 QVariant(QStringLiteral("http://a/2")));
}

void TestAppDelegate::rightsFailureShowsTheToastAndKeepsTheFile()
{
    // The toast is looked for among this window's children, so the window has to be shown first.
    MyWindow window;
    window.makeKeyAndVisible();
    WriteHelper::writeUserIDToFile(QStringLiteral("10086"), QStringLiteral("1"));
    AccountRights::write(QStringLiteral(R"({"RoleList":[]})"));
    const QByteArray before =
        m_fixture->home().readFile(QStringLiteral("Documents/AccountPermissions.plist"));
    SessionClient client;
    StartupExchanges exchanges(&client);

    // An error code in the reply leaves the rights file as it was and shows no toast.
    m_fixture->server().setReply(QStringLiteral("8100"), LocalServer::codeReply(QStringLiteral("10001")));
    exchanges.requestAccountPermissions();
    QVERIFY(waitForActions(m_fixture->server(), 1));
    Waits::holdsFor(100, [&] {
        return m_fixture->home().readFile(QStringLiteral("Documents/AccountPermissions.plist")) == before &&
               window.findChildren<QDAlerterView *>().isEmpty();
    });
    QCOMPARE(m_fixture->home().readFile(QStringLiteral("Documents/AccountPermissions.plist")), before);
    QVERIFY(window.findChildren<QDAlerterView *>().isEmpty());

    // A connection closed with no reply does show the one-second toast, and the file is still left
    // as it was.
    m_fixture->server().setFault(QStringLiteral("8100"), LocalServer::Fault::CloseWithoutReply);
    exchanges.requestAccountPermissions();
    QTRY_COMPARE(window.findChildren<QDAlerterView *>().size(), 1);
    QDAlerterView *tip = window.findChild<QDAlerterView *>();
    QCOMPARE(tip->lableMessage()->text(), QStringLiteral("加载失败，请在好网络环境下重试"));
    QCOMPARE(tip->time(), 1.0);
    QCOMPARE(m_fixture->home().readFile(QStringLiteral("Documents/AccountPermissions.plist")), before);
}

void TestAppDelegate::checkVersionWithoutNetworkAlerts()
{
    launch();
    QVERIFY(waitForActions(m_fixture->server(), 2));
    QVERIFY(startUpQuietFor(m_fixture->server(), 100));
    // The launch's own requests are cleared, so the counts below belong to the posted notification
    // alone.
    m_fixture->server().clearRequests();
    Reachability::shared().setOverride(false);
    // While unreachable, the version check sends nothing and shows one alert instead.
    NotificationCenter::defaultCenter().post(QStringLiteral("requestCheckVer"));
    QVERIFY(startUpQuietFor(m_fixture->server(), 100));
    QCOMPARE(actions(m_fixture->server()).size(), 0);
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().first()->message(), QStringLiteral("未检查到网络"));
    Reachability::shared().setOverride(true);
    // Once reachable again, the same post sends one settings request.
    NotificationCenter::defaultCenter().post(QStringLiteral("requestCheckVer"));
    QVERIFY(waitForActions(m_fixture->server(), 1));
    QCOMPARE(actions(m_fixture->server()), QStringList{QStringLiteral("8900")});
}

void TestAppDelegate::terminationSavesTheObjectStore()
{
    launch();
    // The object store is written to disk only at termination, not during launch.
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/TamorVel.sqlite")));
    m_delegate->applicationWillTerminate();
    QVERIFY(m_fixture->home().exists(QStringLiteral("Documents/TamorVel.sqlite")));
}

void TestAppDelegate::startUpLoadsNoHeavyModule()
{
    markIntroPassed();
    storeSession(QStringLiteral("10086"), 60);
    launch();
    QVERIFY(waitForActions(m_fixture->server(), 3));
    // Gives the start-up time to load anything. The asserts after it decide the test.
    Waits::holdsFor(100, [] {
        return !isLoaded(QStringLiteral("libQt6WebEngine")) && !isLoaded(QStringLiteral("libQt6Multimedia"));
    });
    QVERIFY(!isLoaded(QStringLiteral("libQt6WebEngine")));
    QVERIFY(!isLoaded(QStringLiteral("libQt6Multimedia")));
}

namespace {
// Notes whether any widget has painted yet.
class PaintSeen : public QObject
{
public:
    // Stays true once any widget has painted.
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only paint events on widgets count; paints of other objects don't.
        painted = painted || (event->type() == QEvent::Paint && watched->isWidgetType());
        // Returning false lets every event through unchanged.
        return false;
    }
};
} // namespace

void TestAppDelegate::networkStepsWaitForTheFirstFrame()
{
    markIntroPassed();
    storeSession(QStringLiteral("10086"), 60);
    m_delegate = std::make_unique<AppDelegate>();
    PaintSeen paint;
    // The filter is installed on the whole application before launch, so the first paint of any
    // window is seen.
    qApp->installEventFilter(&paint);
    QStringList paintedAtRequest;
    connect(&m_fixture->server(), &LocalServer::requestRecorded, &paint, [&](const RecordedRequest &request) {
        // Tags each action with whether a paint had happened by then. Any "-" in the list means a
        // request went out before the first frame.
        paintedAtRequest << request.action() + (paint.painted ? "+" : "-");
    });
    QVERIFY(m_delegate->didFinishLaunchingWithOptions(std::nullopt));
    // The tab shell is up, and neither the server nor analytics has heard from the app.
    QVERIFY(m_delegate->mywindow()->isVisible());
    // Right after the launch call returns, the network steps and analytics have not started yet.
    QVERIFY(!m_delegate->hasFinishedLaunching());
    QVERIFY(KitCallLog::shared().linesStartingWith(QStringLiteral("analytics.start")).isEmpty());
    QTRY_VERIFY(m_delegate->hasFinishedLaunching());
    QVERIFY(waitForActions(m_fixture->server(), 3));
    qApp->removeEventFilter(&paint);
    QCOMPARE(paintedAtRequest.filter(QStringLiteral("-")), QStringList());
    // Analytics starts once, after the first frame.
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("analytics.start")).size(), 1);
}

void TestAppDelegate::slowServerLeavesTheFirstFrameAlone_data()
{
    // Stall never answers; Trickle answers one byte per interval.
    QTest::addColumn<LocalServer::Fault>("fault");
    QTest::newRow("stalled") << LocalServer::Fault::Stall;
    QTest::newRow("one byte at a time") << LocalServer::Fault::Trickle;
}

void TestAppDelegate::slowServerLeavesTheFirstFrameAlone()
{
    QFETCH(LocalServer::Fault, fault);
    // Long enough that a launch waiting for any reply could not pass for a slow machine.
    constexpr int kDeadline = 3000;
    // The first fixture is released before the second is made.
    m_fixture.reset(); // one fixture at a time
    // The deadline is handed to the fixture and bounds each request to the slow server.
    m_fixture = std::make_unique<ServerFixture>(kDeadline);
    // The samples folder is found relative to this source file.
    m_fixture->server().setSamplesFolder(QFINDTESTDATA("../../../testserver/samples"));
    m_fixture->server().setDefaultFault(fault);
    // 200 ms per byte keeps the trickle going well inside the 3000 ms deadline.
    m_fixture->server().setTrickleInterval(200); // well inside the deadline, byte after byte
    markIntroPassed();
    // A stored session with a UUID: launch sends the sign-in notice, the settings and the rights.
    storeSession(QStringLiteral("10086"), 60, QStringLiteral("UUID-SECRET"));
    m_delegate = std::make_unique<AppDelegate>();
    PaintSeen paint;
    qApp->installEventFilter(&paint);
    QElapsedTimer clock;
    clock.start();

    QVERIFY(m_delegate->didFinishLaunchingWithOptions(std::nullopt));
    // The launch call itself must return within 1.5 s, even though no reply has arrived.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(paint.painted, 2000);
    // The time of the first paint. The deadline check below is measured from it.
    const qint64 firstFrame = clock.elapsed();
    qApp->removeEventFilter(&paint);
    QVERIFY2(firstFrame < 2000, qPrintable(QString::number(firstFrame)));

    QTRY_VERIFY(m_delegate->hasFinishedLaunching());
    QVERIFY(waitForActions(m_fixture->server(), 4, 3000));
    QStringList sent = actions(m_fixture->server());
    // Even with a slow server, the sign-in notice goes out first.
    QCOMPARE(sent.value(0), QStringLiteral("1501"));
    sent.sort();
    QCOMPARE(sent, (QStringList{QStringLiteral("1501"), QStringLiteral("8100"), QStringLiteral("8900"),
                                QStringLiteral("8900")}));
    // Each request ends by its deadline: the app lets go of every connection, and the failed
    // rights request says so.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().heldConnections(), 0, kDeadline + 1500);
    QVERIFY2(clock.elapsed() < firstFrame + kDeadline + 1500, qPrintable(QString::number(clock.elapsed())));
    // (The me tab's own level request fails too and says so in its own words.)
    const auto toastTexts = [this] {
        QStringList texts;
        for (QDAlerterView *tip : m_delegate->mywindow()->findChildren<QDAlerterView *>())
            texts << tip->lableMessage()->text();
        return texts;
    };
    // The rights failure shows its toast text exactly once; the me tab's failure toast has
    // different text.
    QTRY_COMPARE(toastTexts().count(QStringLiteral("加载失败，请在好网络环境下重试")), 1);
    // A failed rights exchange never creates the rights file.
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/AccountPermissions.plist")));
}

// Builds the application object and runs every slot in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
