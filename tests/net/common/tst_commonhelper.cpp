/*
 * Tests CommonHelper's sign-in checks, alerts and toasts, text checks, request parameters, server
 * notices, push registration, lookup tables, date arithmetic, placeholder images and sharing. init
 * resets the kits, forces reachability on and shows a fresh Window. Alerts and toasts the helper
 * raises are then found as children of m_window. cleanup drains queued events before dropping the
 * window and clearing the reachability override. Tests that read or write stored files create a
 * TestHome first, network tests start a ServerFixture whose requests are counted and inspected,
 * and push and share tests read back the kits' recorded calls and content.
 */
#include "core/common/CommonHelper.h"

#include "kit/ui/QDAlerterView.h"
#include "net/session/CacheController.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include "RequestRecorder.h"
#include "ServerFixture.h"
#include "TestHome.h"
#include "Waits.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

namespace {
// Stores the user ID with identity "1" and a profile whose UserID matches it. The extras are
// merged in with QVariantMap::insert, so a UserID key among them would replace the one set here.
void signIn(const QString &userId, const QVariantMap &profileExtras = {})
{
    WriteHelper::writeUserIDToFile(userId, QStringLiteral("1"));
    QVariantMap profile{{QStringLiteral("UserID"), userId}};
    profile.insert(profileExtras);
    WriteHelper::writeUserInfosToFileWithDictionary(profile);
}

// Joins each alert's title and message with '|' so one string comparison checks both.
QStringList alertTexts(Window &window)
{
    QStringList texts;
    for (AlertView *alert : window.findChildren<AlertView *>())
        texts << alert->title() + QLatin1Char('|') + alert->message();
    return texts;
}

// Builds the same title|message form from a toast's two labels.
QStringList toastTexts(Window &window)
{
    QStringList texts;
    for (QDAlerterView *tip : window.findChildren<QDAlerterView *>())
        texts << tip->lableTitle()->text() + QLatin1Char('|') + tip->lableMessage()->text();
    return texts;
}

// Deleting the overlays lets the next QTRY_COMPARE see only what the following call raises.
void closeOverlays(Window &window)
{
    qDeleteAll(window.findChildren<AlertView *>());
    qDeleteAll(window.findChildren<QDAlerterView *>());
}
} // namespace

class TestCommonHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signInTestNeedsAStoredNonEmptyID();
    void networkChecksAlertOnlyWhenAskedAndUnreachable();
    void toastCarriesTitleAndMessage();
    void blankText_data();
    void blankText();
    void email_data();
    void email();
    void uuidTextForm();
    void pagingParametersUseTheSessionUserOrZero();

    void signInAndSignOutNoticesOnTheWire();
    void noticesNeedAUserID();

    void pushRegistrationOfASignedInUser();
    void pushRegistrationWithoutUUIDStillTagsAndRegisters();
    void pushRegistrationSkipsPlatformWhenKitIsUnregistered();
    void deviceTagByStoredStatus_data();
    void deviceTagByStoredStatus();

    void identityFileFromRoleAndSubject();
    void subjectLookups();
    void gradeLookups();
    void labelTreeIsStoredOnlyWhenGiven();

    void wholeDaysHoursMinutes_data();
    void wholeDaysHoursMinutes();
    void dateTextRoundTrip();

    void remoteImageNullAddressesShowThePlaceholder_data();
    void remoteImageNullAddressesShowThePlaceholder();

    void shareStraightToPlatform();
    void shareLinkEncodesTheThemeID();
    void shareOutcomeToasts();
    void shareSheetOutcomeAlerts();

private:
    std::unique_ptr<Window> m_window;
};

// Set once for the whole run. Nothing in this file turns animations back on.
void TestCommonHelper::initTestCase()
{
    Animations::setEnabled(false);
}

// Kit state is reset before each test. This lets tests expect exact call counts, tags and last
// shared content from their own calls. Reachability forced to true makes the checks report
// ReachableViaWiFi.
void TestCommonHelper::init()
{
    Kits::reset();
    Reachability::shared().setOverride(true);
    m_window = std::make_unique<Window>();
    m_window->makeKeyAndVisible();
}

