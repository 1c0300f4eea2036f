// What the app sends, one row per Action: a user step (or the start-up code path) through the
// real screens and helpers, and the envelope the local server records for it. The envelope's
// fields are compared by name and value, "Param" as the exact text on the wire.
#include "../../account/AccountTestKit.h"

#include "account/AccountSafeController.h"
#include "account/AccountSetUp.h"
#include "account/FindPasswordView.h"
#include "account/FindPasswordViewController.h"
#include "account/FirstLoginChooseSubjectViewController.h"
#include "account/LoginView.h"
#include "account/LoginViewController.h"
#include "account/MobilePhoneBindingControll.h"
#include "account/PasswordSettingsController.h"
#include "account/RegisterView.h"
#include "account/RegisterViewController.h"
#include "activities/exams/ExamRequests.h"
#include "circles/ArtCirclePageVC.h"
#include "circles/CircleRequests.h"
#include "circles/find/KHotCircleViewController.h"
#include "circles/find/MyCreateArtCicleController.h"
#include "core/app/StartupExchanges.h"
#include "discover/DiscoverRequests.h"
#include "discover/SearchRequests.h"
#include "kit/form/ScrollerCell.h"
#include "kit/ui/MyButton.h"
#include "net/common/CommonHelperNet.h"
#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "personal/favourites/FavouriteRequests.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Delay.h"
#include "themes/ThemeRequests.h"
#include "videos/KHotVideoViewController.h"
#include "videos/VideoGrid.h"
#include "videos/videoTypeCollectionView.h"

#include <QtTest>

#include <functional>

using namespace AccountTestKit;

namespace {
// The sign set in AppConfig before each row and expected back in every envelope's Sign field. Sign
// is compared byte for byte, so its '+' and '#' must reach the server unchanged.
const QString kWireSign = QStringLiteral("Wire+Sign#1");
// The phone typed on the sign-in, register and reset screens, and also stored in the user infos by
// signInAs42; rows expect it as PhoneNumber.
const QString kWirePhone = QStringLiteral("13800138000");

// What a row's step receives: pointers to the current test's fixture and to the Stage that
// envelopeOnTheWire creates on its stack. Neither pointer owns its object.
struct WireWorld
{
    ServerFixture *fixture = nullptr;
    // Valid only while the step runs inside envelopeOnTheWire; the Stage is destroyed when that
    // function returns.
    Stage *stage = nullptr;
};
using WireStep = std::function<void(WireWorld &)>;

// Puts user 42 in both the stored files and the in-memory user, with status and professional
// saved, so requests that read the signed-in user carry UserID "42". A failed QVERIFY here records
// the failure and returns from this helper only; the calling step goes on.
void signInAs42()
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("42"), QStringLiteral("1")));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("42")},
         {QStringLiteral("Phone"), kWirePhone},
         {QStringLiteral("UUID"), QStringLiteral("8F0C6A6E-0D7A-4C47-9B5B-3C8C2B9B1A11")}}));
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("42"));
    QVERIFY(CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), QStringLiteral("0")},
         {QStringLiteral("professional"), QStringLiteral("1")}}));
}

// Opens the login flow on the stage's host and digs the login screen out of what was presented.
// Returns null when the presented controller is not a NavigationController, or when its first
// controller is missing or is not a LoginViewController.
LoginViewController *openLogin(Stage &stage)
{
    LoginGate::presentLogin(stage.host);
    auto *nav = qobject_cast<NavigationController *>(stage.presented());
    return nav ? qobject_cast<LoginViewController *>(nav->viewControllers().value(0)) : nullptr;
}

// The register screen is read from the login navigation's top right after the click, so the click
// must push it before it returns.
RegisterViewController *openRegister(Stage &stage)
{
    LoginViewController *login = openLogin(stage);
    click(login->loginView()->lbl_RegisterNow());
    return qobject_cast<RegisterViewController *>(login->navigationController()->topViewController());
}

// The circle request class of the stage's host, for the circle Actions whose screens need a
// picture picked or a row opened before they send.
CircleRequests *circleAsker(WireWorld &w)
{
    // Signs in first, so rows whose Param holds UserID 42 get it from the stored user; rows such
    // as 2064 show that not every circle request sends it.
    signInAs42();
    return new CircleRequests(w.stage->host);
}

// Same pattern as circleAsker, for the theme report and delete rows.
ThemeRequests *themeAsker(WireWorld &w)
{
    signInAs42();
    return new ThemeRequests(w.stage->host);
}

// A callback that drops the reply: rows check only what is sent, not how answers are handled. One
// instantiation per result type matches each request's callback signature.
template <typename Result> void ignoreWireAnswer(const Result &) {}

// Signing in matters to rows that pass ER::signedInUserID(). Under C++17 the object expression
// examAsker(w) is evaluated before the call's arguments, so signInAs42 has already run when
// signedInUserID() is evaluated, and Param gets UserID "42".
ExamRequests *examAsker(WireWorld &w)
{
    signInAs42();
    return new ExamRequests(w.stage->host);
}
using ER = ExamRequests;

