/*
 * Exercises the activity list screen through ActivityStage, which supplies a window with a
 * navigation stack, a local sample server whose replies a test may replace, and a stored user with
 * or without a phone number. Tests open the list in all or mine mode and wait until the table
 * settles on a row count. They pull to page and tap cells. They then check the requests the server
 * received, the list's next pageIndex, the no-content tip, cell contents, and which screen or
 * alert appears. The advert page factory's address filter is tested on its own. Screenshots are
 * saved only when Shots is enabled.
 */
#include "ActivityStage.h"

#include "activities/activity/ActivityStyle.h"
#include "core/shell/ShellScreens.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"

#include "Shots.h"

using namespace ActivityTest;

class TestKActivityListViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void firstPageOfEitherMode_data();
    void firstPageOfEitherMode();
    void repeatedLaterPageDroppedIndexKept();
    void unusablePagesShowTheTip_data();
    void unusablePagesShowTheTip();
    void rowsShowKindTitleAndTime_data();
    void rowsShowKindTitleAndTime();
    void tapOpensOnlyWithSignInPhoneAndWebAddress_data();
    void tapOpensOnlyWithSignInPhoneAndWebAddress();
    void bindingAlertButtons_data();
    void bindingAlertButtons();
    void advertPageMakerRefusesOtherAddresses_data();
    void advertPageMakerRefusesOtherAddresses();
    void shots_data();
    void shots();
};

void TestKActivityListViewController::firstPageOfEitherMode_data()
{
    QTest::addColumn<bool>("mine");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("rows");
    // All mode sends action 9501 and mine mode sends 9510. The 6 and 2 rows come from the server's
    // default first pages, since no reply is replaced here.
    QTest::newRow("all") << false << "9501" << 6;
    QTest::newRow("mine") << true << "9510" << 2;
}

void TestKActivityListViewController::firstPageOfEitherMode()
{
    QFETCH(bool, mine);
    QFETCH(QString, action);
    QFETCH(int, rows);
    ActivityStage s(activityUser);
    QVERIFY(s.open(mine));
    QVERIFY(s.rows(rows));
    // Keeping only actions that start with 95 shows that exactly one list request went out, using
    // the mode's own action.
    QCOMPARE(s.envelopes().filter(QRegularExpression("^95")), QStringList{action});
    QCOMPARE(s.lastParam(action),
             (QVariantMap{{"UserID", activityUser}, {"PageIndex", "1"}, {"ShowIndexNum", "20"}}));
    // Once page 1 is shown, pageIndex names the next page to ask for.
    QCOMPARE(s.list->pageIndex(), 2);
    QVERIFY(!s.tipShown());
}

void TestKActivityListViewController::repeatedLaterPageDroppedIndexKept()
{
    ActivityStage s(activityUser);
    s.open(false);
    QVERIFY(s.rows(6));
    // The pull asks for page 2. Its rows are appended (6 + 2 = 8) and pageIndex advances to 3.
    s.pullUp("9501");
    QCOMPARE(s.lastParam("9501").value("PageIndex").toString(), QStringLiteral("2"));
    QVERIFY(s.rows(8));
    QCOMPARE(s.list->pageIndex(), 3);
    // Page 3 ends with the title already last: dropped, and asked for again on the next pull.
    s.pullUp("9501");
    QCOMPARE(s.lastParam("9501").value("PageIndex").toString(), QStringLiteral("3"));
    QVERIFY(s.rows(8));
    QCOMPARE(s.list->pageIndex(), 3);
    s.pullUp("9501");
    QCOMPARE(s.lastParam("9501").value("PageIndex").toString(), QStringLiteral("3"));
    // The tail is unchanged, so the repeated page added no duplicate row.
    QCOMPARE(s.list->tableViewDataArr().last().Title, QStringLiteral("舞蹈专业课程满意度问卷"));
    // A pull-down starts over at page 1.
    s.pull(s.table(), true);
    QTRY_COMPARE_WITH_TIMEOUT(s.lastParam("9501").value("PageIndex").toString(), QStringLiteral("1"), 5000);
    // A pull-down replaces the rows instead of appending to them: the count returns to 6 and
    // pageIndex returns to 2.
    QVERIFY(s.rows(6));
    QCOMPARE(s.list->pageIndex(), 2);
}

