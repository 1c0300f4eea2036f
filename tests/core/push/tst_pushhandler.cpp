#include "StandInScreen.h"
#include "core/push/PushHandler.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/MyWindow.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/skin/SkinTheme.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/NavigationController.h"

#include "ServerFixture.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// Puts customContent next to a fixed aps alert; customContent may be a map or a JSON string, so
// tests cover both shapes the handler must read.
QVariantMap payload(const QVariant &customContent)
{
    return {{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("塔墨维")}}},
            {QStringLiteral("customContent"), customContent}};
}

// The code goes in as an int, e.g. codePayload(310) gives customContent {"ActionCode": 310},
// unlike the text code levelPayload uses.
QVariantMap codePayload(int code)
{
    return payload(QVariantMap{{QStringLiteral("ActionCode"), code}});
}

// A 220 payload with "customContent" and "PushValue" both as JSON text, as the service sends them.
QVariantMap levelPayload(const QString &levelJson)
{
    // levelJson is spliced in raw: "5" gives {"Level":5}, "\"3\"" gives {"Level":"3"}, and null or
    // 2.5 pass through unchanged for the parsing tests.
    const QString pushValue = QStringLiteral(R"({"Level":%1})").arg(levelJson);
    const QVariantMap content{{QStringLiteral("ActionCode"), QStringLiteral("220")},
                              {QStringLiteral("PushValue"), pushValue}};
    // The whole map becomes compact JSON text, so the handler must decode customContent and then
    // PushValue a second time to reach Level.
    return payload(QString::fromUtf8(QJsonDocument::fromVariant(content).toJson(QJsonDocument::Compact)));
}

// Writes the user ID file and the user info file; the sign-out tests then check whether the login
// user file in the fixture home is removed or kept.
void signIn(const QString &userId)
{
    WriteHelper::writeUserIDToFile(userId, QStringLiteral("1"));
    WriteHelper::writeUserInfosToFileWithDictionary({{QStringLiteral("UserID"), userId}});
}

// Every shot from this test goes into the "startup" group under the given name.
void shot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "startup", name);
}
} // namespace

class TestPushHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void alertsOfTheMessageCodes_data();
    void alertsOfTheMessageCodes();
    void systemMessageConfirmOpensTheMessagesHub();
    void levelUpConfirmOpensTheRightsPageOfThatLevel();
    void levelIsTakenAsANumberOnly_data();
    void levelIsTakenAsANumberOnly();
    void teacherStudentButtonsOnlyClose();
    void signedInElsewhereSignsOutWithoutNotice();
    void disabledAccountTellsTheServerFirst();
    void zeroOrUnknownCodesShowNothing();
    void launchPayloadIsHandledLater();
    void deviceTokenNeverReachesTheLogInClear();

private:
    QList<AlertView *> alerts() const { return m_window->findChildren<AlertView *>(); }
    // Returns null if the selected tab is not a navigation controller; the tests dereference it
    // directly, so they rely on the selected tab being a stack.
    NavigationController *selectedStack() const;
    // The sign-out notices ("1501") the server got; the tabs' own requests are left out.
    QList<RecordedRequest> signOutNotices() const;

    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<MyWindow> m_window;
    QDTabBarController *m_tabs = nullptr;
    std::unique_ptr<PushHandler> m_handler;
};

void TestPushHandler::initTestCase()
{
    // Turned off once for the whole run so alerts and pushes finish without animation waits; QTRY
    // checks still cover dismissals that settle on the event loop.
    Animations::setEnabled(false);
}

QList<RecordedRequest> TestPushHandler::signOutNotices() const
{
    // Filtering by action 1501 leaves out the data requests the tabs send as they appear, so
    // counts reflect only sign-out notices.
    return m_fixture->server().requestsFor(QStringLiteral("1501"));
}

void TestPushHandler::init()
{
    Kits::reset();
    // Forces reachability on so code under test sees a connection regardless of the host; cleanup
    // drops the override with nullopt.
    Reachability::shared().setOverride(true);
    m_fixture = std::make_unique<ServerFixture>();
    SkinTheme::ensureDefault();
    // Installed before the window exists so pages opened from alert buttons are StandInScreen
    // objects whose title and detail the tests read.
    StandInScreen::installIntoDrawerScreens();
    // Registered before any 900 or 905 push; cleanup clears it again with an empty setKitCleanup.
    PushHandler::installSignOutKitCleanup();
    m_window = std::make_unique<MyWindow>();
    m_tabs = StatusType::createWindController();
    m_window->setRootViewController(m_tabs);
    m_window->makeKeyAndVisible();
    m_handler = std::make_unique<PushHandler>();
    m_handler->connectPushKit();
}

