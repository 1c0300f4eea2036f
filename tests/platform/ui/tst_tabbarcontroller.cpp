/*
 * Tests the tab bar controller through a five-tab shell. Each tab is a navigation stack around a
 * logging root, and every root writes its lifecycle events to one shared list. The tests check the
 * order of those events when tabs switch, that a tap asks shouldSelectViewController while
 * selecting from code does not, that a pushed screen can hide the bar and give the stack the whole
 * area, and how the window is split between the bar and the child above it. The last test styles
 * the items and tints and saves screenshots of the shell and of the bar.
 */
#include "LifecycleLog.h"
#include "SampleScreen.h"
#include "Shots.h"

#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

#include <QtTest>

class TestTabBarController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void lifecycleOnTabSwitch();
    void tapAsksBeforeSelecting();
    void pushedScreenHidesTheBar();
    void childFillsAboveTheBar();
    void grabTabBar();
};

namespace {
struct Shell
{
    // Declared first so that it is destroyed last, after the window whose logging controllers were
    // given a pointer to it.
    QStringList log;
    Window window;
    TabBarController *tabs = new TabBarController;
    QList<LoggingController *> roots;

    Shell()
    {
        QList<ViewController *> navs;
        const QStringList titles = {"首页", "视频", "艺圈", "发现", "我的"};
        for (const QString &t : titles) {
            auto *root = new LoggingController(t, &log);
            roots.append(root);
            navs.append(new NavigationController(root));
        }
        tabs->setViewControllers(navs);
        window.setRootViewController(tabs);
        window.show();
    }
    void tap(int index)
    {
        TabBar *bar = tabs->tabBar();
        // Clicks the middle of the item's rectangle the way a user's tap would, so the
        // controller's ask-before-select path runs.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(index).center());
    }
};
} // namespace

void TestTabBarController::lifecycleOnTabSwitch()
{
    Shell shell;
    // Only the first root logs at start; the other four roots stay unloaded until their tabs are
    // selected.
    QCOMPARE(shell.log, QStringList({"首页:load", "首页:willAppear", "首页:didAppear"}));
    shell.log.clear();
    shell.tap(2);
    QCOMPARE(shell.tabs->selectedIndex(), 2);
    // Order on a switch: the old root's willDisappear, then the new root loads and gets
    // willAppear, then the old root's didDisappear, and last the new root's didAppear.
    QCOMPARE(shell.log, QStringList({"首页:willDisappear", "艺圈:load", "艺圈:willAppear",
                                     "首页:didDisappear", "艺圈:didAppear"}));
    QVERIFY(!shell.roots[0]->view()->isVisible());
    QVERIFY(shell.roots[2]->view()->isVisible());
    shell.log.clear();
    shell.tabs->setSelectedIndex(2); // already selected: nothing
    QVERIFY(shell.log.isEmpty());
    // Switching back logs no load, because the first root's view was already loaded.
    shell.tabs->setSelectedIndex(0);
    QCOMPARE(shell.log,
             QStringList({"艺圈:willDisappear", "首页:willAppear", "艺圈:didDisappear", "首页:didAppear"}));
}

void TestTabBarController::tapAsksBeforeSelecting()
{
    Shell shell;
    QList<ViewController *> asked;
    // Refuses only the last controller, the fifth stack, and records every controller it is asked
    // about.
    shell.tabs->shouldSelectViewController = [&](TabBarController *, ViewController *vc) {
        asked.append(vc);
        return vc != shell.tabs->viewControllers().last();
    };
    QSignalSpy selected(shell.tabs, &TabBarController::didSelectViewController);
    shell.tap(4);
    // The refused tap gives one ask, no change of selection and no didSelectViewController signal.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(shell.tabs->selectedIndex(), 0);
    QCOMPARE(selected.count(), 0);
    shell.tap(1);
    QCOMPARE(shell.tabs->selectedIndex(), 1);
    QCOMPARE(selected.count(), 1);
    // Selecting from code does not ask.
    shell.tabs->setSelectedIndex(4);
    QCOMPARE(shell.tabs->selectedIndex(), 4);
    // Still two asks: the tap on tab 1 was the second. setSelectedIndex(4) selected the refused
    // tab without asking.
    QCOMPARE(asked.size(), 2);
}

