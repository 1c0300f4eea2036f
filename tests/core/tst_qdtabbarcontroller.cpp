/*
 * Tests QDTabBarController, the shell that StatusType::createWindController builds: it keeps the
 * platform tab bar hidden and draws its own bordered strip with one QDBarButton per tab. Buttons
 * are made on first appearance, not when the view loads; the selected button is disabled, drawn in
 * the current skin colour and held by previousBtn. The last tab passes a sign-in check and, while
 * signed out, presents a login screen instead of switching. Pushing onto a tab's stack moves the
 * strip into the root page's view and popping brings it back to the shell's view, keeping its
 * hidden state. Each test starts with skin 0 selected.
 */
#include "ShellTestKit.h"
#include "Shots.h"
#include "TestHome.h"

#include "account/LoginViewController.h"
#include "core/base/PublicController.h"
#include "core/shell/QDBarButton.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/skin/SkinTheme.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

using namespace ShellTestKit;

namespace {
// A tab root whose page is a scroll view (as list tabs have).
class ListRoot : public PublicController
{
protected:
    void loadView() override
    {
        auto *list = new ScrollView;
        // The tall content lets a test scroll the list far down.
        list->setContentSize({375, 3000});
        setView(list);
    }
};

// Returns null when the tab at index does not hold a NavigationController.
NavigationController *stack(QDTabBarController *shell, int index)
{
    return qobject_cast<NavigationController *>(shell->viewControllers().at(index));
}

QDTabBarController *shellOf(ViewController *first)
{
    const QStringList titles = {"一", "二"};
    // A two-tab shell with the given first root; the second tab gets a plain PublicController.
    auto *shell = new QDTabBarController(titles, {"A", "B"}, {"C", "D"});
    shell->setViewControllers(
        {new NavigationController(first), new NavigationController(new PublicController)});
    return shell;
}
} // namespace

class TestQDTabBarController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // Selected before every test, since the colour checks read SkinTheme::colorAt(0) and grabShell
    // changes the skin.
    void init() { SkinTheme::colorSelectedAtIndex(0); }

    void buttonsAreMadeOnFirstAppearance();
    void selectingATabMarksItsButtonAndDisablesIt();
    void lastTabAsksForSignInWhileSignedOut();
    void firstAppearanceMarksTheBuilderIndexThroughTheSignInCheck();
    void swipeNotificationIsIgnored();
    void barMovesIntoTheRootPageOnPushAndBackOnPop();
    void barFollowsAScrolledListRoot();
    void hiddenTabbarSurvivesAPush();
    void grabShell();

private:
    TestHome m_home;
};

void TestQDTabBarController::buttonsAreMadeOnFirstAppearance()
{
    auto *shell = StatusType::createWindController();
    QVERIFY(shell->isFirstLoad());
    shell->loadViewIfNeeded();
    // Loading the view alone makes no buttons; they wait for the first appearance.
    QVERIFY(shell->barButtons().isEmpty());
    QVERIFY(!shell->isTabBarShown()); // the platform's own bar stays hidden
    BoxView *bar = shell->tabBarView();
    QCOMPARE(bar->geometry(), QRect(0, int(ScreenMetrics::H()) - 49, int(ScreenMetrics::W()), 49));
    // The strip has a half-point border.
    QCOMPARE(bar->box().borderWidth, 0.5);

    auto window = showInWindow(shell);
    QVERIFY(!shell->isFirstLoad());
    const QList<QDBarButton *> buttons = shell->barButtons();
    QCOMPARE(buttons.size(), 5);
    const QStringList titles = {"首页", "视频", "艺圈", "发现", "我的"};
    int right = 0;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(buttons[i]->tag(), i);
        QCOMPARE(buttons[i]->titleLabel()->text(), titles[i]);
        QCOMPARE(buttons[i]->x(), right); // the buttons tile the bar
        // QRect::right() is x + width − 1, so a button at x 0 with width 75 gives right() 74 and
        // the next must start at 75; a gap or overlap fails here.
        right = buttons[i]->geometry().right() + 1;
    }
    QCOMPARE(right, int(ScreenMetrics::W()));
    // The selected stack lies above the bar.
    QCOMPARE(stack(shell, 0)->view()->geometry(),
             QRect(0, 0, int(ScreenMetrics::W()), int(ScreenMetrics::H()) - 49));
}