void TestCommonHelper::cleanup()
{
    QCoreApplication::processEvents(); // share answers still queued (zero-time timers) belong to this test
    m_window.reset();
    // nullopt removes the override instead of forcing a value.
    Reachability::shared().setOverride(std::nullopt);
}

// checkIsLogined needs a stored, non-empty UserID and, when given an identity argument, a match
// with the stored identity.
void TestCommonHelper::signInTestNeedsAStoredNonEmptyID()
{
    TestHome home;
    // The fresh home holds no sign-in file, so this fails.
    QVERIFY(!CommonHelper::checkIsLogined(QStringLiteral("0")));
    // A file that exists but holds an empty UserID still counts as signed out.
    PlistIO::write(WriteHelper::loginUserFilePath(),
                   QVariantMap{{QStringLiteral("UserID"), QString()},
                               {QStringLiteral("UserType"), QStringLiteral("1")}});
    QVERIFY(!CommonHelper::checkIsLogined(QStringLiteral("0")));
    signIn(QStringLiteral("10086"));
    QVERIFY(CommonHelper::checkIsLogined(QStringLiteral("0")));
    // Passing no identity skips the identity match.
    QVERIFY(CommonHelper::checkIsLogined(std::nullopt));
    // Every sign-in stores identity "1", which matches "0" only.
    QVERIFY(!CommonHelper::checkIsLogined(QStringLiteral("1")));
}

// With reachability on, neither check alerts. With it off, both report NotReachable, but only the
// WithAlertMsg variant raises an alert, and that alert has a single button.
void TestCommonHelper::networkChecksAlertOnlyWhenAskedAndUnreachable()
{
    QCOMPARE(CommonHelper::hostReachCheck(), CommonHelper::ReachableViaWiFi);
    QCOMPARE(CommonHelper::hostReachCheckWithAlertMsg(), CommonHelper::ReachableViaWiFi);
    QVERIFY(alertTexts(*m_window).isEmpty());

    Reachability::shared().setOverride(false);
    QCOMPARE(CommonHelper::hostReachCheck(), CommonHelper::NotReachable);
    QVERIFY(alertTexts(*m_window).isEmpty());
    QCOMPARE(CommonHelper::hostReachCheckWithAlertMsg(), CommonHelper::NotReachable);
    QCOMPARE(alertTexts(*m_window), QStringList{QStringLiteral("提示|未检查到网络")});
    AlertView *alert = m_window->findChild<AlertView *>();
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
}

void TestCommonHelper::toastCarriesTitleAndMessage()
{
    // The second argument becomes the toast's display time, read back below as time().
    QDAlerterView *tip =
        CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1.0);
    QVERIFY(tip);
    QCOMPARE(toastTexts(*m_window), QStringList{QStringLiteral("提示|加载失败，请在好网络环境下重试")});
    QCOMPARE(tip->time(), 1.0);
}

// Rows cover an invalid QVariant, a null pointer, an empty string, whitespace and real text.
void TestCommonHelper::blankText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("blank");
    QTest::newRow("none") << QVariant() << true;
    QTest::newRow("null") << QVariant::fromValue(nullptr) << true;
    QTest::newRow("empty") << QVariant(QString()) << true;
    // Only spaces and tabs count as blank. The next row shows that a newline makes the text
    // non-blank.
    QTest::newRow("spaces and tabs") << QVariant(QStringLiteral(" \t  \t")) << true;
    QTest::newRow("line break counts") << QVariant(QStringLiteral(" \n ")) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("  塔墨 ")) << false;
}

void TestCommonHelper::blankText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, blank);
    QCOMPARE(CommonHelper::stringIsBlankString(value), blank);
}