// The favourites' request class of the stage's host, for a favourite list's page or a removal.
FavouriteRequests *favouriteAsker(WireWorld &w)
{
    signInAs42();
    return new FavouriteRequests(w.stage->host);
}

using FavouriteKind = FavouriteRequests::Kind;

// Appends favourite rows to the current data table, so it must run inside envelopeOnTheWire_data
// after the columns exist. Each row streams step, action, param and filePart in column order. Five
// list kinds share one paged Param; Questions pages differently; the removal rows send id 7 under
// a key that depends on the kind.
void addFavouriteWireRows()
{
    // name becomes the QTest data tag, action the expected Action, and param the exact Param text.
    struct Row
    {
        const char *name;
        FavouriteKind kind;
        const char *action;
        QByteArray param;
    };
    // Every expected Param in this table lists its keys in byte order: here PageIndex,
    // ShowIndexNum, then UserID. Because Param is compared as exact text, the request must write
    // its keys in that order.
    const QVariantMap paging{{QStringLiteral("PageIndex"), QStringLiteral("1")},
                             {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}};
    const QByteArray pageParam("{\"PageIndex\":\"1\",\"ShowIndexNum\":\"20\",\"UserID\":\"42\"}");
    // The lambdas capture kind and paging by value, because they are stored in the test data and
    // run later, after this function has returned.
    for (const Row &row :
         {Row{"1212 favourite videos", FavouriteKind::Videos, "1212", pageParam},
          Row{"1216 favourite teaching videos", FavouriteKind::TeachingVideos, "1216", pageParam},
          Row{"1220 favourite news", FavouriteKind::News, "1220", pageParam},
          Row{"1228 favourite academies", FavouriteKind::Academies, "1228", pageParam},
          Row{"1224 favourite tutorials", FavouriteKind::Tutorials, "1224", pageParam}})
        QTest::newRow(row.name) << WireStep([kind = row.kind, paging](WireWorld &w) {
            favouriteAsker(w)->page(kind, QStringLiteral("42"), paging,
                                    ignoreWireAnswer<FavouriteRequests::PageResult>);
        }) << row.action << row.param
                                << QString();
    // Questions uses PageShowNumber and page 2. Param also holds MsgType "1", which the step never
    // passes, so the request adds it for this kind.
    QTest::newRow("2010 favourite questions")
        << WireStep([](WireWorld &w) {
               favouriteAsker(w)->page(FavouriteKind::Questions, QStringLiteral("42"),
                                       {{QStringLiteral("PageIndex"), QStringLiteral("2")},
                                        {QStringLiteral("PageShowNumber"), QStringLiteral("20")}},
                                       ignoreWireAnswer<FavouriteRequests::PageResult>);
           })
        << "2010"
        << QByteArray("{\"MsgType\":\"1\",\"PageIndex\":\"2\",\"PageShowNumber\":\"20\",\"UserID\":\"42\"}")
        << QString();
    // The same id "7" goes out under MsgID, ThemeID, ID or SchoolID depending on the kind, and the
    // Action differs per kind.
    for (const Row &row :
         {Row{"6028 uncollect video", FavouriteKind::Videos, "6028", "{\"MsgID\":\"7\",\"UserID\":\"42\"}"},
          Row{"6228 uncollect teaching video", FavouriteKind::TeachingVideos, "6228",
              "{\"MsgID\":\"7\",\"UserID\":\"42\"}"},
          Row{"2009 uncollect theme", FavouriteKind::Ratings, "2009",
              "{\"ThemeID\":\"7\",\"UserID\":\"42\"}"},
          Row{"2827 uncollect news", FavouriteKind::News, "2827", "{\"ID\":\"7\",\"UserID\":\"42\"}"},
          Row{"2532 uncollect academy", FavouriteKind::Academies, "2532",
              "{\"SchoolID\":\"7\",\"UserID\":\"42\"}"},
          Row{"4827 uncollect tutorial", FavouriteKind::Tutorials, "4827",
              "{\"ID\":\"7\",\"UserID\":\"42\"}"}})
        QTest::newRow(row.name) << WireStep([kind = row.kind](WireWorld &w) {
            favouriteAsker(w)->remove(kind, QStringLiteral("42"), QStringLiteral("7"),
                                      ignoreWireAnswer<FavouriteRequests::DoneResult>);
        }) << row.action << row.param
                                << QString();
}

// The form shared by the 2067 and 2068 rows. The expected Params map "about" to Info, "ink" to
// ClubName, "11" to HeadImageID, "12" to BGImageID, true to IsPrivate "1" and "1234" to Password.
// Create adds UserID; change adds ClubID instead.
CircleRequests::CircleForm wireCircleForm()
{
    return {QStringLiteral("about"), QStringLiteral("ink"), QStringLiteral("11"), QStringLiteral("12"), true,
            QStringLiteral("1234")};
}