void TestKActivityListViewController::unusablePagesShowTheTip_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("fault");
    // Four unusable first replies: an empty list, a success reply with no ActivityList, a Value
    // that is a string, and a connection closed without an answer. Each must end with zero rows
    // and the tip shown.
    QTest::newRow("empty first page") << activityList({}) << false;
    QTest::newRow("no ActivityList") << LocalServer::successReply(QVariantMap{{"Other", 1}}) << false;
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"<html>"})") << false;
    QTest::newRow("no reply") << QByteArray() << true;
}

void TestKActivityListViewController::unusablePagesShowTheTip()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, fault);
    ActivityStage s(activityUser);
    if (fault)
        s.fixture.server().setFault("9501", LocalServer::Fault::CloseWithoutReply);
    else
        s.fixture.server().setReply("9501", reply);
    s.open(false);
    QTRY_VERIFY_WITH_TIMEOUT(s.tipShown(), 5000);
    QVERIFY(s.rows(0));
    QCOMPARE(s.list->noContentTipsView()->tipsLabel()->text(), QStringLiteral("暂时没有活动"));
}

void TestKActivityListViewController::rowsShowKindTitleAndTime_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("tagColour");
    QTest::newRow("1") << "1"
                       << "【报名】素描集训" << QColor(0, 175, 204);
    QTest::newRow("2") << "2"
                       << "【趣答】素描集训" << QColor(142, 196, 60);
    QTest::newRow("3") << "3"
                       << "【投票】素描集训" << QColor(240, 130, 0);
    QTest::newRow("4") << "4"
                       << "【问卷】素描集训" << QColor(234, 83, 93);
    QTest::newRow("7: empty line") << "7"
                                   << "" << QColor();
}

void TestKActivityListViewController::rowsShowKindTitleAndTime()
{
    QFETCH(QString, type);
    QFETCH(QString, line);
    QFETCH(QColor, tagColour);
    ActivityStage s(activityUser);
    QVariantMap row = activity("1", "素描集训", type);
    // The cover points at the local server so that hasImage can actually become true.
    row["CovertImageUrl"] = s.fixture.server().serverUrl() + "/media/banner-1.jpg";
    s.fixture.server().setReply("9501", activityList({row}));
    s.open(false);
    QVERIFY(s.rows(1));
    auto *cell = s.cell<KActivityListCell>(s.table(), 0);
    QVERIFY(cell);
    QCOMPARE(cell->titleLabel()->text(), line);
    QCOMPARE(cell->tagColour(), tagColour);
    QCOMPARE(cell->timeLabel()->text(), QStringLiteral("剩余3天"));
    QCOMPARE(cell->height(), 150);
    // The cover keeps a 202:720 ratio at width 375: 375 * 202 / 720 = 105.2, which rounds to 105.
    QCOMPARE(cell->coverView()->height(), qRound(375 * 202.0 / 720));
    QTRY_VERIFY_WITH_TIMEOUT(cell->coverView()->hasImage(), 5000);
}

void TestKActivityListViewController::tapOpensOnlyWithSignInPhoneAndWebAddress_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("openUrl");
    QTest::addColumn<QString>("expected"); // "page", "login", "binding" or "nothing"
    QTest::newRow("page") << activityUser << "13800138000"
                          << "http://127.0.0.1:1/a.html"
                          << "page";
    QTest::newRow("https page") << activityUser << "13800138000"
                                << "https://example.org/b"
                                << "page";
    // With an empty user, ActivityStage writes no user info, so nobody is signed in.
    QTest::newRow("signed out") << ""
                                << ""
                                << "http://127.0.0.1:1/a.html"
                                << "login";
    QTest::newRow("no phone") << activityUser << ""
                              << "http://127.0.0.1:1/a.html"
                              << "binding";
    QTest::newRow("javascript") << activityUser << "13800138000"
                                << "javascript:alert(1)"
                                << "nothing";
    QTest::newRow("file") << activityUser << "13800138000"
                          << "file:///etc/passwd"
                          << "nothing";
    QTest::newRow("empty") << activityUser << "13800138000"
                           << ""
                           << "nothing";
}