// A two-letter ending such as cn passes, while one- and five-letter endings fail. The whole text
// must match, so anything after the address fails.
void TestCommonHelper::email_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("a.b_c%d+e-f@mail.tamor.cn") << true;
    QTest::newRow("five letter end") << QStringLiteral("a@b.abcde") << false;
    QTest::newRow("no at") << QStringLiteral("ab.cn") << false;
    QTest::newRow("trailing text") << QStringLiteral("a@b.cn x") << false;
    QTest::newRow("one letter end") << QStringLiteral("a@b.c") << false;
}

void TestCommonHelper::email()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(CommonHelper::isValidateEmail(text), valid);
}

// Expects uppercase hex in 8-4-4-4-12 groups, and a fresh value on each call.
void TestCommonHelper::uuidTextForm()
{
    const QString a = CommonHelper::getUniqueStrByUUID();
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(a)
            .hasMatch());
    QVERIFY(a != CommonHelper::getUniqueStrByUUID());
}

// Page index and page size come back as text. UserID is "0" until someone signs in, then it is the
// session's ID, whatever the other arguments are. The label list passes through unchanged.
void TestCommonHelper::pagingParametersUseTheSessionUserOrZero()
{
    TestHome home;
    const QVariantList labels{QStringLiteral("3"), QStringLiteral("9")};
    QVariantMap params = CommonHelper::postDicParams(2, 20, QStringLiteral("1"), QStringLiteral("5"),
                                                     QStringLiteral("0"), labels);
    QCOMPARE(params.value(QStringLiteral("PageIndex")), QVariant(QStringLiteral("2")));
    QCOMPARE(params.value(QStringLiteral("PageShowNumber")), QVariant(QStringLiteral("20")));
    QCOMPARE(params.value(QStringLiteral("UserID")), QVariant(QStringLiteral("0")));
    QCOMPARE(params.value(QStringLiteral("LabelList")), QVariant(labels));
    signIn(QStringLiteral("77"));
    params =
        CommonHelper::postDicParams(1, 20, QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0"), {});
    QCOMPARE(params.value(QStringLiteral("UserID")), QVariant(QStringLiteral("77")));
}

// The two tellserverimloginedWithUserID overloads both send action 1501 with UserID and LoginHash,
// but only the one taking a bool hands the reply to the receiver.
void TestCommonHelper::signInAndSignOutNoticesOnTheWire()
{
    ServerFixture fixture;
    QVERIFY(fixture.isListening());
    RequestRecorder recorder;
    CommonHelper::tellserverimloginedWithUserID(QStringLiteral("10086"), &recorder, QStringLiteral("HASH-1"));
    // The helper reads no reply, and nothing waits for one.
    QVERIFY(fixture.server().waitForRequests(1));
    QCOMPARE(fixture.server().requestCount(), 1);
    QVERIFY(recorder.outcomes.isEmpty());
    RecordedRequest sent = fixture.server().lastRequest();
    QCOMPARE(sent.action(), QStringLiteral("1501"));
    QCOMPARE(sent.param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                                        {QStringLiteral("LoginHash"), QStringLiteral("HASH-1")}}));

    // This overload sends an empty LoginHash, and its reply reaches the recorder as one outcome
    // tagged kNoticeTag.
    CommonHelper::tellserverimloginedWithUserID(QStringLiteral("10086"), true, &recorder);
    QVERIFY(fixture.server().waitForRequests(2));
    QCOMPARE(fixture.server().requestCount(), 2);
    sent = fixture.server().lastRequest();
    QCOMPARE(sent.param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                                        {QStringLiteral("LoginHash"), QString()}}));
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.outcomes.size(), 1);
    QCOMPARE(recorder.outcomes.first().tag, CommonHelper::kNoticeTag);
}

// With an empty user ID neither overload sends anything, checked by watching 50 ms for action
// 1501.
void TestCommonHelper::noticesNeedAUserID()
{
    ServerFixture fixture;
    CommonHelper::tellserverimloginedWithUserID(QString(), nullptr, QStringLiteral("HASH"));
    CommonHelper::tellserverimloginedWithUserID(QString(), false, nullptr);
    QVERIFY(fixture.nothingSentFor(RequestMatch::action("1501"), 50));
    QCOMPARE(fixture.server().requestCount(), 0);
}