// Pushes the account safety screen and taps its password cell. The settings screen is then read
// from the root navigation's top, so the tap must push it before it returns.
PasswordSettingsController *openPasswordSettings(Stage &stage)
{
    auto *safe = new AccountSafeController;
    stage.push(safe);
    click(safe->miMaCell()->mybutton());
    return qobject_cast<PasswordSettingsController *>(stage.rootNav->topViewController());
}
} // namespace

// Registers WireStep with the meta-type system, which addColumn<WireStep> and QFETCH need to store
// and read a std::function column.
Q_DECLARE_METATYPE(WireStep)

class TestWireTable : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all rows; animations stay off for the whole run.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();
    void envelopeOnTheWire_data();
    void envelopeOnTheWire();

private:
    // Made in init and destroyed in cleanup, so each data row talks to a new server.
    std::unique_ptr<ServerFixture> m_fixture;
};

// QTest calls this before every data row. The world is reset first, then a new fixture is made,
// and the sign is set for this row.
void TestWireTable::init()
{
    resetWorld();
    m_fixture = std::make_unique<ServerFixture>(3000);
    // Every Action gets a success answer, so no row needs replies of its own; steps that wait on
    // an answer can finish.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
    AppConfig::instance().setSign(kWireSign);
}

void TestWireTable::cleanup()
{
    // What a row's step sends on its own afterwards (the rights after a sign-in) is answered, and
    // its tips gone, before the next row's screen takes touches.
    QTRY_COMPARE(RequestQueue::sentCount() + RequestQueue::waitingCount(), 0);
    // Runs only after the queue has drained.
    Delay::fastForward(5);
    // The fixture is destroyed only after the queue is empty, so requests a step sends late still
    // reach this row's server.
    m_fixture.reset();
    // Clears any reachability override, so the next row starts without one.
    Reachability::shared().setOverride(std::nullopt);
}