void TestQDTabBarController::selectingATabMarksItsButtonAndDisablesIt()
{
    auto *shell = StatusType::createWindController();
    auto window = showInWindow(shell);
    QList<QDBarButton *> buttons = shell->barButtons();
    QCOMPARE(shell->previousBtn(), buttons[0]);
    QVERIFY(!buttons[0]->isEnabled());
    QCOMPARE(buttons[0]->iconLabel()->text(), QString(QChar(0xC1)));
    QCOMPARE(buttons[0]->iconLabel()->textColor(), SkinTheme::colorAt(0));
    QCOMPARE(buttons[1]->iconLabel()->text(), QString(QChar(0xCC)));
    QCOMPARE(buttons[1]->titleLabel()->textColor(), Palette::textGrey);

    // The selected tab's button takes no touches: a second tap does nothing.
    tap(buttons[0]);
    QCOMPARE(shell->selectedIndex(), 0);

    Touch::press(window.get(), Touch::windowPoint(buttons[1])); // tabs change on touch-down
    QCOMPARE(shell->selectedIndex(), 1);
    Touch::release(window.get(), Touch::windowPoint(buttons[1]));
    // After the switch the enabled states swap, the old button returns to its plain icon and grey,
    // and the new title takes the skin colour.
    QVERIFY(!buttons[1]->isEnabled());
    QVERIFY(buttons[0]->isEnabled());
    QCOMPARE(buttons[0]->iconLabel()->text(), QString(QChar(0xCF)));
    QCOMPARE(buttons[0]->iconLabel()->textColor(), Palette::textGrey);
    QCOMPARE(buttons[1]->titleLabel()->textColor(), SkinTheme::colorAt(0));
    QVERIFY(stack(shell, 1)->view()->isVisible());
    QVERIFY(!stack(shell, 0)->view()->isVisible());
}

void TestQDTabBarController::lastTabAsksForSignInWhileSignedOut()
{
    auto *shell = StatusType::createWindController();
    auto window = showInWindow(shell);
    // Starts from tab 2 to show the index does not move when the sign-in screen is presented.
    shell->changeController(2);
    QDBarButton *me = shell->barButtons().at(4);
    tap(me);
    QCOMPARE(shell->selectedIndex(), 2);
    // The last button stays enabled, since its tab was not selected.
    QVERIFY(me->isEnabled());
    auto *presented = qobject_cast<NavigationController *>(shell->presentedViewController());
    QVERIFY(presented);
    QVERIFY(qobject_cast<LoginViewController *>(presented->topViewController()));
    QVERIFY(presented->view()->isVisible());
    shot(window.get(), "signin_presented_from_me_tab");

    // Closed again, then signed in: the same tap opens the tab.
    presented->topViewController()->dismissViewController(false);
    // Dismissing without animation clears the presentation at once.
    QVERIFY(!shell->presentedViewController());
    signIn();
    Touch::press(window.get(), Touch::windowPoint(me));
    QCOMPARE(shell->selectedIndex(), 4);
    Touch::release(window.get(), Touch::windowPoint(me));
    // Removes the saved sign-in file so later tests start signed out; the removal must succeed.
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath()));
}

void TestQDTabBarController::firstAppearanceMarksTheBuilderIndexThroughTheSignInCheck()
{
    signIn();
    auto *shell = StatusType::createWindController();
    // Set before the first appearance, so that appearance runs the same sign-in check as a tap.
    shell->setSelectedIndex(4);
    auto window = showInWindow(shell);
    QCOMPARE(shell->previousBtn(), shell->barButtons().at(4));
    QVERIFY(!shell->presentedViewController());
    QVERIFY(QFile::remove(WriteHelper::loginUserFilePath()));

    // Signed out, the same start offers sign-in and marks no button.
    auto *other = StatusType::createWindController();
    other->setSelectedIndex(4);
    auto second = showInWindow(other);
    // Signed out, no button is marked at all, not even tab 0.
    QVERIFY(!other->previousBtn());
    QVERIFY(qobject_cast<NavigationController *>(other->presentedViewController()));
}

