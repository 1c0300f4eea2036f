/*
 * Checks the activity list's web page end to end. A stage signs a user in and loads the list from
 * the local server, whose web folder points at the samples. A tapped row pushes a
 * KActivityListWebView, and openRow waits until that page's web view has loaded. The tests check
 * which page each row opens and the page's frame. They check that the left bar button first steps
 * back through the web history and only then pops to the list without asking for the list again.
 * They also check that tapping the sign-up form's field raises the soft keyboard, types into the
 * field and keeps it above the keyboard at two widths.
 */
#include "ActivityStage.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/SoftKeyboard.h"

#include "Shots.h"
#include "WebPageWaits.h"

#include <QScopeGuard>

using namespace ActivityTest;

// An activity's page as a row of the list opens it, served by the local server.
class TestKActivityListWebView : public QObject
{
    Q_OBJECT
private slots:
    // Animations stay off for every test so pushes and pops finish at once; the keyboard test
    // turns them on and relies on its guard to restore this.
    void initTestCase() { Animations::setEnabled(false); }
    void backWalksThePagesThenCloses();
    void pageOfEveryKind_data();
    void pageOfEveryKind();
    void signUpFormTakesTheKeyboard_data();
    void signUpFormTakesTheKeyboard();

private:
    KActivityListWebView *openRow(ActivityStage &s, int row);
};

// Returns nullptr at the first step that fails, so callers QVERIFY the result instead of
// dereferencing a missing page.
KActivityListWebView *TestKActivityListWebView::openRow(ActivityStage &s, int row)
{
    s.fixture.server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
    // The web folder must be set before the row is tapped, since the page's URL is served from it;
    // the chain stops at a failed open, too few rows or a failed tap.
    if (!s.open(false) || !s.rows(6) || !s.tapRow<KActivityListCell>(s.table(), row))
        return nullptr;
    // The push can land after the tap returns, so the top controller is polled until it is the web
    // page.
    if (!QTest::qWaitFor([&] { return qobject_cast<KActivityListWebView *>(s.nav->topViewController()); }))
        return nullptr;
    auto *page = qobject_cast<KActivityListWebView *>(s.nav->topViewController());
    // The page is handed back only once its web view reports the load done, so callers read a
    // settled URL and geometry.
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
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->url().path(),
                              QStringLiteral("/mobileweb/activity/signup-form.html"), 20000);
    // The back entry can appear after the URL changes, so it is awaited separately before the
    // button is tapped.
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->canGoBack(), 20000);
    // While the web view has history, the left bar button goes back inside it and the page stays
    // on top.
    QVERIFY(Touch::tap(page->leftBarButton()));
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->url().path(),
                              QStringLiteral("/mobileweb/activity/signup.html"), 20000);
    QCOMPARE(s.nav->topViewController(), static_cast<ViewController *>(page));
    QTRY_VERIFY_WITH_TIMEOUT(!page->webView()->canGoBack(), 20000);
    // With no history left, the same button pops the page and the list is on top again.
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
    // The web view fills the stage width and its height less a 64-point top band: with the 375×667
    // stage this is 375×603 at the page's origin.
    QCOMPARE(page->webView()->geometry(), QRect(0, 0, 375, 667 - 64));
    if (Shots::enabled()) {
        // Only when screenshots are on does the test wait 300 ms to let the page paint.
        QTest::qWait(300);
        Shots::save(s.window.get(), "activities", QStringLiteral("activity-page-%1").arg(row));
    }
}

void TestKActivityListWebView::signUpFormTakesTheKeyboard_data()
{
    QTest::addColumn<int>("width");
    // Each row builds the stage at this width, so the keyboard check runs once on the wider screen
    // and once on the narrower one.
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestKActivityListWebView::signUpFormTakesTheKeyboard()
{
    QFETCH(int, width);
    ActivityStage s(activityUser, QStringLiteral("13800138000"), width);
    KActivityListWebView *page = openRow(s, 0);
    QVERIFY(page);
    WebView *web = page->webView();
    QWidget *window = s.window.get();
    // Animations are on here so the keyboard shows as it would in use; the scope guard turns them
    // off again even when a check returns early.
    Animations::setEnabled(true);
    const auto still = qScopeGuard([] { Animations::setEnabled(false); });

    // The form's link and then its name field, tapped where they show.
    QSignalSpy loads(web, &WebView::loadFinished);
    // The link is tapped at its centre in window coordinates, a real touch, unlike the script
    // click in the back test.
    Touch::tapAt(window, WebPageWaits::elementInWindow(web, QStringLiteral("form")).center());
    QTRY_COMPARE_WITH_TIMEOUT(web->url().path(), QStringLiteral("/mobileweb/activity/signup-form.html"),
                              20000);
    // The last load must report success before the name field is measured, or its rectangle could
    // still belong to the previous page.
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty() && loads.last().at(0).toBool(), 20000);
    const QRect name = WebPageWaits::elementInWindow(web, QStringLiteral("name"));
    // An empty rectangle means the field was not found or not yet laid out, so no tap is
    // attempted.
    QVERIFY(!name.isEmpty());
    Touch::tapAt(window, name.center());
    SoftKeyboard *keyboard = s.window->softKeyboard();
    QTRY_VERIFY_WITH_TIMEOUT(keyboard->isShown(), 10000);

    // Its keys type the name.
    for (const QString &key : {QStringLiteral("l"), QStringLiteral("i")})
        QVERIFY(Touch::tapKey(window, key));
    QTRY_COMPARE_WITH_TIMEOUT(
        WebPageWaits::valueOf(web, QStringLiteral("document.getElementById('name').value")).toString(),
        QStringLiteral("li"), 10000);
    // The field's bottom must lie above the keyboard's top edge, that is, the page moved it clear
    // of the keyboard at this width.
    QVERIFY(WebPageWaits::elementInWindow(web, QStringLiteral("name")).bottom() <
            keyboard->shownFrame().top());
}

QTEST_MAIN(TestKActivityListWebView)
#include "tst_kactivitylistwebview.moc"