// Every newRow must stream exactly these four values in this order and of these types. The string
// literals given for action go into the QString column.
void TestWireTable::envelopeOnTheWire_data()
{
    QTest::addColumn<WireStep>("step");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("param"); // exact text; "-" for no "Param" field
    QTest::addColumn<QString>("filePart"); // field name of the one file part, or empty

    // ---- account ----
    QTest::newRow("1011 phone sign-in")
        << WireStep([](WireWorld &w) {
               LoginViewController *login = openLogin(*w.stage);
               type(login->loginView()->txt_PhoneNum(), kWirePhone);
               type(login->loginView()->txt_Password(), QStringLiteral("secret66"));
               click(login->loginView()->btn_Login());
           })
        << "1011"
        << QByteArray("{\"Password\":\"757101bd563ca6ee6791703eba077158\",\"PhoneNumber\":\"13800138000\"}")
        << QString();
    // Only the phone is entered; the code request's Param carries nothing else.
    QTest::newRow("1003 registration code") << WireStep([](WireWorld &w) {
        RegisterViewController *screen = openRegister(*w.stage);
        enter(screen->regsterV()->txt_PhoneNum(), kWirePhone);
        click(screen->regsterV()->btn_VerifyCode());
    }) << "1003" << QByteArray("{\"PhoneNumber\":\"13800138000\"}")
                                            << QString();
    // SubjectID "5" and UserType "1" are never typed, yet the expected Param holds them, so the
    // screen supplies them on its own.
    QTest::newRow("1004 registration")
        << WireStep([](WireWorld &w) {
               RegisterViewController *screen = openRegister(*w.stage);
               RegisterView *form = screen->regsterV();
               enter(form->txt_PhoneNum(), kWirePhone);
               type(form->txt_VerifyCode(), QStringLiteral("123456"));
               type(form->txt_Password(), QStringLiteral("secret66"));
               type(form->txt_PasswordRepet(), QStringLiteral("secret66"));
               type(form->txt_YaoQingCode(), QStringLiteral("AB12"));
               click(form->btn_Ok());
           })
        << "1004"
        << QByteArray("{\"InvitationCode\":\"AB12\",\"MSMCode\":\"123456\",\"Password\":"
                      "\"757101bd563ca6ee6791703eba077158\",\"PhoneNumber\":\"13800138000\",\"SubjectID\":"
                      "\"5\",\"UserType\":\"1\"}")
        << QString();
    // The reset screen is presented directly, without the login flow.
    QTest::newRow("1005 reset code") << WireStep([](WireWorld &w) {
        auto *screen = new FindPasswordViewController;
        w.stage->present(screen);
        enter(screen->fpView()->txt_PhoneNum(), kWirePhone);
        click(screen->fpView()->btn_VerifyCode());
    }) << "1005" << QByteArray("{\"PhoneNumber\":\"13800138000\"}")
                                     << QString();
    // The new password is typed twice but sent once, as a hex text under NewPassword.
    QTest::newRow("1028 password reset")
        << WireStep([](WireWorld &w) {
               auto *screen = new FindPasswordViewController;
               w.stage->present(screen);
               FindPasswordView *form = screen->fpView();
               enter(form->txt_PhoneNum(), kWirePhone);
               enter(form->txt_VerifyCode(), QStringLiteral("123456"));
               enter(form->txt_Password(), QStringLiteral("newpass"));
               enter(form->txt_PasswordRepet(), QStringLiteral("newpass"));
               click(form->btn_Ok());
           })
        << "1028"
        << QByteArray("{\"MSMCode\":\"123456\",\"NewPassword\":\"4423ec5e75b0dc4e83eab0afca8a8da7\","
                      "\"PhoneNumber\":\"13800138000\"}")
        << QString();
    // Same Action as the registration code. The typed number differs from kWirePhone, which
    // signInAs42 stores, so the Param proves the typed number is sent rather than the stored one.
    QTest::newRow("1003 binding code") << WireStep([](WireWorld &w) {
        signInAs42();
        auto *screen = new MobilePhoneBindingControll;
        w.stage->push(screen);
        enter(screen->mobilePhoneNumberText(), QStringLiteral("13900139000"));
        click(screen->verificationCodeButton());
    }) << "1003" << QByteArray("{\"PhoneNumber\":\"13900139000\"}")
                                       << QString();
    // This Action spells its key PassWord and adds SetType "1"; the code "12ab56" is sent as
    // typed.
    QTest::newRow("1007 phone binding")
        << WireStep([](WireWorld &w) {
               signInAs42();
               auto *screen = new MobilePhoneBindingControll;
               w.stage->push(screen);
               enter(screen->mobilePhoneNumberText(), QStringLiteral("13900139000"));
               enter(screen->verificationCodeText(), QStringLiteral("12ab56"));
               enter(screen->passwordOne(), QStringLiteral("secret66"));
               enter(screen->passwordOneRepeat(), QStringLiteral("secret66"));
               click(screen->completeButton());
           })
        << "1007"
        << QByteArray("{\"MSMCode\":\"12ab56\",\"PassWord\":\"757101bd563ca6ee6791703eba077158\","
                      "\"PhoneNumber\":\"13900139000\",\"SetType\":\"1\",\"UserID\":\"42\"}")
        << QString();
    // Runs without signInAs42: UserID and Name come from the setters. Clicking the button at index
    // 2 (the third) sends SubjectID "1", so button order and subject ids differ.
    QTest::newRow("1021 first subject") << WireStep([](WireWorld &w) {
        auto *screen = new FirstLoginChooseSubjectViewController;
        screen->setUserID(QStringLiteral("30003"));
        screen->setUserName(QStringLiteral("小墨"));
        w.stage->present(screen);
        click(screen->subjectButtons().at(2));
        click(screen->btnLiJiTiYan());
    }) << "1021" << QByteArray("{\"Name\":\"小墨\",\"SubjectID\":\"1\",\"UserID\":\"30003\"}")
                                        << QString();
    // Overlays are closed after the settings screen opens and before any typing. Both the old and
    // the new password are sent as hex texts.
    QTest::newRow("1027 password change")
        << WireStep([](WireWorld &w) {
               signInAs42();
               PasswordSettingsController *screen = openPasswordSettings(*w.stage);
               w.stage->closeOverlays();
               enter(screen->oldPasswordText(), QStringLiteral("oldpass1"));
               enter(screen->enterThePasswordText(), QStringLiteral("newpass1"));
               enter(screen->reEnterText(), QStringLiteral("newpass1"));
               click(screen->btnOk());
           })
        << "1027"
        << QByteArray("{\"NewPassword\":\"faa25414cda5563979792516b7e9b4ee\",\"OldPassword\":"
                      "\"0d867d00d17599a2f2776e408b076a6d\",\"UserID\":\"42\"}")
        << QString();
    // The confirm alert is picked by its title text and answered with button 1. Unlike the sign-in
    // notice below, this path passes no hash of its own.
    QTest::newRow("1501 sign-out notice") << WireStep([](WireWorld &w) {
        signInAs42();
        auto *screen = new AccountSafeController;
        w.stage->push(screen);
        click(screen->anQuanTuiChuCell()->mybutton());
        w.stage->answerAlert(QStringLiteral("确认退出？"), 1);
    }) << "1501" << QByteArray("{\"LoginHash\":\"\",\"UserID\":\"42\"}")
                                          << QString();
    // Calls the helper directly without signing in; UserID and LoginHash come from its arguments.
    QTest::newRow("1501 sign-in notice") << WireStep([](WireWorld &) {
        CommonHelperNet::tellserverimloginedWithUserID(QStringLiteral("42"), nullptr, QStringLiteral("h1"));
    }) << "1501" << QByteArray("{\"LoginHash\":\"h1\",\"UserID\":\"42\"}")
                                         << QString();
    // The same Action and Param as the start-up rights row below, reached through the sign-in path
    // with an empty callback.
    QTest::newRow("8100 rights after sign-in") << WireStep([](WireWorld &w) {
        signInAs42();
        AccountRightsRequest::send(w.stage->host, [] {});
    }) << "8100" << QByteArray("{\"UserID\":\"42\"}")
                                               << QString();

    // ---- core ----
    QTest::newRow("8900 settings") << WireStep([](WireWorld &w) {
        // The expected Param is an empty text rather than "-", so a Param field must be present
        // and empty.
        auto *exchanges = new StartupExchanges(new SessionClient(w.stage->host), w.stage->host);
        exchanges->sendVersionRequest();
    }) << "8900" << QByteArray("") << QString();
    QTest::newRow("1020 profile reload") << WireStep([](WireWorld &w) {
        signInAs42();
        auto *exchanges = new StartupExchanges(new SessionClient(w.stage->host), w.stage->host);
        exchanges->getCurrentLoginUserInfosFromServer();
    }) << "1020" << QByteArray("{\"UserID\":\"42\"}")
                                         << QString();
    QTest::newRow("8100 start-up rights") << WireStep([](WireWorld &w) {
        signInAs42();
        auto *exchanges = new StartupExchanges(new SessionClient(w.stage->host), w.stage->host);
        exchanges->requestAccountPermissions();
    }) << "8100" << QByteArray("{\"UserID\":\"42\"}")
                                          << QString();

    // ---- videos ----
    QTest::newRow("6010 hot videos") << WireStep([](WireWorld &w) {
        // Pushing the screen alone sends its first page, with LabelID "0".
        w.stage->push(new KHotVideoViewController);
    }) << "6010" << QByteArray("{\"LabelID\":\"0\",\"PageIndex\":\"1\",\"ShowIndexNum\":\"20\"}")
                                     << QString();
    QTest::newRow("6003 video labels") << WireStep([](WireWorld &w) {
        // Building the view under the host's view sends the label request; Param is the empty
        // object "{}".
        new videoTypeCollectionView(QRect(0, 0, 375, 500), w.stage->host->view());
    }) << "6003" << QByteArray("{}") << QString();
    QTest::newRow("own videos") << WireStep([](WireWorld &w) {
        signInAs42();
        w.stage->push(new MyVideoViewControler);
    }) << "1140" << QByteArray("{\"PageIndex\":\"1\",\"ShowIndexNum\":\"20\",\"UserID\":\"42\"}")
                                << QString();

    // ---- circles ----
    QTest::newRow("2060 circle tab") << WireStep([](WireWorld &w) {
        signInAs42();
        w.stage->push(new ArtCirclePageVC);
    }) << "2060" << QByteArray("{\"UserID\":\"42\"}")
                                     << QString();
    // The empty ClubName and SearchKey are still sent as fields.
    QTest::newRow("2065 hot circles") << WireStep([](WireWorld &w) {
        signInAs42();
        w.stage->push(new KHotCircleViewController);
    }) << "2065"
                                      << QByteArray("{\"ClubName\":\"\",\"PageIndex\":\"1\",\"SearchKey\":"
                                                    "\"\",\"ShowIndexNum\":\"20\",\"UserID\":\"42\"}")
                                      << QString();
    QTest::newRow("1133 own circles") << WireStep([](WireWorld &w) {
        signInAs42();
        w.stage->push(new MyCreateArtCicleController);
    }) << "1133" << QByteArray("{\"UserID\":\"42\"}")
                                      << QString();

    using CR = CircleRequests;
    QTest::newRow("2063 circle record") << WireStep([](WireWorld &w) {
        circleAsker(w)->circleRecord(QStringLiteral("7"), QStringLiteral("42"),
                                     ignoreWireAnswer<CR::ValueResult>);
    }) << "2063" << QByteArray("{\"ClubID\":\"7\",\"UserID\":\"42\"}")
                                        << QString();
    // The arguments 1 and 4 become PageIndex and ShowIndexNum. No UserID is sent, although
    // circleAsker signed in.
    QTest::newRow("2064 circle members") << WireStep([](WireWorld &w) {
        circleAsker(w)->circleMembers(QStringLiteral("7"), 1, 4, ignoreWireAnswer<CR::MembersResult>);
    }) << "2064" << QByteArray("{\"ClubID\":\"7\",\"PageIndex\":\"1\",\"ShowIndexNum\":\"4\"}")
                                         << QString();
    QTest::newRow("2070 join circle") << WireStep([](WireWorld &w) {
        circleAsker(w)->joinCircle(QStringLiteral("7"), QStringLiteral("42"),
                                   ignoreWireAnswer<CR::ValueResult>);
    }) << "2070" << QByteArray("{\"ClubID\":\"7\",\"UserID\":\"42\"}")
                                      << QString();
    QTest::newRow("2073 leave circle") << WireStep([](WireWorld &w) {
        circleAsker(w)->quitCircle(QStringLiteral("7"), QStringLiteral("42"), QStringLiteral("1234"),
                                   ignoreWireAnswer<CR::ValueResult>);
    }) << "2073" << QByteArray("{\"ClubID\":\"7\",\"Password\":\"1234\",\"UserID\":\"42\"}")
                                       << QString();
    // The request adds MsgType "0" here; the favourite questions row gets "1".
    QTest::newRow("2003 circle themes")
        << WireStep([](WireWorld &w) {
               circleAsker(w)->circleThemes({{QStringLiteral("PageIndex"), QStringLiteral("1")},
                                             {QStringLiteral("PageShowNumber"), QStringLiteral("20")}},
                                            QStringLiteral("42"), QStringLiteral("7"),
                                            ignoreWireAnswer<CR::ThemePageResult>);
           })
        << "2003"
        << QByteArray("{\"ClubID\":\"7\",\"MsgType\":\"0\",\"PageIndex\":\"1\",\"PageShowNumber\":\"20\","
                      "\"UserID\":\"42\"}")
        << QString();
    // Sends only ThemeID, even though the user is signed in.
    QTest::newRow("2035 report theme") << WireStep([](WireWorld &w) {
        themeAsker(w)->report(QStringLiteral("9"), ignoreWireAnswer<ThemeRequests::PlainResult>);
    }) << "2035" << QByteArray("{\"ThemeID\":\"9\"}")
                                       << QString();
    QTest::newRow("2017 delete theme") << WireStep([](WireWorld &w) {
        themeAsker(w)->deleteTheme(QStringLiteral("9"), QStringLiteral("42"),
                                   ignoreWireAnswer<ThemeRequests::PlainResult>);
    }) << "2017" << QByteArray("{\"ThemeID\":\"9\",\"UserID\":\"42\"}")
                                       << QString();
    // The bool picks the Action: true sends 2006, and false (next row) sends 2007, with the same
    // Param.
    QTest::newRow("2006 like theme") << WireStep([](WireWorld &w) {
        circleAsker(w)->likeTheme(QStringLiteral("9"), true, ignoreWireAnswer<CR::TabResult>);
    }) << "2006" << QByteArray("{\"ThemeID\":\"9\",\"UserID\":\"42\"}")
                                     << QString();
    QTest::newRow("2007 unlike theme") << WireStep([](WireWorld &w) {
        circleAsker(w)->likeTheme(QStringLiteral("9"), false, ignoreWireAnswer<CR::TabResult>);
    }) << "2007" << QByteArray("{\"ThemeID\":\"9\",\"UserID\":\"42\"}")
                                       << QString();
    // The favourite rows join the table here, after the theme rows.
    addFavouriteWireRows();
    QTest::newRow("2067 create circle")
        << WireStep([](WireWorld &w) {
               circleAsker(w)->createCircle(wireCircleForm(), QStringLiteral("42"),
                                            ignoreWireAnswer<CR::SavedResult>);
           })
        << "2067"
        << QByteArray("{\"BGImageID\":\"12\",\"ClubName\":\"ink\",\"HeadImageID\":\"11\",\"Info\":\"about\","
                      "\"IsPrivate\":\"1\",\"Password\":\"1234\",\"UserID\":\"42\"}")
        << QString();
    QTest::newRow("2068 change circle")
        << WireStep([](WireWorld &w) {
               circleAsker(w)->changeCircle(wireCircleForm(), QStringLiteral("7"),
                                            ignoreWireAnswer<CR::SavedResult>);
           })
        << "2068"
        << QByteArray("{\"BGImageID\":\"12\",\"ClubID\":\"7\",\"ClubName\":\"ink\",\"HeadImageID\":\"11\","
                      "\"Info\":\"about\",\"IsPrivate\":\"1\",\"Password\":\"1234\"}")
        << QString();
    // Writes a small file to the temp folder under a fixed name, overwritten on each run. The row
    // checks one file part named Image and a Param holding only UserID.
    QTest::newRow("4001 circle picture") << WireStep([](WireWorld &w) {
        const QString path = QDir::temp().filePath(QStringLiteral("tamor-wire-circle.jpg"));
        QFile picture(path);
        // A failure here returns from the lambda only; the row then times out waiting for 4001.
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("\xff\xd8\xff\xd9");
        picture.close();
        circleAsker(w)->uploadPicture(QStringLiteral("42"), path, ignoreWireAnswer<CR::PictureResult>);
    }) << "4001" << QByteArray("{\"UserID\":\"42\"}")
                                         << QStringLiteral("Image");

    // ---- search ----
    const auto searchPage = [](const QString &action, SearchRequests::MaterialKind kind) {
        return WireStep([action, kind](WireWorld &w) {
            signInAs42();
            (new SearchRequests(w.stage->host))
                ->page(action,
                       {{QStringLiteral("PageIndex"), QStringLiteral("2")},
                        {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}},
                       QStringLiteral("素描 "), {}, kind);
        });
    };
    // The shared Param without braces; "{" + searchParam + "}" builds a QByteArray for each of the
    // three rows that use it.
    const QByteArray searchParam(
        "\"PageIndex\":\"2\",\"SearchKey\":\"素描 \",\"ShowIndexNum\":\"20\",\"UserID\":\"42\"");
    QTest::newRow("6208 video search") << searchPage("6208", SearchRequests::MaterialKind::Pictures) << "6208"
                                       << "{" + searchParam + "}" << QString();
    QTest::newRow("4806 tutorial search")
        << searchPage("4806", SearchRequests::MaterialKind::Pictures) << "4806"
        << "{" + searchParam + "}" << QString();
    QTest::newRow("2510 academy search")
        << searchPage("2510", SearchRequests::MaterialKind::Pictures) << "2510"
        << "{" + searchParam + "}" << QString();
    // The ImageTextOrVideo kind adds SearchType "1" and SubjectId "0" to the same paging and key.
    QTest::newRow("2620 material search")
        << searchPage("2620", SearchRequests::MaterialKind::ImageTextOrVideo) << "2620"
        << QByteArray(
               "{\"PageIndex\":\"2\",\"SearchKey\":\"素描 "
               "\",\"SearchType\":\"1\",\"ShowIndexNum\":\"20\",\"SubjectId\":\"0\",\"UserID\":\"42\"}")
        << QString();

    // ---- discover pages and advert targets ----
    using DR = DiscoverRequests;
    // No sign-in here: UserID comes from the argument.
    QTest::newRow("6013 advert's video record") << WireStep([](WireWorld &w) {
        (new DR(w.stage->host))
            ->entertainmentVideoRecord(QStringLiteral("123"), QStringLiteral("42"),
                                       ignoreWireAnswer<DR::RecordResult>);
    }) << "6013" << QByteArray("{\"MsgID\":\"123\",\"UserID\":\"42\"}")
                                                << QString();
    // With std::nullopt as the user, UserID is left out of Param entirely, not sent empty.
    QTest::newRow("6213 advert's teaching video, signed out") << WireStep([](WireWorld &w) {
        (new DR(w.stage->host))
            ->teachingVideoRecord(QStringLiteral("125"), std::nullopt, ignoreWireAnswer<DR::RecordResult>);
    }) << "6213" << QByteArray("{\"MsgID\":\"125\"}") << QString();
    // Builds an item step; action and id are captured by value because the step runs after the
    // data function returns.
    const auto discoverItem = [](DR::ItemAction action, const QString &id) {
        return WireStep([action, id](WireWorld &w) {
            (new DR(w.stage->host))->act(action, id, QStringLiteral("42"), ignoreWireAnswer<DR::PlainResult>);
        });
    };
    // The last entry expects lowercase "schoolid". In byte order 'U' (0x55) comes before 's'
    // (0x73), so UserID is listed first.
    const QList<std::tuple<DR::ItemAction, const char *, const char *>> discoverItems{
        {DR::ItemAction::CollectNews, "2826 collect news", "{\"ID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::UncollectNews, "2827 uncollect news", "{\"ID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::CollectTutorial, "4826 collect tutorial", "{\"ID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::UncollectTutorial, "4827 uncollect tutorial", "{\"ID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::ReportTutorial, "4816 report a tutorial", "{\"CourseID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::CollectSchool, "2530 collect school", "{\"SchoolID\":\"77\",\"UserID\":\"42\"}"},
        {DR::ItemAction::UncollectSchool, "2532 uncollect school",
         "{\"UserID\":\"42\",\"schoolid\":\"77\"}"}};
    // The expected Action comes from DR::actionOf rather than a literal; the number in each data
    // tag only names the row.
    for (const auto &[action, name, param] : discoverItems)
        QTest::newRow(name) << discoverItem(action, QStringLiteral("77")) << DR::actionOf(action)
                            << QByteArray(param) << QString();
    // Captured by value into both paper rows.
    const QVariantMap examPaging{{QStringLiteral("PageIndex"), QStringLiteral("1")},
                                 {QStringLiteral("PageShowNumber"), QStringLiteral("20")}};
    // PaperKind picks the Action (Objective sends 5101, Subjective 5201), and the int 5 arrives as
    // the text "5".
    QTest::newRow("5101 objective papers")
        << WireStep([examPaging](WireWorld &w) {
               examAsker(w)->papers(ER::PaperKind::Objective, 5, ER::signedInUserID(), examPaging,
                                    ignoreWireAnswer<ER::PageResult>);
           })
        << "5101"
        << QByteArray("{\"PageIndex\":\"1\",\"PageShowNumber\":\"20\",\"SubjectID\":\"5\",\"UserID\":\"42\"}")
        << QString();
    QTest::newRow("5201 subjective papers")
        << WireStep([examPaging](WireWorld &w) {
               examAsker(w)->papers(ER::PaperKind::Subjective, 8, ER::signedInUserID(), examPaging,
                                    ignoreWireAnswer<ER::PageResult>);
           })
        << "5201"
        << QByteArray("{\"PageIndex\":\"1\",\"PageShowNumber\":\"20\",\"SubjectID\":\"8\",\"UserID\":\"42\"}")
        << QString();
    QTest::newRow("5110 objective paper") << WireStep([](WireWorld &w) {
        examAsker(w)->objectivePaper(QStringLiteral("OBJ501"), ignoreWireAnswer<ER::PaperResult>);
    }) << "5110" << QByteArray("{\"PapersID\":\"OBJ501\"}")
                                          << QString();
    // The same paper id goes out as TestPapersID here but as PapersID in 5110; the score 7 becomes
    // Fraction "7".
    QTest::newRow("5131 hand in") << WireStep([](WireWorld &w) {
        examAsker(w)->handIn(QStringLiteral("OBJ501"), ER::signedInUserID(), 7,
                             ignoreWireAnswer<ER::PlainResult>);
    }) << "5131" << QByteArray("{\"Fraction\":\"7\",\"TestPapersID\":\"OBJ501\",\"UserID\":\"42\"}")
                                  << QString();
    QTest::newRow("5210 subjective questions") << WireStep([](WireWorld &w) {
        examAsker(w)->subjectiveQuestions(QStringLiteral("SUB01"), ignoreWireAnswer<ER::QuestionsResult>);
    }) << "5210" << QByteArray("{\"PapersID\":\"SUB01\"}")
                                               << QString();
    // This Action's page size key is PageShowNum.
    QTest::newRow("5420 homework page") << WireStep([](WireWorld &w) {
        examAsker(w)->doHomeworkList(QStringLiteral("42"), QStringLiteral("1"), QStringLiteral("20"),
                                     ignoreWireAnswer<ER::PlainResult>);
    }) << "5420" << QByteArray("{\"PageIndex\":\"1\",\"PageShowNum\":\"20\",\"UserID\":\"42\"}")
                                        << QString();
    // The expected Param shows the argument order: "c" goes to ClassID, "1" to MediaType, "m" to
    // MediaIDItem, "x" to Content, and the last text to EndTime.
    QTest::newRow("5401 assign homework")
        << WireStep([](WireWorld &w) {
               examAsker(w)->arrangementHomework(
                   QStringLiteral("42"), QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("m"),
                   QStringLiteral("x"), QStringLiteral("2016-06-01"), ignoreWireAnswer<ER::PlainResult>);
           })
        << "5401"
        << QByteArray("{\"ClassID\":\"c\",\"Content\":\"x\",\"EndTime\":\"2016-06-01\",\"MediaIDItem\":\"m\","
                      "\"MediaType\":\"1\",\"UserID\":\"42\"}")
        << QString();
}

// Runs once per data row: it creates a Stage, runs the row's step, waits for the server to record
// the row's Action, and compares that request's fields and file parts with the expected envelope.
void TestWireTable::envelopeOnTheWire()
{
    QFETCH(WireStep, step);
    QFETCH(QString, action);
    QFETCH(QByteArray, param);
    QFETCH(QString, filePart);
    Stage stage;
    WireWorld world{m_fixture.get(), &stage};
    step(world);
    LocalServer &server = m_fixture->server();
    // Waits up to 5000 ms; only the first request recorded for the Action is checked, and later
    // ones are left to cleanup.
    QTRY_VERIFY_WITH_TIMEOUT(!server.requestsFor(action).isEmpty(), 5000);
    const RecordedRequest sent = server.requestsFor(action).constFirst();

    // QMap::insert keeps only the last value of a repeated name, so a duplicate field would be
    // hidden here; the raw count comparison below catches it.
    QMap<QString, QByteArray> fields;
    for (const auto &field : sent.fields)
        fields.insert(field.first, field.second);
    // The five fixed fields every envelope must carry, with values compared exactly.
    QMap<QString, QByteArray> expected{{"MsgID", "tamor0000000"},
                                       {"SourceCode", "202"},
                                       {"Sign", kWireSign.toUtf8()},
                                       {"AppVersion", "1.0.0"},
                                       {"Action", action.toUtf8()}};
    if (param != "-")
        expected.insert(QStringLiteral("Param"), param);
    // The whole field set is compared, so a missing field fails the row, and so does an extra one,
    // such as UserID sent beside Param instead of inside it.
    QCOMPARE(fields, expected);
    QCOMPARE(sent.fields.size(), expected.size()); // no field twice
    // Exactly one file part when filePart is set, none otherwise; its field name is then checked.
    QCOMPARE(sent.files.size(), filePart.isEmpty() ? 0 : 1);
    if (!filePart.isEmpty())
        QCOMPARE(sent.files.constFirst().fieldName, filePart);
}

QTEST_MAIN(TestWireTable)
#include "tst_wiretable.moc"
