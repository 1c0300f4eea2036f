/*
 * Launches AppShell against a local server fixture with sample replies and checks what the shell
 * shows on first and later launches. A fresh home shows a two-page intro in a navigation stack
 * with a hidden bar. Entering with the box ticked is remembered, so the next launch goes straight
 * to the tabs; entering unticked brings the intro back and resets the stored identity. The skin
 * tests start past the intro and signed in, change the colour, and check that a new tab controller
 * replaces the old one on the Me tab. Scoped blocks end one AppShell before the next launches.
 */
#include "ShellTestKit.h"
#include "ServerFixture.h"
#include "TestHome.h"

#include "core/app/AppShell.h"
#include "core/base/PublicController.h"
#include "core/intro/GHIntroductionViewController.h"
#include "core/intro/GouView.h"
#include "core/shell/QDBarButton.h"
#include "core/shell/QDTabBarController.h"
#include "core/skin/KAlertView.h"
#include "core/skin/SkinTheme.h"
#include "net/session/CacheController.h"
#include "personal/MyPageVC.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/scroll/ScrollView.h"
#include "videos/VideoPageVC.h"

using namespace ShellTestKit;

namespace {
// Null once the tab controller has become the root instead of the intro stack.
NavigationController *introStack(AppShell &shell)
{
    return qobject_cast<NavigationController *>(shell.window()->rootViewController());
}

// Covers both layouts: the tabs on top of the intro stack in the same launch, or the tabs as the
// root on a later launch.
QDTabBarController *tabShell(AppShell &shell)
{
    ViewController *root = shell.window()->rootViewController();
    if (auto *nav = qobject_cast<NavigationController *>(root))
        root = nav->topViewController();
    return qobject_cast<QDTabBarController *>(root);
}

void enterFromIntro(AppShell &shell, bool ticked)
{
    GHIntroductionViewController *intro = shell.introductionView();
    QVERIFY(intro);
    // Offsets the pager by one screen width, to the second of its two pages, before using the tick
    // and enter buttons.
    intro->pagingScrollView()->setContentOffset({ScreenMetrics::W(), 0});
    // The tick starts on, so it is tapped only to enter unticked; imgBl then has to match the
    // wanted state.
    if (!ticked)
        tap(intro->chooseBtn());
    QCOMPARE(intro->imgBl(), ticked);
    tap(intro->enterButton());
}

MyPageVC *meTab(QDTabBarController *shell)
{
    // The Me tab is index 4 of the five; the root of its stack is the MyPageVC.
    auto *nav = qobject_cast<NavigationController *>(shell->viewControllers().at(4));
    return qobject_cast<MyPageVC *>(nav->viewControllers().first());
}
} // namespace

class TestAppShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // A local server with the sample replies: the tabs ask for things as they appear.
    void init()
    {
        m_home = std::make_unique<ServerFixture>();
        // Sample replies answer the requests the tabs send as they appear.
        m_home->server().setSamplesFolder(ServerFixture::samplesFolder());
    }
    void cleanup() { m_home.reset(); }

    void freshHomeStartsWithTheIntroPages();
    void enteringTickedGoesStraightToTheTabsNextTime();
    void enteringUntickedShowsTheIntroAgain();
    void skinChoiceRebuildsTheShellOnTheMeTab_data();
    void skinChoiceRebuildsTheShellOnTheMeTab();
    void skinChangeWhilePushedReturnsToTheMeTabRoot();

private:
    std::unique_ptr<ServerFixture> m_home;
};

void TestAppShell::freshHomeStartsWithTheIntroPages()
{
    AppShell shell;
    shell.launch();
    QVERIFY(shell.window()->isVisible());
    QCOMPARE(Window::keyWindow(), shell.window());
    // The default skin is written on the first launch.
    QCOMPARE(SkinTheme::bgColorHex(), QStringLiteral("e60044"));
    NavigationController *nav = introStack(shell);
    QVERIFY(nav);
    QVERIFY(nav->isNavigationBarHidden());
    QCOMPARE(nav->topViewController(), shell.introductionView());
    QCOMPARE(shell.introductionView()->backgroundImageNames(), AppShell::introBackgrounds());
    QCOMPARE(shell.introductionView()->numberOfPagesInPagingScrollView(), 2);
    QVERIFY(!tabShell(shell));
    // No tab controller exists anywhere in the window before entering.
    QVERIFY(shell.window()->findChildren<QDTabBarController *>().isEmpty());
}

void TestAppShell::enteringTickedGoesStraightToTheTabsNextTime()
{
    {
        AppShell shell;
        shell.launch();
        QPointer<GHIntroductionViewController> intro = shell.introductionView();
        enterFromIntro(shell, true);
        QVERIFY(!shell.introductionView());
        // The intro is hidden but still alive, since the QPointer is not null.
        QVERIFY(intro && intro->view()->isHidden());
        QDTabBarController *tabs = tabShell(shell);
        QVERIFY(tabs);
        QCOMPARE(tabs->selectedIndex(), 0);
        QCOMPARE(tabs->barButtons().size(), 5);
        // No back-swipe leads from the tabs to the pager under them.
        drag(tabs->tabBarView(), QPoint(5, 20), QPoint(300, 20));
        QCOMPARE(tabShell(shell), tabs);
        shot(shell.window(), "intro_entered_home");
    }
    // The ticked choice outlives the shell that recorded it.
    QVERIFY(AppShell::IsEnteredTamor());
    AppShell next;
    next.launch();
    QDTabBarController *tabs = qobject_cast<QDTabBarController *>(next.window()->rootViewController());
    QVERIFY(tabs);
    QCOMPARE(tabs->selectedIndex(), 0);
    QVERIFY(!next.introductionView());
}

