/*
 * Checks the first-sign-in subject screen, which shows eight subject buttons and a confirm button
 * and, on confirm, saves the marked subject for the user given through setUserID and setUserName.
 * open sets user 30003 and a name, then presents the screen on a Stage; every server action
 * answers success by default, and single tests override one action. A confirm sends action 1021;
 * on an accepted reply the screen writes the login and profile files, swaps the window's root for
 * the tab shell, sends the notice under action 1501 and asks for rights with 8100. Refused,
 * unreadable, failed and offline confirms are each checked to stop short of that.
 */
#include "AccountTestKit.h"
#include "Shots.h"

#include "account/FirstLoginChooseSubjectViewController.h"
#include "core/shell/QDTabBarController.h"
#include "platform/ui/Button.h"

using namespace AccountTestKit;

class TestFirstLoginChooseSubjectViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void subjectButtonsInScreenOrder();
    void markingSwapsTheBackgrounds();
    void confirmSavesTheSubjectAndSetsTheStudentUp_data();
    void confirmSavesTheSubjectAndSetsTheStudentUp();
    void refusedSubjectIsNotASignIn();
    void unreadableOrZeroCodeChangesNothing_data();
    void unreadableOrZeroCodeChangesNothing();
    void failedRequestChangesNothing();
    void offlineShowsTheNetworkAlertOnly();
    void grabScreens();

private:
    FirstLoginChooseSubjectViewController *open(Stage &stage, const QString &name = QStringLiteral("小墨"));

    std::unique_ptr<ServerFixture> m_fixture;
};

