#include "ActivityStage.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"

#include "Shots.h"
#include "WebPageWaits.h"

using namespace ActivityTest;

// An activity's page as a row of the list opens it, served by the local server.
class TestKActivityListWebView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void backWalksThePagesThenCloses();
    void pageOfEveryKind_data();
    void pageOfEveryKind();

private:
    KActivityListWebView *openRow(ActivityStage &s, int row);
};

KActivityListWebView *TestKActivityListWebView::openRow(ActivityStage &s, int row)
{
    s.fixture.server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
    if (!s.open(false) || !s.rows(6) || !s.tapRow<KActivityListCell>(s.table(), row))
        return nullptr;
    if (!QTest::qWaitFor([&] { return qobject_cast<KActivityListWebView *>(s.nav->topViewController()); }))
        return nullptr;
    auto *page = qobject_cast<KActivityListWebView *>(s.nav->topViewController());
    return WebPageWaits::waitLoaded(page->webView()) ? page : nullptr;
}

void TestKActivityListWebView::backWalksThePagesThenCloses()
{
    ActivityStage s(activityUser);
    KActivityListWebView *page = openRow(s, 0);
    QVERIFY(page);
    QCOMPARE(page->webView()->url().path(), QStringLiteral("/mobileweb/activity/signup.html"));
    QCOMPARE(page->webView()->url().query(), QStringLiteral("ActivityID=101"));
    // A link of the page loads in it.
    WebPageWaits::clickElement(page->webView(), QStringLiteral("form"));
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->url().path(), QStringLiteral("/mobileweb/activity/signup-form.html"),
                              20000);
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->canGoBack(), 20000);
    QVERIFY(Touch::tap(page->leftBarButton()));
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->url().path(), QStringLiteral("/mobileweb/activity/signup.html"), 20000);
    QCOMPARE(s.nav->topViewController(), static_cast<ViewController *>(page));
    QTRY_VERIFY_WITH_TIMEOUT(!page->webView()->canGoBack(), 20000);
    QVERIFY(Touch::tap(page->leftBarButton()));
    QTRY_COMPARE(s.nav->topViewController(), static_cast<ViewController *>(s.list));
    // Coming back does not reload the list.
    QCOMPARE(s.sent("9501").size(), 1);
}

void TestKActivityListWebView::pageOfEveryKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("path");
    QTest::newRow("报名") << 0 << "signup.html";
    QTest::newRow("趣答") << 1 << "quiz.html";
    QTest::newRow("投票") << 2 << "vote.html";
    QTest::newRow("问卷") << 3 << "survey.html";
}

void TestKActivityListWebView::pageOfEveryKind()
{
    QFETCH(int, row);
    QFETCH(QString, path);
    ActivityStage s(activityUser);
    KActivityListWebView *page = openRow(s, row);
    QVERIFY(page);
    QCOMPARE(page->webView()->url().fileName(), path);
    QCOMPARE(page->webView()->geometry(), QRect(0, 0, 375, 667 - 64));
    if (Shots::enabled()) {
        QTest::qWait(300);
        Shots::save(s.window.get(), "activities", QStringLiteral("activity-page-%1").arg(row));
    }
}

QTEST_MAIN(TestKActivityListWebView)
#include "tst_kactivitylistwebview.moc"
