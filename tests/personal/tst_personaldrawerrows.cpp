/*
 * Drives the me tab's drawer in a signed-in, level-4 session and checks which personal screen each
 * tapped entry pushes, at widths 375 and 320. Each data row names a drawer entry (the head, or row
 * 3 or 4), a width, and the name of the screenshot saved once the pushed screen passes its checks.
 * The web base points at the local server, so the web pages load from the samples folder. After
 * the checks the pushed screen is popped, and the me tab must still have its navigation bar
 * hidden.
 */
#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "PersonalTestKit.h"

#include "AppScreens.h"
#include "net/session/MyMessageObject.h"
#include "personal/MyPageVC.h"
#include "personal/PersonalHomepageController.h"
#include "personal/UserRightsWebViewController.h"
#include "personal/UserYaoQingViewController.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

#include <QUrlQuery>

using namespace ShellTestKit;
using namespace DrawerFixture;

// The personal screens as the me tab's drawer opens them: its head, and the level-rights and
// invitation rows.
class TestPersonalDrawerRows : public QObject
{
    Q_OBJECT
private slots:
    // Animations are off for the whole run, so pushes and pops finish at once and the checks that
    // follow see the final stack.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // Each test function gets a new Scope, which keeps one data row's sign-in, files and
        // server replies out of the next; cleanup drops it.
        m_scope = std::make_unique<Scope>();
        // The drawer's own makers record; the personal centre's are the application's.
        AppScreens::install();
    }
    void cleanup() { m_scope.reset(); }

    void drawerOpensThePersonalScreens_data();
    void drawerOpensThePersonalScreens();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestPersonalDrawerRows::drawerOpensThePersonalScreens_data()
{
    // Values 3 and 4 are drawer row indexes passed to tapRow; -1 sends the test to tapHead
    // instead, and the test function branches on the same sign.
    QTest::addColumn<int>("row"); // -1: the head
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shot");
    // Each width yields three rows, six in all. The width also ends each screenshot name, so the
    // 375 and 320 shots don't overwrite each other.
    for (int width : {375, 320}) {
        const QString at = QString::number(width);
        QTest::newRow(qPrintable(QStringLiteral("head at ") + at)) << -1 << width << "drawer_head_home_" + at;
        QTest::newRow(qPrintable(QStringLiteral("level rights at ") + at))
            << 3 << width << "drawer_level_rights_" + at;
        QTest::newRow(qPrintable(QStringLiteral("invitation at ") + at))
            << 4 << width << "drawer_invitation_" + at;
    }
}

void TestPersonalDrawerRows::drawerOpensThePersonalScreens()
{
    QFETCH(int, row);
    QFETCH(int, width);
    QFETCH(QString, shot);
    // Only 320 selects the narrow size; any other width gets the default size.
    ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    m_scope->server().setWebFolder(ServerFixture::samplesFolder() + QStringLiteral("/web"));
    // The level-rights page is on the web-page server; the local server plays it too.
    AppConfig::instance().setWebBase(m_scope->server().serverUrl());
    signIn(QStringLiteral("10086"));
    // The stored profile supplies the ID the home page must carry and the invitation code TM8086
    // that the invitation screen must show.
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("10086")},
         {QStringLiteral("Name"), QStringLiteral("林晓雨")},
         {QStringLiteral("InvitationCode"), QStringLiteral("TM8086")}}));
    MyMessageObject::MySelfInfoUserID(QStringLiteral("10086"));
    // Level 4 is the value the level-rights page must find in its userLv query item.
    m_scope->setLevel(4);
    TabShell tabs = showTab(4);
    auto *me = tabs.root<MyPageVC>();
    if (row < 0)
        tapHead(me, me->drawerButton());
    else
        tapRow(me, row, me->drawerButton());
    // QTRY waits because the tap may push later than it returns; once the top has changed,
    // whatever is on top is the screen under test.
    QTRY_VERIFY(tabs.nav->topViewController() != me);
    ViewController *top = tabs.nav->topViewController();
    if (row < 0) {
        auto *home = qobject_cast<PersonalHomepageController *>(top);
        QVERIFY(home);
        QCOMPARE(home->userid(), QStringLiteral("10086"));
        QVERIFY(PersonalTestKit::waitPageLoaded(home->personalWebView()));
        // The home page hides the bar while it is on top, just as the me tab below it does.
        QVERIFY(tabs.nav->isNavigationBarHidden());
    } else if (row == 3) {
        auto *rights = qobject_cast<UserRightsWebViewController *>(top);
        QVERIFY(rights);
        // The level travels in the page address, so reading userLv from the full url shows what
        // the page was asked for.
        QCOMPARE(QUrlQuery(rights->url()).queryItemValue(QStringLiteral("userLv")), QStringLiteral("4"));
        QVERIFY(PersonalTestKit::waitPageLoaded(rights->webView()));
    } else {
        auto *invitation = qobject_cast<UserYaoQingViewController *>(top);
        QVERIFY(invitation);
        QCOMPARE(invitation->textCode(), QStringLiteral("TM8086"));
    }
    // The shot is taken while the pushed screen is still on top, before the pop.
    Shots::save(tabs.window.get(), "personal", shot);
    // Back on the me tab, its bar stays hidden.
    tabs.nav->popViewController(false);
    // The cast makes both sides ViewController pointers, which QCOMPARE needs.
    QCOMPARE(tabs.nav->topViewController(), static_cast<ViewController *>(me));
    QVERIFY(tabs.nav->isNavigationBarHidden());
}

QTEST_MAIN(TestPersonalDrawerRows)
#include "tst_personaldrawerrows.moc"