// A signed-in user with a stored UUID and status "1" gets a sign-in notice, a push account, a tag
// and a fixed order of kit calls.
void TestCommonHelper::pushRegistrationOfASignedInUser()
{
    ServerFixture fixture;
    // The UUID rides in the profile extras, which is where the push registration reads it from.
    signIn(QStringLiteral("10086"), {{QStringLiteral("UUID"), QStringLiteral("UUID-SECRET-1")}});
    CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("1")}});

    CommonHelper::registerPushHubSDK(QVariantMap{{QStringLiteral("launchKey"), 1}});

    // The sign-in notice carries the sign-in's UUID as its hash.
    QTRY_COMPARE(fixture.server().requestCount(), 1);
    QCOMPARE(fixture.server().lastRequest().param().value(QStringLiteral("LoginHash")),
             QVariant(QStringLiteral("UUID-SECRET-1")));
    PushKitStandIn &push = Kits::pushStandIn();
    // The account is the user ID and the UUID joined with '_'. Status "1" maps to tag UserType_2.
    QCOMPARE(push.account(), QStringLiteral("10086_UUID-SECRET-1"));
    QCOMPARE(push.tags(), QStringList{QStringLiteral("UserType_2")});
    QCOMPARE(push.badgeNumber(), 0);

    const QStringList calls = KitCallLog::shared().linesStartingWith(QStringLiteral("push."));
    // Keeps only the first space-separated word of each log line, so the order of calls is
    // compared without their arguments.
    const QStringList verbs = [&] {
        QStringList v;
        for (const QString &line : calls)
            v << line.section(QLatin1Char(' '), 0, 0);
        return v;
    }();
    QCOMPARE(verbs, (QStringList{QStringLiteral("push.start"), QStringLiteral("push.setAccount"),
                                 QStringLiteral("push.setTag"), QStringLiteral("push.initForReregister"),
                                 QStringLiteral("push.registerUserNotificationSettings"),
                                 QStringLiteral("push.registerForRemoteNotifications"),
                                 QStringLiteral("push.handleLaunching"),
                                 QStringLiteral("push.setApplicationBadgeNumber"),
                                 QStringLiteral("push.handleLaunching+callbacks")}));
    // Index 4 is the notification-settings call, which must carry the invite category with its
    // accept action.
    QVERIFY(calls.at(4).contains(
        QStringLiteral("category=INVITE_CATEGORY action=ACCEPT_IDENTIFIER title=Accept")));
    // Neither the push key nor the UUID reaches the call log in clear.
    const QString all = KitCallLog::shared().lines().join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("UUID-SECRET-1")));
    QVERIFY(!all.contains(QStringLiteral("tamor-push-key")));
}

// Without a UUID no request reaches the server endpoint and no account is set. The tag from status
// "0" and one remote-notification registration still happen.
void TestCommonHelper::pushRegistrationWithoutUUIDStillTagsAndRegisters()
{
    ServerFixture fixture;
    signIn(QStringLiteral("10086"));
    CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("0")}});
    CommonHelper::registerPushHubSDK(std::nullopt);
    QVERIFY(fixture.nothingSentFor(RequestMatch::path(fixture.server().endpoint().path()), 50));
    QCOMPARE(fixture.server().requestCount(), 0);
    QVERIFY(Kits::pushStandIn().account().isEmpty());
    QCOMPARE(Kits::pushStandIn().tags(), QStringList{QStringLiteral("UserType_1")});
    QCOMPARE(
        KitCallLog::shared().linesStartingWith(QStringLiteral("push.registerForRemoteNotifications")).size(),
        1);
}