void TestFirstLoginChooseSubjectViewController::init()
{
    resetWorld();
    m_fixture = std::make_unique<ServerFixture>(3000);
    // Any action without its own reply gets a success, so a confirm's follow-up requests go
    // through unless a test sets otherwise.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestFirstLoginChooseSubjectViewController::cleanup()
{
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
}

FirstLoginChooseSubjectViewController *TestFirstLoginChooseSubjectViewController::open(Stage &stage,
                                                                                       const QString &name)
{
    auto *screen = new FirstLoginChooseSubjectViewController;
    // A fixed user id lets the request parameters and the profile file name, 30003.plist, be
    // checked.
    screen->setUserID(QStringLiteral("30003"));
    screen->setUserName(name);
    stage.present(screen);
    return screen;
}

void TestFirstLoginChooseSubjectViewController::subjectButtonsInScreenOrder()
{
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    const QList<Button *> buttons = screen->subjectButtons();
    QStringList titles;
    for (Button *button : buttons)
        titles << button->title();
    QCOMPARE(titles.join(QLatin1Char(',')), QStringLiteral("美术,音乐,舞蹈,编导,播音,表演,空乘,书法"));
    // d = (375 - 100) / 4 = 68.75: two rows of four.
    QCOMPARE(buttons.at(0)->geometry(), QRect(20, 25, 69, 40));
    QCOMPARE(buttons.at(5)->tag(), 6);
    // Index 5 is second in the second row: x = 20 + 68.75 + 20 = 108.75, rounded to 109, and y =
    // 25 + 40 + 20 = 85; its tag is the index plus one.
    QCOMPARE(buttons.at(5)->geometry().topLeft(), QPoint(109, 85));
    QVERIFY(buttons.at(0)->isSelected());
    // The confirm button starts with tag 1, the tag of the already marked first subject, and is
    // 375 - 2 * 15 = 345 wide.
    QCOMPARE(screen->btnLiJiTiYan()->tag(), 1);
    QCOMPARE(screen->btnLiJiTiYan()->geometry(), QRect(15, 210, 345, 49));
    // The marked first subject gives the starting subject id 5.
    QCOMPARE(screen->subjectid(), 5);
}

void TestFirstLoginChooseSubjectViewController::markingSwapsTheBackgrounds()
{
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    Button *first = screen->subjectButtons().at(0);
    Button *calligraphy = screen->subjectButtons().at(7);
    // Both colours are read before any tap, from a marked and an unmarked button.
    const QColor marked = first->backgroundColor();
    const QColor plain = calligraphy->backgroundColor();
    click(calligraphy);
    // Marking a subject copies its tag, 8 for index 7, onto the confirm button and records it as
    // btnSelected.
    QCOMPARE(screen->btnLiJiTiYan()->tag(), 8);
    QCOMPARE(screen->btnSelected(), calligraphy);
    QVERIFY(calligraphy->isSelected() && !first->isSelected());
    QCOMPARE(calligraphy->backgroundColor(), marked);
    QCOMPARE(first->backgroundColor(), plain);
    // A tap on the marked subject changes nothing.
    click(calligraphy);
    QCOMPARE(calligraphy->backgroundColor(), marked);
    QCOMPARE(screen->btnLiJiTiYan()->tag(), 8);
}

void TestFirstLoginChooseSubjectViewController::confirmSavesTheSubjectAndSetsTheStudentUp_data()
{
    QTest::addColumn<int>("button"); // index, -1: none touched
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subjectId");
    QTest::addColumn<QString>("professional");
    QTest::addColumn<QString>("provider");
    // Each row: the button to tap, the name set on the screen, then the SubjectID sent, the
    // professional stored and the provider named in the analytics call.
    QTest::newRow("untouched") << -1 << QStringLiteral("小墨") << QStringLiteral("5") << QStringLiteral("1")
                               << QStringLiteral("qq");
    QTest::newRow("书法") << 7 << QStringLiteral("小墨") << QStringLiteral("3") << QStringLiteral("3")
                          << QStringLiteral("qq");
    // An empty name is sent as it is in the Name parameter.
    QTest::newRow("编导, no nickname")
        << 3 << QString() << QStringLiteral("8") << QStringLiteral("6") << QStringLiteral("weibo");
}

void TestFirstLoginChooseSubjectViewController::confirmSavesTheSubjectAndSetsTheStudentUp()
{
    QFETCH(int, button);
    QFETCH(QString, name);
    QFETCH(QString, subjectId);
    QFETCH(QString, professional);
    QFETCH(QString, provider);
    // The rights action answers with an empty role list, which is still enough for the permissions
    // file to be written.
    m_fixture->server().setReply(QStringLiteral("8100"), LocalServer::successReply(QVariantMap{
                                                             {QStringLiteral("RoleList"), QVariantList{}}}));
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage, name);
    if (button >= 0)
        click(screen->subjectButtons().at(button));
    click(screen->btnLiJiTiYan());
    // The tap's toast; a later one takes its place.
    QVERIFY(stage.toasts().contains(QStringLiteral("马上就可以体验了")));

    // Sent and answered while the screen stays responsive.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1021")).size(), 1);
    // Read again after the poll so the one request's parameters can be checked: the user id, the
    // name and the subject id from the row.
    const QList<RecordedRequest> sent = m_fixture->server().requestsFor(QStringLiteral("1021"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().param(), (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("30003")},
                                                {QStringLiteral("Name"), name},
                                                {QStringLiteral("SubjectID"), subjectId}}));

    // The five-tab shell replaced the root once answered; the sign-in stack went with the old root.
    QTRY_VERIFY(qobject_cast<QDTabBarController *>(stage.window->rootViewController()));
    // The stored user type is 1 for every row.
    QCOMPARE(readPlist(QStringLiteral("tmvLoginUser.plist")).value(QStringLiteral("UserType")).toString(),
             QStringLiteral("1"));
    // The profile file is named after the user id.
    const QVariantMap profile = readPlist(QStringLiteral("30003.plist"));
    QStringList keys = profile.keys();
    keys.sort();
    // The six keys of the new record, and the two every profile write adds.
    QCOMPARE(keys, (QStringList{QStringLiteral("Name"), QStringLiteral("UUID"), QStringLiteral("UserID"),
                                QStringLiteral("UserType"), QStringLiteral("islogined"),
                                QStringLiteral("professional"), QStringLiteral("status"),
                                QStringLiteral("writeFileDate")}));
    QCOMPARE(profile.value(QStringLiteral("professional")).toString(), professional);
    // status is 0 in every row; only professional follows the row.
    QCOMPARE(profile.value(QStringLiteral("status")).toString(), QStringLiteral("0"));
    QCOMPARE(readPlist(QStringLiteral("StatusAndProfessionalDic.plist")),
             (QVariantMap{{QStringLiteral("status"), QStringLiteral("0")},
                          {QStringLiteral("professional"), professional}}));
    QCOMPARE(kitCalls(QStringLiteral("analytics.profileSignIn")),
             QStringList{QStringLiteral("analytics.profileSignIn user=30003 provider=") + provider});
    // Push registration found the signed-in user and sent the notice with its UUID.
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1501")).size(), 1);
    const QList<RecordedRequest> notices = m_fixture->server().requestsFor(QStringLiteral("1501"));
    QCOMPARE(notices.size(), 1);
    // The notice's LoginHash is the UUID stored in the profile, so the notice is built from that
    // write.
    QCOMPARE(notices.first().param().value(QStringLiteral("LoginHash")).toString(),
             profile.value(QStringLiteral("UUID")).toString());
    QCOMPARE(kitCalls(QStringLiteral("push.setAccount")),
             QStringList{QStringLiteral("push.setAccount user=30003")});
    // The rights still arrive after the screen is gone.
    QTRY_VERIFY(documentExists(QStringLiteral("AccountPermissions.plist")));
    // Rights are asked for the same user id.
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("30003")}}));
}