void TestPushHandler::cleanup()
{
    // Teardown runs in reverse of creation: handler, then the window holding its alerts, then the
    // server fixture.
    m_handler.reset();
    m_window.reset();
    m_fixture.reset();
    SessionSignOut::setKitCleanup({});
    // Assigning a default-constructed value undoes installIntoDrawerScreens for the next test.
    DrawerScreens::shared() = DrawerScreens{};
    Reachability::shared().setOverride(std::nullopt);
}

NavigationController *TestPushHandler::selectedStack() const
{
    return qobject_cast<NavigationController *>(m_tabs->selectedViewController());
}

void TestPushHandler::alertsOfTheMessageCodes_data()
{
    QTest::addColumn<QVariantMap>("payload");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tag");
    // Each row pairs a payload with the expected message and alert tag; "101 as text" checks that
    // the code as a string inside JSON text gives the same alert as an int.
    QTest::newRow("101") << codePayload(101) << QStringLiteral("你收到一条系统消息，请到系统消息查看")
                         << int(PushHandler::SystemMessageAlert);
    QTest::newRow("101 as text") << payload(QStringLiteral(R"({"ActionCode":"101"})"))
                                 << QStringLiteral("你收到一条系统消息，请到系统消息查看")
                                 << int(PushHandler::SystemMessageAlert);
    QTest::newRow("220") << levelPayload(QStringLiteral("5")) << QStringLiteral("恭喜，您已升级到5级!")
                         << int(PushHandler::LevelUpAlert);
    QTest::newRow("310") << codePayload(310) << QStringLiteral("你收到一条师生关系消息，请到系统消息查看")
                         << int(PushHandler::TeacherStudentAlert);
}

void TestPushHandler::alertsOfTheMessageCodes()
{
    QFETCH(QVariantMap, payload);
    QFETCH(QString, message);
    QFETCH(int, tag);
    // Through the push kit's own channel, as a live notification.
    Kits::pushStandIn().deliver(payload);
    QCOMPARE(alerts().size(), 1);
    AlertView *alert = alerts().first();
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->tag(), tag);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
    // The kit heard of the payload: report, receipt handling, the dispatcher's report.
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("push.receipt")).size(), 3);
    // The data tag becomes part of the file name with spaces turned into hyphens, e.g. "101 as
    // text" saves push-alert-101-as-text.
    shot(m_window.get(),
         QStringLiteral("push-alert-%1")
             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
}

void TestPushHandler::systemMessageConfirmOpensTheMessagesHub()
{
    Kits::pushStandIn().deliver(codePayload(101));
    // Button 0 is the cancel button: the alert closes and the stack stays at its single root.
    QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(0)));
    QTRY_VERIFY(alerts().isEmpty());
    QCOMPARE(selectedStack()->viewControllers().size(), 1);

    Kits::pushStandIn().deliver(codePayload(101));
    // Button 1 confirms, which pushes the messages page onto the selected stack.
    QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(1)));
    auto *page = qobject_cast<StandInScreen *>(selectedStack()->topViewController());
    QVERIFY(page);
    QCOMPARE(page->screenTitle(), QStringLiteral("动态消息"));
}