// When the push kit reports itself unregistered, registration skips the platform calls and sets no
// tags. The badge stays at 0.
void TestCommonHelper::pushRegistrationSkipsPlatformWhenKitIsUnregistered()
{
    TestHome home;
    Kits::pushStandIn().setUnregistered(true);
    CommonHelper::registerPushHubSDK(std::nullopt);
    QVERIFY(KitCallLog::shared()
                .linesStartingWith(QStringLiteral("push.registerForRemoteNotifications"))
                .isEmpty());
    QVERIFY(Kits::pushStandIn().tags().isEmpty());
    QCOMPARE(Kits::pushStandIn().badgeNumber(), 0);
}

// Stored status "0", "1" and "2" map to UserType_1 to UserType_3. Any other status, or no stored
// file, gives an empty tag.
void TestCommonHelper::deviceTagByStoredStatus_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("tag");
    QTest::newRow("student") << QVariant(QStringLiteral("0")) << QStringLiteral("UserType_1");
    QTest::newRow("teacher") << QVariant(QStringLiteral("1")) << QStringLiteral("UserType_2");
    QTest::newRow("institution") << QVariant(QStringLiteral("2")) << QStringLiteral("UserType_3");
    QTest::newRow("other") << QVariant(QStringLiteral("3")) << QString();
    QTest::newRow("no file") << QVariant() << QString();
}

void TestCommonHelper::deviceTagByStoredStatus()
{
    QFETCH(QVariant, status);
    QFETCH(QString, tag);
    TestHome home;
    if (status.isValid())
        CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), status}});
    QCOMPARE(CommonHelper::deviceTagName(), tag);
}

// saveUserStatusAndProfessional turns a role word into a status and a subject ID into a stored
// code. The first role below gives status "1", and subject "6" is stored as "0".
void TestCommonHelper::identityFileFromRoleAndSubject()
{
    TestHome home;
    QVERIFY(CommonHelper::saveUserStatusAndProfessional(QStringLiteral("老师"), QStringLiteral("6")));
    QCOMPARE(*CacheController::MySelectDic(),
             (QVariantMap{{QStringLiteral("status"), QStringLiteral("1")},
                          {QStringLiteral("professional"), QStringLiteral("0")}}));
    QCOMPARE(CommonHelper::stringWithUserProfesional(), QStringLiteral("音乐"));

    // No role keeps the stored status "1", while subject "8" is stored as code "6".
    QVERIFY(CommonHelper::saveUserStatusAndProfessional(std::nullopt, QStringLiteral("8")));
    QCOMPARE(*CacheController::MySelectDic(),
             (QVariantMap{{QStringLiteral("status"), QStringLiteral("1")},
                          {QStringLiteral("professional"), QStringLiteral("6")}}));
    // With this role the subject "12" is stored as given, and no subject name is found for it.
    QVERIFY(CommonHelper::saveUserStatusAndProfessional(QStringLiteral("机构"), QStringLiteral("12")));
    QCOMPARE(CacheController::MySelectDic()->value(QStringLiteral("professional")),
             QVariant(QStringLiteral("12")));
    QCOMPARE(CommonHelper::stringWithUserProfesional(), QString());
    // No subject stores an empty professional code, and this role sets status "0".
    QVERIFY(CommonHelper::saveUserStatusAndProfessional(QStringLiteral("学生"), std::nullopt));
    QCOMPARE(*CacheController::MySelectDic(), (QVariantMap{{QStringLiteral("status"), QStringLiteral("0")},
                                                           {QStringLiteral("professional"), QString()}}));
}