void TestTabBarController::pushedScreenHidesTheBar()
{
    Shell shell;
    auto *nav = qobject_cast<NavigationController *>(shell.tabs->selectedViewController());
    auto *plain = new LoggingController("详情", &shell.log);
    nav->pushViewController(plain, false);
    // A plain push leaves the bar shown; only a screen pushed with
    // setHidesBottomBarWhenPushed(true) hides it.
    QVERIFY(shell.tabs->isTabBarShown());
    auto *hiding = new LoggingController("播放", &shell.log);
    hiding->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(hiding, false);
    QVERIFY(!shell.tabs->isTabBarShown());
    QVERIFY(!shell.tabs->tabBar()->isVisible());
    // With the bar hidden, the stack fills the whole of the tabs view.
    QCOMPARE(nav->view()->geometry(), shell.tabs->view()->rect());
    nav->popViewController(false);
    // Popping back to a screen that does not hide the bar shows the bar again.
    QVERIFY(shell.tabs->tabBar()->isVisible());
}

void TestTabBarController::childFillsAboveTheBar()
{
    Shell shell;
    QWidget *child = shell.tabs->selectedViewController()->view();
    // In the 375 x 667 window the bar takes the bottom 49, so the child gets the 618 above it,
    // starting at y 0.
    QCOMPARE(child->geometry(), QRect(0, 0, 375, 667 - 49));
    QCOMPARE(shell.tabs->tabBar()->geometry(), QRect(0, 667 - 49, 375, 49));
    shell.tabs->setTabBarHidden(true);
    // Hiding the bar gives the child the full 667 height.
    QCOMPARE(child->geometry(), QRect(0, 0, 375, 667));
}

void TestTabBarController::grabTabBar()
{
    Window window;
    auto *tabs = new TabBarController;
    QList<ViewController *> navs;
    const QStringList titles = {"首页", "视频", "艺圈", "发现", "我的"};
    const QList<QChar> glyphs = {QChar(0xCF), QChar(0xCC), QChar(0xD3), QChar(0xD4), QChar(0xF8FF)};
    const QList<QChar> selected = {QChar(0xC1), QChar(0xCB), QChar(0xC8), QChar(0xCD), QChar(0xCE)};
    for (int i = 0; i < titles.size(); ++i) {
        ViewController *root = i == 2 ? static_cast<ViewController *>(new SampleScreen) : new ViewController;
        auto *nav = new NavigationController(root);
        nav->loadViewIfNeeded();
        nav->navigationBar()->setBarTintColor(Qt::white);
        nav->navigationBar()->setTranslucent(false);
        // The shell reads the items of its children, the stacks.
        nav->tabBarItem()->setTitle(titles[i]);
        nav->tabBarItem()->setGlyph(glyphs[i]);
        nav->tabBarItem()->setSelectedGlyph(selected[i]);
        navs.append(nav);
    }
    tabs->setViewControllers(navs);
    tabs->tabBar()->setTintColor(QColor(0xe6, 0x00, 0x44));
    tabs->tabBar()->setBarTintColor(Qt::white);
    tabs->tabBar()->setUnselectedItemTintColor(QColor(105, 103, 103));
    // Selected before the controller becomes the window's root, so the window is first shown on
    // tab 2.
    tabs->setSelectedIndex(2);
    window.setRootViewController(tabs);
    window.show();
    Shots::save(&window, "ui", "tabbar-shell");
    Shots::save(tabs->tabBar(), "ui", "tabbar");
    // One bar item for each of the five stacks.
    QCOMPARE(tabs->tabBar()->items().size(), 5);
}

QTEST_MAIN(TestTabBarController)
#include "tst_tabbarcontroller.moc"