void TestPushHandler::levelUpConfirmOpensTheRightsPageOfThatLevel()
{
    Kits::pushStandIn().deliver(levelPayload(QStringLiteral("7")));
    // A later push replaces the kept payload only when it is a level-up.
    Kits::pushStandIn().deliver(codePayload(310));
    QCOMPARE(alerts().size(), 2);
    // The later alert stands on top: it is answered first, then the level-up one under it.
    AlertView *levelUp = nullptr;
    // Every alert other than the level-up one is cancelled; the level-up one is kept to confirm
    // afterwards.
    for (AlertView *alert : alerts()) {
        if (alert->tag() == PushHandler::LevelUpAlert)
            levelUp = alert;
        else
            QVERIFY(Touch::tap(alert->buttonAtIndex(0)));
    }
    QVERIFY(levelUp);
    // Waits until only the level-up alert remains before confirming it.
    QTRY_COMPARE(alerts().size(), 1);
    QVERIFY(Touch::tap(levelUp->buttonAtIndex(1)));
    auto *page = qobject_cast<StandInScreen *>(selectedStack()->topViewController());
    QVERIFY(page);
    QCOMPARE(page->screenTitle(), QStringLiteral("用户权限"));
    // The detail is built from level 7, the kept 220 payload, even though a 310 push came after
    // it.
    QCOMPARE(page->detail(), PushHandler::levelRightsAddress(QStringLiteral("7")));
    QVERIFY(page->detail().endsWith(QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html?userLv=7")));
}

void TestPushHandler::levelIsTakenAsANumberOnly_data()
{
    QTest::addColumn<QString>("levelJson");
    QTest::addColumn<QString>("level");
    // Rows with an empty expected level cover levels that are not a whole number; the message then
    // shows no number and the address ends in "?userLv=" with nothing after it.
    QTest::newRow("number") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("number as text") << QStringLiteral("\"3\"") << QStringLiteral("3");
    QTest::newRow("address text") << QStringLiteral("\"3&next=http://evil\"") << QString();
    QTest::newRow("fraction") << QStringLiteral("2.5") << QString();
    QTest::newRow("missing") << QStringLiteral("null") << QString();
}

void TestPushHandler::levelIsTakenAsANumberOnly()
{
    QFETCH(QString, levelJson);
    QFETCH(QString, level);
    Kits::pushStandIn().deliver(levelPayload(levelJson));
    QCOMPARE(alerts().first()->message(), QStringLiteral("恭喜，您已升级到%1级!").arg(level));
    QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(1)));
    auto *page = qobject_cast<StandInScreen *>(selectedStack()->topViewController());
    QVERIFY(page);
    // For the empty-level rows this reduces to endsWith("?userLv="), so nothing from the pushed
    // text reaches the address.
    QVERIFY(page->detail().endsWith(QStringLiteral("?userLv=") + level));
}

void TestPushHandler::teacherStudentButtonsOnlyClose()
{
    // Both buttons of the 310 alert only dismiss; each round checks the stack is still at its
    // root.
    for (int button : {0, 1}) {
        Kits::pushStandIn().deliver(codePayload(310));
        QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(button)));
        QTRY_VERIFY(alerts().isEmpty());
        QCOMPARE(selectedStack()->viewControllers().size(), 1);
    }
}

void TestPushHandler::signedInElsewhereSignsOutWithoutNotice()
{
    signIn(QStringLiteral("10086"));
    // One held authorisation gives the clean-up exactly one share cancel to make, matched by the
    // single share line expected below.
    Kits::shareStandIn().setAuthorized(SharePlatform::QQ, true);
    // Cleared after setup so only calls made while handling the push are compared.
    KitCallLog::shared().clear();
    // Kept to show that signing out does not replace the root screen.
    ViewController *screenUnder = m_window->rootViewController();

    Kits::pushStandIn().deliver(codePayload(900));

    // Checked right after deliver with no wait, so the local sign-in files are removed during
    // delivery.
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    QVERIFY(!m_fixture->home().exists(QStringLiteral("Documents/10086.plist")));
    // The home tab under the alert asks for its own data; no sign-out notice goes.
    QVERIFY(Waits::holdsFor(50, [this] { return signOutNotices().isEmpty(); }));
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().first()->message(), PushHandler::signedInElsewhereMessage());
    QCOMPARE(alerts().first()->tag(), int(PushHandler::SignOutAlert));
    QCOMPARE(m_window->rootViewController(), screenUnder);
    // The kit clean-up: the held QQ authorisation only, the push device, the analytics profile.
    const QStringList kitCalls = KitCallLog::shared().lines().filter(QRegularExpression(
        QStringLiteral("^(share\\.cancelAuthorize|push\\.unregisterDevice|analytics\\.profileSignOff)")));
    QCOMPARE(kitCalls, (QStringList{QStringLiteral("share.cancelAuthorize platform=998"),
                                    QStringLiteral("push.unregisterDevice"),
                                    QStringLiteral("analytics.profileSignOff")}));
    shot(m_window.get(), QStringLiteral("push-alert-900"));

    // A second 900 with the device already unregistered does not unregister again.
    KitCallLog::shared().clear();
    // The log was cleared, so any unregister line here would come from this second push alone.
    Kits::pushStandIn().deliver(codePayload(900));
    QVERIFY(KitCallLog::shared().linesStartingWith(QStringLiteral("push.unregisterDevice")).isEmpty());
}