void TestFirstLoginChooseSubjectViewController::refusedSubjectIsNotASignIn()
{
    // Only the save action is refused; other actions still answer success.
    m_fixture->server().setReply(QStringLiteral("1021"), LocalServer::codeReply(QStringLiteral("10001")));
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    click(screen->btnLiJiTiYan());
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1021")).size(), 1);
    // The refusal shows a toast, and nothing of a sign-in follows: no files, no shell, no rights
    // request.
    QTRY_VERIFY(stage.toasts().contains(QStringLiteral("服务器处理不成功。")));
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(!documentExists(QStringLiteral("30003.plist")));
    QVERIFY(!qobject_cast<QDTabBarController *>(stage.window->rootViewController()));
    QVERIFY(stage.presented());
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("8100")).size(), 0);
}

void TestFirstLoginChooseSubjectViewController::unreadableOrZeroCodeChangesNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Rows: a body that is not JSON, JSON without Code, and Code 0; the assertions below show none
    // of them counts as success or shows a refusal toast.
    QTest::newRow("not JSON") << QByteArray("<html></html>");
    QTest::newRow("no Code") << QByteArray(R"({"Value":""})");
    QTest::newRow("Code 0") << QByteArray(R"({"Code":"0","Value":""})");
}

void TestFirstLoginChooseSubjectViewController::unreadableOrZeroCodeChangesNothing()
{
    QFETCH(QByteArray, reply);
    m_fixture->server().setReply(QStringLiteral("1021"), reply);
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    click(screen->btnLiJiTiYan());
    QTRY_COMPARE(m_fixture->server().requestsFor(QStringLiteral("1021")).size(), 1);
    // Only the tap's own toast is there, so none of these replies adds one.
    QCOMPARE(stage.toasts(), QStringList{QStringLiteral("马上就可以体验了")});
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(stage.presented());
}

void TestFirstLoginChooseSubjectViewController::failedRequestChangesNothing()
{
    // The connection closes without a reply for the save action.
    m_fixture->server().setFault(QStringLiteral("1021"), LocalServer::Fault::CloseWithoutReply);
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    click(screen->btnLiJiTiYan());
    // Checked straight after the tap, without waiting for the failure to arrive.
    QVERIFY(!documentExists(QStringLiteral("tmvLoginUser.plist")));
    QVERIFY(stage.alerts().isEmpty());
    QVERIFY(stage.presented());
}

void TestFirstLoginChooseSubjectViewController::offlineShowsTheNetworkAlertOnly()
{
    // Reachability is forced offline; cleanup clears it.
    Reachability::shared().setOverride(false);
    Stage stage;
    FirstLoginChooseSubjectViewController *screen = open(stage);
    click(screen->btnLiJiTiYan());
    // The network alert comes instead of the tap's toast, and no request is made.
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("提示|未检查到网络")});
    QVERIFY(stage.toasts().isEmpty());
    QCOMPARE(m_fixture->server().requestCount(), 0);
}

void TestFirstLoginChooseSubjectViewController::grabScreens()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // Shots at both widths, before and after marking the button at index 6.
    for (const qreal width : {375.0, 320.0}) {
        Stage stage(width);
        FirstLoginChooseSubjectViewController *screen = open(stage);
        shot(stage.window.get(), QStringLiteral("firstlogin_subject_%1").arg(int(width)));
        click(screen->subjectButtons().at(6));
        shot(stage.window.get(), QStringLiteral("firstlogin_subject_marked_%1").arg(int(width)));
    }
}

QTEST_MAIN(TestFirstLoginChooseSubjectViewController)
#include "tst_firstloginchoosesubjectviewcontroller.moc"