void TestKActivityListViewController::tapOpensOnlyWithSignInPhoneAndWebAddress()
{
    QFETCH(QString, user);
    QFETCH(QString, phone);
    QFETCH(QString, openUrl);
    QFETCH(QString, expected);
    ActivityStage s(user, phone);
    s.fixture.server().setReply("9501", activityList({activity("1", "素描集训", "1", openUrl)}));
    s.open(false);
    QVERIFY(s.rows(1));
    QVERIFY(s.tapRow<KActivityListCell>(s.table(), 0));
    // Only a signed-in user with a phone and an http or https address gets the web page, whose
    // alURL is the row's OpenUrl unchanged.
    if (expected == "page") {
        QTRY_VERIFY(qobject_cast<KActivityListWebView *>(s.nav->topViewController()));
        QCOMPARE(qobject_cast<KActivityListWebView *>(s.nav->topViewController())->alURL(), openUrl);
        return;
    }
    if (expected == "login")
        QTRY_VERIFY(s.loginShown());
    if (expected == "binding")
        QTRY_VERIFY(s.alert(ActivityStyle::bindMessage));
    // In every other case the list stays on top for 300 ms, so the login screen and the binding
    // alert appear without being pushed over it.
    QVERIFY(Waits::holdsFor(300, [&] { return s.nav->topViewController() == s.list; }));
    if (expected == "nothing") {
        QVERIFY(!s.loginShown());
        QVERIFY(!s.alert(ActivityStyle::bindMessage));
    }
}

void TestKActivityListViewController::bindingAlertButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("binds");
    QTest::newRow("取消") << 0 << false;
    QTest::newRow("绑定") << 1 << true;
}

void TestKActivityListViewController::bindingAlertButtons()
{
    QFETCH(int, button);
    QFETCH(bool, binds);
    ActivityStage s(activityUser, QString());
    s.open(false);
    QVERIFY(s.rows(6));
    QVERIFY(s.tapRow<KActivityListCell>(s.table(), 0));
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = s.alert(ActivityStyle::bindMessage)));
    QCOMPARE(alert->title(), QStringLiteral("温馨提示"));
    // Button 0 closes the alert. Button 1 pushes the binding screen, which makes three controllers
    // on the stack.
    QVERIFY(Touch::tap(alert->buttonAtIndex(button)));
    if (binds) {
        QTRY_COMPARE(QString::fromLatin1(s.nav->topViewController()->metaObject()->className()),
                     QStringLiteral("MobilePhoneBindingControll"));
        QCOMPARE(s.nav->viewControllers().size(), 3);
    } else {
        QVERIFY(Waits::holdsFor(300, [&] { return s.nav->topViewController() == s.list; }));
    }
    // The list is not reloaded meanwhile.
    QCOMPARE(s.sent("9501").size(), 1);
}

void TestKActivityListViewController::advertPageMakerRefusesOtherAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    // Only http or https addresses with a host are accepted. QUrl lowercases the scheme, so HTTPS
    // passes. 活动 parses as a relative URL with no scheme.
    QTest::newRow("http") << "http://127.0.0.1:8080/mobileweb/activity/vote.html" << true;
    QTest::newRow("HTTPS") << "HTTPS://example.org/x" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "http:///x" << false;
    QTest::newRow("text") << "活动" << false;
}

void TestKActivityListViewController::advertPageMakerRefusesOtherAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    // The caller owns the returned page, and unique_ptr deletes it at the end of each row.
    std::unique_ptr<ViewController> page(HomeEntryScreens::shared().activityPage(QUrl(address)));
    QCOMPARE(page != nullptr, opens);
    if (page)
        QCOMPARE(qobject_cast<KActivityListWebView *>(page.get())->alURL(), QUrl(address).toString());
}

void TestKActivityListViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestKActivityListViewController::shots()
{
    if (!Shots::enabled())
        QSKIP("TAMOR_SHOTS is not set");
    QFETCH(qreal, width);
    ActivityStage s(activityUser, QStringLiteral("13800138000"), width);
    s.open(false);
    QVERIFY(s.rows(6));
    // Waits until the cover images have finished loading so that the screenshot shows them.
    QTRY_VERIFY_WITH_TIMEOUT(RemoteImageLoader::shared().isIdle(), 5000);
    Shots::save(s.window.get(), "activities", QStringLiteral("activity-list-%1").arg(int(width)));
}

QTEST_MAIN(TestKActivityListViewController)
#include "tst_kactivitylistviewcontroller.moc"