void TestPushHandler::disabledAccountTellsTheServerFirst()
{
    signIn(QStringLiteral("10086"));
    // Set by the slot below at the moment the 1501 request is recorded, proving the notice goes
    // out while the login file still exists.
    bool filesPresentAtNotice = false;
    connect(&m_fixture->server(), &LocalServer::requestRecorded, this, [&](const RecordedRequest &request) {
        if (request.action() == QLatin1String("1501"))
            filesPresentAtNotice = m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist"));
    });

    Kits::pushStandIn().deliver(codePayload(905));

    QTRY_COMPARE(signOutNotices().size(), 1);
    const RecordedRequest notice = signOutNotices().first();
    QCOMPARE(notice.action(), QStringLiteral("1501"));
    // LoginHash is sent as an empty string, since signIn wrote no hash.
    QCOMPARE(notice.param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                                          {QStringLiteral("LoginHash"), QString()}}));
    QVERIFY(filesPresentAtNotice);
    // Awaited because the files go only after the notice has been sent.
    QTRY_VERIFY(!m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    QCOMPARE(alerts().first()->message(), PushHandler::disabledMessage());
    shot(m_window.get(), QStringLiteral("push-alert-905"));
}

void TestPushHandler::zeroOrUnknownCodesShowNothing()
{
    signIn(QStringLiteral("10086"));
    // Four payloads that must show nothing: code 0, unknown code 555, an aps that is not a map
    // with no customContent, and customContent text that is not JSON.
    for (const QVariantMap &p : {codePayload(0), codePayload(555), QVariantMap{{QStringLiteral("aps"), 1}},
                                 payload(QStringLiteral("not json"))})
        Kits::pushStandIn().deliver(p);
    QVERIFY(Waits::holdsFor(20, [this] { return alerts().isEmpty(); }));
    // The login file survives, so none of these payloads signed the user out.
    QVERIFY(m_fixture->home().exists(QStringLiteral("Documents/tmvLoginUser.plist")));
    // An unknown code is still reported to the kit by the dispatcher; code 0 is not.
    QCOMPARE(PushHandler::actionCodeOf(codePayload(555)), 555);
    // One receipt line per delivered payload, plus the dispatcher's report for 555.
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("push.receipt ")).size(), 4 + 1);
}

void TestPushHandler::launchPayloadIsHandledLater()
{
    // The platform keeps the launching push under its launch key; the options themselves may be
    // the payload too.
    m_handler->handleNotificationFromPushHub(
        QVariantMap{{PushHandler::remoteNotificationLaunchKey(), levelPayload(QStringLiteral("4"))}});
    // The payload under the launch key is unwrapped and its alert shown at once.
    QCOMPARE(alerts().first()->message(), QStringLiteral("恭喜，您已升级到4级!"));
    QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(0)));
    QTRY_VERIFY(alerts().isEmpty());

    // Options given as the payload itself, with no launch key, are handled the same way.
    m_handler->handleNotificationFromPushHub(codePayload(101));
    QCOMPARE(alerts().size(), 1);
    QVERIFY(Touch::tap(alerts().first()->buttonAtIndex(0)));
    QTRY_VERIFY(alerts().isEmpty());

    // A map with neither the launch key nor any customContent, and a missing value, both show
    // nothing.
    m_handler->handleNotificationFromPushHub(
        QVariantMap{{QStringLiteral("url"), QStringLiteral("tamor://x")}});
    m_handler->handleNotificationFromPushHub(std::nullopt);
    QVERIFY(alerts().isEmpty());
}

namespace {
// Global because a Qt message handler is a plain function with no context to hold the log.
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}
} // namespace

void TestPushHandler::deviceTokenNeverReachesTheLogInClear()
{
    g_log.clear();
    // The previous handler is kept and put back below so later output reaches it again.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    Kits::push().registerForRemoteNotifications();
    // The token arrives on the event loop; the handler logs once it has registered the device.
    (void)QTest::qWaitFor(
        [] { return g_log.join(QLatin1Char('\n')).contains(QStringLiteral("device registered")); });
    qInstallMessageHandler(previous);
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("push.registerDevice")).size(), 1);
    const QString all = g_log.join(QLatin1Char('\n'));
    QVERIFY(all.contains(QStringLiteral("device registered")));
    // The token must appear neither as raw Latin-1 text nor in its hex form.
    QVERIFY(!all.contains(QString::fromLatin1(PushKitStandIn::deviceToken())));
    QVERIFY(!all.contains(QString::fromLatin1(PushKitStandIn::deviceToken().toHex())));
}

QTEST_MAIN(TestPushHandler)
#include "tst_pushhandler.moc"