// professionalNum turns a stored code into a wire ID: "6" gives "8", and an unknown "9" gives "0".
// The name and ID lookups give an empty string for unknown input, and index 0 has no name.
void TestCommonHelper::subjectLookups()
{
    QCOMPARE(CommonHelper::professionalNum(QStringLiteral("6")), QStringLiteral("8"));
    QCOMPARE(CommonHelper::professionalNum(QStringLiteral("9")), QStringLiteral("0"));
    QCOMPARE(CommonHelper::SpecialtyChangeSpecialtyID(QStringLiteral("美术")), QStringLiteral("5"));
    QCOMPARE(CommonHelper::SpecialtyChangeSpecialtyID(QStringLiteral("体育")), QString());
    QCOMPARE(CommonHelper::getZhuanye(QStringLiteral("7")), QStringLiteral("播音"));
    QCOMPARE(CommonHelper::getZhuanye(QStringLiteral("0")), QString());
    QCOMPARE(CommonHelper::professionalFromServiceAtIndex(0), QString());
    QCOMPARE(CommonHelper::professionalFromServiceAtIndex(1), QStringLiteral("舞蹈"));
    // Every wire ID survives the trip through its stored code.
    for (int id = 1; id <= 8; ++id) {
        const QString code = CommonHelper::professionalCodeForSubjectID(QString::number(id));
        QCOMPARE(CommonHelper::professionalNum(code), QString::number(id));
    }
}

// Grade IDs run at least from 1 to 16. Text that names no single grade gives no value rather than
// an empty string.
void TestCommonHelper::gradeLookups()
{
    QCOMPARE(CommonHelper::greadStringFromGreadsID(1), QStringLiteral("小一"));
    QCOMPARE(CommonHelper::greadStringFromGreadsID(16), QStringLiteral("大四"));
    QCOMPARE(CommonHelper::greadIDStringFromGreadsString(QStringLiteral("初三")), QStringLiteral("9"));
    QCOMPARE(CommonHelper::greadIDStringFromGreadsString(QStringLiteral("高中")), std::nullopt);
}

// No tree writes no file. A given tree is written as a plist and reads back equal.
void TestCommonHelper::labelTreeIsStoredOnlyWhenGiven()
{
    TestHome home;
    CommonHelper::saveProfeesionalsFromServiec(std::nullopt);
    QVERIFY(!home.exists(QStringLiteral("Documents/tmvProfessionals.plist")));
    const QVariantMap tree{{QStringLiteral("1"), QVariantList{QStringLiteral("芭蕾")}}};
    CommonHelper::saveProfeesionalsFromServiec(tree);
    QCOMPARE(PlistIO::readDictionary(AppPaths::documentFile(QStringLiteral("tmvProfessionals.plist"))), tree);
}

// Hours and minutes count only the part after whole days, and minutes are not capped at 59. For
// example, 86399 s gives 0 days, 23 h and 1439 min, and 4 days 23 h gives 23 h and 1380 min.
void TestCommonHelper::wholeDaysHoursMinutes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("a second short of a day") << qint64(86399) << qint64(0) << qint64(23) << qint64(1439);
    QTest::newRow("4 days and 1 s") << qint64(4 * 86400 + 1) << qint64(4) << qint64(0) << qint64(0);
    QTest::newRow("4 days 23 h") << qint64(4 * 86400 + 23 * 3600) << qint64(4) << qint64(23) << qint64(1380);
    QTest::newRow("5 days") << qint64(5 * 86400) << qint64(5) << qint64(0) << qint64(0);
    QTest::newRow("older is later") << qint64(-86401) << qint64(-1) << qint64(0) << qint64(0);
}

void TestCommonHelper::wholeDaysHoursMinutes()
{
    QFETCH(qint64, seconds);
    QFETCH(qint64, days);
    QFETCH(qint64, hours);
    QFETCH(qint64, minutes);
    const QDateTime older = QDateTime::currentDateTime();
    // Fractions of a second are cut, never rounded up.
    const QDateTime newer = older.addMSecs(seconds * 1000 + (seconds >= 0 ? 999 : -999));
    QCOMPARE(CommonHelper::dateCompareDay(newer, older), days);
    QCOMPARE(CommonHelper::dateCompareHour(newer, older), hours);
    QCOMPARE(CommonHelper::dateCompareMinite(newer, older), minutes);
}