void TestQDTabBarController::swipeNotificationIsIgnored()
{
    auto *shell = StatusType::createWindController();
    auto window = showInWindow(shell);
    // This shell does not react to the swipe notification that moves the picture shell.
    NotificationCenter::defaultCenter().post(QStringLiteral("changeVC"), QStringLiteral("left"));
    QCOMPARE(shell->selectedIndex(), 0);
}

void TestQDTabBarController::barMovesIntoTheRootPageOnPushAndBackOnPop()
{
    auto *shell = StatusType::createWindController();
    auto window = showInWindow(shell);
    shell->changeController(1);
    NavigationController *nav = stack(shell, 1);
    ViewController *root = nav->topViewController();
    const int W = int(ScreenMetrics::W()), H = int(ScreenMetrics::H());

    auto *pushed = new PublicController;
    nav->pushViewController(pushed, true);
    BoxView *bar = shell->tabBarView();
    // With a page pushed, the strip is moved into the root page's view and placed at its bottom.
    QCOMPARE(bar->parentWidget(), root->view());
    QCOMPARE(bar->y(), root->view()->height() - 49);
    // The root page covers the stack under its opaque bar, so the tab bar lies at the window's bottom.
    QCOMPARE(root->view()->height(), H - 64);
    // The stack now covers the whole screen; before the push it stopped 49 points above the
    // bottom.
    QCOMPARE(nav->view()->geometry(), QRect(0, 0, W, H));
    QCOMPARE(pushed->view()->geometry().bottom(), H - 1); // the pushed page reaches the bottom

    // Popping returns the strip to the shell's view at the screen bottom and shrinks the stack
    // back above it.
    nav->popViewController(true);
    QCOMPARE(bar->parentWidget(), shell->view());
    QCOMPARE(bar->geometry(), QRect(0, H - 49, W, 49));
    QCOMPARE(nav->view()->geometry(), QRect(0, 0, W, H - 49));
    QVERIFY(bar->isVisible());
}

void TestQDTabBarController::barFollowsAScrolledListRoot()
{
    auto *root = new ListRoot;
    auto *shell = shellOf(root);
    auto window = showInWindow(shell);
    auto *list = qobject_cast<ScrollView *>(root->view());
    // Scrolled 800 points down before the push, so the strip must follow the visible area, not the
    // content top.
    list->setContentOffset({0, 800});
    stack(shell, 0)->pushViewController(new PublicController, false);
    // The bar sits on the list's visible bottom edge, whatever the offset.
    QCOMPARE(shell->tabBarView()->parentWidget(), list);
    // The strip's bottom edge in window coordinates meets the screen bottom.
    QCOMPARE(View::frameInWindow(shell->tabBarView()).bottom(), ScreenMetrics::H());
}

void TestQDTabBarController::hiddenTabbarSurvivesAPush()
{
    auto *shell = shellOf(new PublicController);
    auto window = showInWindow(shell);
    // Hidden before the push, so the move into the root page and back must not show it.
    shell->hiddenTabbar(true);
    stack(shell, 0)->pushViewController(new PublicController, false);
    QVERIFY(shell->tabBarView()->isHidden());
    stack(shell, 0)->popViewController(false);
    QVERIFY(shell->tabBarView()->isHidden());
    shell->hiddenTabbar(false);
    QVERIFY(shell->tabBarView()->isVisible());
}

void TestQDTabBarController::grabShell()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // One picture per skin; the selected tab cycles through indexes 0 to 3, so the skin colour is
    // seen on different buttons.
    for (int skin = 0; skin < SkinTheme::count; ++skin) {
        SkinTheme::colorSelectedAtIndex(skin);
        auto *shell = StatusType::createWindController();
        auto window = showInWindow(shell);
        shell->changeController(skin % 4);
        shot(shell->tabBarView(), QStringLiteral("tabbar_skin%1").arg(skin));
    }
}

QTEST_MAIN(TestQDTabBarController)
#include "tst_qdtabbarcontroller.moc"