void TestAppShell::enteringUntickedShowsTheIntroAgain()
{
    {
        AppShell shell;
        shell.launch();
        enterFromIntro(shell, false);
        QVERIFY(tabShell(shell));
    }
    QVERIFY(!AppShell::IsEnteredTamor());
    // A stored status and professional pair that entering from the intro should overwrite.
    CacheController::MySaveUserStatusAndProfessional({{"status", "2"}, {"professional", "4"}});
    AppShell next;
    next.launch();
    QVERIFY(next.introductionView());
    enterFromIntro(next, true);
    const QVariantMap identity = CacheController::MySelectDic().value_or(QVariantMap());
    QCOMPARE(identity.value("status").toString(), QStringLiteral("0"));
    // Entering from the intro resets the stored identity to status 0 and professional 1, replacing
    // the 2 and 4 written above.
    QCOMPARE(identity.value("professional").toString(), QStringLiteral("1"));
}

void TestAppShell::skinChoiceRebuildsTheShellOnTheMeTab_data()
{
    QTest::addColumn<int>("index");
    // One row per skin, named by its colour hex.
    for (int i = 0; i < SkinTheme::count; ++i)
        QTest::newRow(qPrintable(SkinTheme::colorHexes().at(i))) << i;
}

void TestAppShell::skinChoiceRebuildsTheShellOnTheMeTab()
{
    QFETCH(int, index);
    // Writing the intro marker makes launch skip the intro pages.
    CacheController::MyWriteNSArrayToFileForFirstUseApp({GHIntroductionViewController::markerText()});
    signIn();
    storeSkinRight(true, 3);
    AppShell shell;
    shell.launch();
    QPointer<QDTabBarController> old = tabShell(shell);
    old->changeController(4);
    MyPageVC *me = meTab(old);
    // Records every post of the theme change notification made from here on.
    NotificationRecorder changes(QStringLiteral("themeSkinNot"));

    tap(me->skinButton());
    KAlertView *chooser = me->themeWind();
    QVERIFY(chooser->isVisible());
    tap(chooser->colorButtons().at(index));
    tap(chooser->confirmBtn());

    QCOMPARE(changes.posts.size(), 1);
    // Exactly one post, and its sender is the Me page itself.
    QCOMPARE(changes.posts.first().sender(), me);
    const QVariantMap record = UserDefaults::standard().dictionaryValue("themeSkin");
    QCOMPARE(record.value("bgColor").toString(), SkinTheme::colorHexes().at(index));
    // The background image follows the index, e.g. index 2 stores mybg_2.png.
    QCOMPARE(record.value("mybg").toString(), QStringLiteral("mybg_%1.png").arg(index));

    QDTabBarController *rebuilt = tabShell(shell);
    // A different object, so the shell is rebuilt rather than recoloured in place.
    QVERIFY(rebuilt && rebuilt != old.data());
    QCOMPARE(rebuilt->selectedIndex(), 4);
    QDBarButton *meButton = rebuilt->barButtons().at(4);
    // The Me button is taken as the previously selected one, so the selection carries over to the
    // rebuilt bar.
    QCOMPARE(rebuilt->previousBtn(), meButton);
    QCOMPARE(meButton->iconLabel()->textColor(), SkinTheme::colorAt(index));
    QCOMPARE(meButton->titleLabel()->textColor(), SkinTheme::colorAt(index));
    QVERIFY(meTab(rebuilt)->view()->isVisible());
    shot(shell.window(), QStringLiteral("skin_%1_me_tab").arg(index));

    // The other tabs' bars are built in the new colour too.
    rebuilt->changeController(1);
    auto *videos = qobject_cast<VideoPageVC *>(
        qobject_cast<NavigationController *>(rebuilt->viewControllers().at(1))->topViewController());
    QCOMPARE(videos->segmentedControl()->tintColor(), SkinTheme::colorAt(index));
    shot(shell.window(), QStringLiteral("skin_%1_videos_tab").arg(index));
    // Flushes deferred deletes so the old controller, if removed through deleteLater, is gone
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old); // the old shell and its screens are gone
}

void TestAppShell::skinChangeWhilePushedReturnsToTheMeTabRoot()
{
    CacheController::MyWriteNSArrayToFileForFirstUseApp({GHIntroductionViewController::markerText()});
    signIn();
    AppShell shell;
    shell.launch();
    QDTabBarController *tabs = tabShell(shell);
    tabs->changeController(2);
    qobject_cast<NavigationController *>(tabs->viewControllers().at(2))
        ->pushViewController(new PublicController, false);
    // The colour is set and the notification posted directly, with no chooser; the rebuild still
    // lands on tab 4 with the Me stack back at its root, even though tab 2 held a pushed page.
    SkinTheme::colorSelectedAtIndex(1);
    NotificationCenter::defaultCenter().post(SkinTheme::changedNotification(), QVariant());
    QDTabBarController *rebuilt = tabShell(shell);
    QCOMPARE(rebuilt->selectedIndex(), 4);
    auto *nav = qobject_cast<NavigationController *>(rebuilt->selectedViewController());
    QCOMPARE(nav->viewControllers().size(), 1);
    QVERIFY(qobject_cast<MyPageVC *>(nav->topViewController()));
}

QTEST_MAIN(TestAppShell)
#include "tst_appshell.moc"