// Dates go to and from text as yyyy-MM-dd HH:mm:ss. Text with other separators gives no value.
void TestCommonHelper::dateTextRoundTrip()
{
    const QDateTime date(QDate(2016, 3, 5), QTime(9, 7, 2));
    QCOMPARE(CommonHelper::dateNSDateWithString(date), QStringLiteral("2016-03-05 09:07:02"));
    QCOMPARE(CommonHelper::dateStringWithNSDate(QStringLiteral("2016-03-05 09:07:02")), date);
    QCOMPARE(CommonHelper::dateStringWithNSDate(QStringLiteral("2016/03/05")), std::nullopt);
    // getNowDateFromatAnDate must move a UTC time forward by the system zone's offset at that
    // instant.
    const QDateTime utc(QDate(2016, 3, 5), QTime(0, 0), Qt::UTC);
    QCOMPARE(CommonHelper::getNowDateFromatAnDate(utc).toSecsSinceEpoch() - utc.toSecsSinceEpoch(),
             qint64(QTimeZone::systemTimeZone().offsetFromUtc(utc)));
}

// Rows cover the two null-like texts, a null pointer and an invalid QVariant, and each must be
// treated as no address.
void TestCommonHelper::remoteImageNullAddressesShowThePlaceholder_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::newRow("(null)") << QVariant(QStringLiteral("(null)"));
    QTest::newRow("<null>") << QVariant(QStringLiteral("<null>"));
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("none") << QVariant();
}

// With a placeholder name the view shows it scaled to fill. Without one, it shows 图片.png in
// aspect-fill mode. A null view is accepted with no effect.
void TestCommonHelper::remoteImageNullAddressesShowThePlaceholder()
{
    QFETCH(QVariant, address);
    TestHome home;
    ImageView view;
    view.resize(60, 60);
    CommonHelper::net_setImageWithStringUrl(address, &view, QStringLiteral("defaultHead.png"));
    QCOMPARE(view.imageName(), QStringLiteral("defaultHead.png"));
    QCOMPARE(view.contentMode(), ImageView::ContentMode::ScaleToFill);

    ImageView plain;
    CommonHelper::net_setImageWithStringUrl(address, &plain, std::nullopt);
    QCOMPARE(plain.imageName(), QStringLiteral("图片.png"));
    QCOMPARE(plain.contentMode(), ImageView::ContentMode::AspectFill);
    CommonHelper::net_setImageWithStringUrl(address, nullptr, std::nullopt); // no view: nothing
}

void TestCommonHelper::shareLinkEncodesTheThemeID()
{
    // A theme ID from the server cannot add query keys or reach another page.
    CommonHelper::shareDefineBySelfWithContent(QStringLiteral("x"), QStringLiteral("http://i/1.jpg"), {},
                                               QStringLiteral("0"), QStringLiteral("88&UserID=1/../x#y"),
                                               SharePlatform::QQ);
    // The reserved characters &, =, / and # must be percent-encoded inside the ThemeID value.
    QVERIFY(Kits::shareStandIn().lastContent().url.endsWith(
        QStringLiteral("sharedtheme.html?ThemeID=88%26UserID%3D1%2F..%2Fx%23y")));
}

// With "0" as the fourth argument only the cover image is shared. With "1" the image list is
// shared instead. Each share variant sets its own title.
void TestCommonHelper::shareStraightToPlatform()
{
    CommonHelper::shareDefineBySelfWithContent(QStringLiteral("看我的画"), QStringLiteral("http://i/1.jpg"),
                                               {QStringLiteral("http://i/2.jpg")}, QStringLiteral("0"),
                                               QStringLiteral("88"), SharePlatform::WeChatSession);
    ShareContent sent = Kits::shareStandIn().lastContent();
    QCOMPARE(Kits::shareStandIn().lastPlatform(), SharePlatform::WeChatSession);
    QCOMPARE(sent.images, QStringList{QStringLiteral("http://i/1.jpg")});
    QCOMPARE(sent.title, QStringLiteral("塔墨维分享帖子"));
    QVERIFY(sent.url.endsWith(QStringLiteral("/MobileWeb/sharetheme/theme/sharedtheme.html?ThemeID=88")));

    CommonHelper::shareDefineBySelfWithContent(QStringLiteral("x"), QStringLiteral("http://i/1.jpg"),
                                               {QStringLiteral("http://i/2.jpg")}, QStringLiteral("1"),
                                               QStringLiteral("88"), SharePlatform::QQ);
    QCOMPARE(Kits::shareStandIn().lastContent().images, QStringList{QStringLiteral("http://i/2.jpg")});

    CommonHelper::shareWithContent(QStringLiteral("t"), QString(), SharePlatform::SinaWeibo,
                                   QStringLiteral("http://u"), QStringLiteral("/p.png"));
    QCOMPARE(Kits::shareStandIn().lastContent().title, QStringLiteral("通过塔墨维分享"));
    CommonHelper::shareDefineBySelfWithMusic(QStringLiteral("歌"), QStringLiteral("http://m"),
                                             QStringLiteral("5"), SharePlatform::QQ);
    sent = Kits::shareStandIn().lastContent();
    QCOMPARE(sent.title, QStringLiteral("通过塔墨维分享了"));
    // A music share carries an image whose address contains sharevoice, not one passed by the
    // caller.
    QVERIFY(sent.images.value(0).contains(QStringLiteral("sharevoice")));
}

// Direct platform shares report by toast: success for 0.5 s, and failure whatever the error text.
// A cancel must leave no toast for 50 ms.
void TestCommonHelper::shareOutcomeToasts()
{
    Kits::shareStandIn().setShareAnswer(ShareState::Success);
    CommonHelper::shareWithContent(QStringLiteral("a"), SharePlatform::QQ, QStringLiteral("http://u"));
    // The share answer comes back queued, so the toast is polled for.
    QTRY_COMPARE(toastTexts(*m_window), QStringList{QStringLiteral("提示|分享成功")});
    QCOMPARE(m_window->findChild<QDAlerterView *>()->time(), 0.5);
    closeOverlays(*m_window);

    Kits::shareStandIn().setShareAnswer(ShareState::Fail, QStringLiteral("网络错误"));
    CommonHelper::shareWithContent(QStringLiteral("a"), SharePlatform::QQ, QStringLiteral("http://u"));
    QTRY_COMPARE(toastTexts(*m_window), QStringList{QStringLiteral("提示|分享失败")});
    closeOverlays(*m_window);

    Kits::shareStandIn().setShareAnswer(ShareState::Cancel);
    CommonHelper::shareWithContent(QStringLiteral("a"), SharePlatform::QQ, QStringLiteral("http://u"));
    QVERIFY(Waits::holdsFor(50, [&] { return toastTexts(*m_window).isEmpty(); }));
}

// Shares with a null platform report by alert instead of toast. A failure alert carries the error
// text and an OK button, and a success alert has an empty message.
void TestCommonHelper::shareSheetOutcomeAlerts()
{
    Kits::shareStandIn().setShareAnswer(ShareState::Fail, QStringLiteral("网络错误"));
    CommonHelper::shareWithMusic(QStringLiteral("歌"), QString(), nullptr, QStringLiteral("5"));
    QTRY_COMPARE(alertTexts(*m_window), QStringList{QStringLiteral("分享失败|网络错误")});
    QCOMPARE(m_window->findChild<AlertView *>()->buttonTitleAtIndex(0), QStringLiteral("OK"));
    closeOverlays(*m_window);

    Kits::shareStandIn().setShareAnswer(ShareState::Success);
    CommonHelper::shareWithContent(QStringLiteral("a"), QString(), QStringLiteral("http://i/1.jpg"),
                                   QStringLiteral("0"), nullptr, QStringLiteral("9"));
    QTRY_COMPARE(alertTexts(*m_window), QStringList{QStringLiteral("分享成功|")});
    // This call sends no images even though an image address is passed.
    QVERIFY(Kits::shareStandIn().lastContent().images.isEmpty());
}

QTEST_MAIN(TestCommonHelper)
#include "tst_commonhelper.moc"
