/*
 * Tests ViewController's lifecycle and containment with LoggingController, which appends
 * "name:event" lines to a shared log. The cases cover: lazy loading of the view; the order of
 * appearance events when presenting and dismissing, with animations on or off; dismissing from
 * inside a presented stack or over stacked presentations; refusing a second present; the slide-up
 * animation; finding containers through parents; passing the title on; and the layout hook.
 * Transitions::AnimationsFor sets whether animations run for a case, and the *_ONCE_ENDED macros
 * check a condition after the transition is over.
 */
#include "LifecycleLog.h"

#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

#include "Transitions.h"

#include <QPointer>
#include <QtTest>

class TestViewController : public QObject
{
    Q_OBJECT
private slots:
    // Animations stay off by default; cases that need them switch them on with AnimationsFor or
    // Animations::setEnabled.
    void initTestCase() { Animations::setEnabled(false); }

    void viewIsMadeOnceOnFirstUse();
    void presentAndDismissLifecycle_data();
    void presentAndDismissLifecycle();
    void dismissFromInsidePresentedStack_data();
    void dismissFromInsidePresentedStack();
    void presentOverPresentedAndDismissBoth_data();
    void presentOverPresentedAndDismissBoth();
    void presentingTwiceDoesNothing();
    void animatedPresentSlidesUp();
    void containersAreFoundThroughParents();
    void titleReachesTheNavigationItem();
    void layoutHookFollowsResize();
};

void TestViewController::viewIsMadeOnceOnFirstUse()
{
    QStringList log;
    LoggingController vc("A", &log);
    QVERIFY(!vc.isViewLoaded());
    QVERIFY(log.isEmpty());
    QWidget *v = vc.view();
    // A second call returns the same widget, and the log shows only one load.
    QCOMPARE(vc.view(), v);
    QCOMPARE(log, QStringList{"A:load"});
    // The view has the screen's size from the start, so viewDidLoad can lay out.
    QCOMPARE(v->size(), QSize(375, 667));
}

void TestViewController::presentAndDismissLifecycle_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("animations");
    QTest::newRow("not animated") << false << false;
    // Asking for an animated present while animations are off must give the same log as a plain
    // one.
    QTest::newRow("animated, animations off") << true << false;
    QTest::newRow("animated, animations on") << true << true;
}

void TestViewController::presentAndDismissLifecycle()
{
    QFETCH(bool, animated);
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    // The log is cleared so only the presentation's events are compared.
    log.clear();

    auto *modal = new LoggingController("M", &log);
    bool completed = false;
    root->presentViewController(modal, animated, [&] { completed = true; });
    QVERIFY_ONCE_ENDED(completed);
    // The new view loads first. Both "will" events come before both "did" events, and in each pair
    // the screen leaving comes first.
    QCOMPARE(log,
             QStringList({"M:load", "A:willDisappear", "M:willAppear", "A:didDisappear", "M:didAppear"}));
    // The screen that holds the stack presents; the modal sits in the same window above it.
    QCOMPARE(nav->presentedViewController(), modal);
    // The present was called on root, but the navigation controller holding root becomes the
    // presenter.
    QCOMPARE(modal->presentingViewController(), nav);
    QCOMPARE(modal->view()->parentWidget(), &window);
    QCOMPARE(modal->view()->geometry(), window.rect());
    QVERIFY(modal->view()->isVisible());

    log.clear();
    // The QPointer turns null once the modal is deleted, which shows that dismissing frees it.
    QPointer<ViewController> guard(modal);
    completed = false;
    modal->dismissViewController(animated, [&] { completed = true; });
    // While it slides away the modal is still the presented one.
    if (animations)
        QCOMPARE(nav->presentedViewController(), modal);
    QVERIFY_ONCE_ENDED(completed);
    QCOMPARE(log, QStringList({"M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}));
    QCOMPARE(nav->presentedViewController(), nullptr);
    QVERIFY(root->view()->isVisible());
    // QTRY waits for the deletion, which may come after the completion.
    QTRY_VERIFY(guard.isNull());
}

void TestViewController::dismissFromInsidePresentedStack_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestViewController::dismissFromInsidePresentedStack()
{
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    window.setRootViewController(root);
    window.show();
    auto *login = new LoggingController("L", &log);
    auto *loginNav = new NavigationController(login);
    root->presentViewController(loginNav, true);
    QCOMPARE(login->navigationController(), loginNav);
    QVERIFY_ONCE_ENDED(log.contains("L:didAppear"));
    log.clear();
    // A screen inside the presented stack closes the whole stack.
    QPointer<ViewController> gone(loginNav);
    // Dismiss is called on L, a screen inside the presented loginNav, and loginNav itself must go.
    login->dismissViewController(true);
    QCOMPARE_ONCE_ENDED(log,
                        QStringList({"L:willDisappear", "A:willAppear", "L:didDisappear", "A:didAppear"}));
    QCOMPARE(root->presentedViewController(), nullptr);
    QTRY_VERIFY(gone.isNull());
}

void TestViewController::presentOverPresentedAndDismissBoth_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("animations");
    QTest::newRow("not animated") << false << false;
    // Unlike the first lifecycle case, there is no row for an animated call with animations off.
    QTest::newRow("animated, animations on") << true << true;
}

void TestViewController::presentOverPresentedAndDismissBoth()
{
    QFETCH(bool, animated);
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    window.setRootViewController(root);
    window.show();
    auto *first = new LoggingController("B", &log);
    auto *second = new LoggingController("C", &log);
    root->presentViewController(first, animated);
    QVERIFY_ONCE_ENDED(log.contains("B:didAppear"));
    first->presentViewController(second, animated);
    QCOMPARE(first->presentedViewController(), second);
    QVERIFY_ONCE_ENDED(log.contains("C:didAppear"));
    log.clear();
    QPointer<ViewController> firstGone(first), secondGone(second);
    // Dismiss is called on root, which presents B, so both B and C must go.
    root->dismissViewController(animated);
    // Only the top one was on screen; everything above the root goes.
    QCOMPARE_ONCE_ENDED(log,
                        QStringList({"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}));
    QCOMPARE(root->presentedViewController(), nullptr);
    QVERIFY(root->view()->isVisible());
    QTRY_VERIFY(firstGone.isNull() && secondGone.isNull());
}

void TestViewController::presentingTwiceDoesNothing()
{
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    window.setRootViewController(root);
    window.show();
    auto *first = new LoggingController("B", &log);
    root->presentViewController(first, false);
    auto *second = new LoggingController("C", &log);
    bool completed = false;
    // Root already presents B, so this call is refused: the completion never runs and C's view is
    // never loaded.
    root->presentViewController(second, false, [&] { completed = true; });
    QVERIFY(!completed);
    QCOMPARE(root->presentedViewController(), first);
    QVERIFY(!second->isViewLoaded());
    delete second;
}

void TestViewController::animatedPresentSlidesUp()
{
    // This case turns animations on for itself and turns them off again further down.
    Animations::setEnabled(true);
    Window window;
    QStringList log;
    auto *root = new LoggingController("A", &log);
    window.setRootViewController(root);
    window.show();
    auto *modal = new LoggingController("M", &log);
    root->presentViewController(modal, true);
    // 667 is the screen's height; the modal starts below and rises to y 0.
    QTRY_VERIFY(modal->view()->y() > 0 && modal->view()->y() < 667); // on its way up
    QVERIFY(!log.contains("M:didAppear"));
    // Switching animations off ends the slide at once, so the view sits at 0 and didAppear is
    // logged.
    Animations::setEnabled(false);
    QCOMPARE(modal->view()->y(), 0);
    QVERIFY(log.contains("M:didAppear"));
}

void TestViewController::containersAreFoundThroughParents()
{
    QStringList log;
    auto *screen = new LoggingController("A", &log);
    auto *nav = new NavigationController(screen);
    TabBarController tabs;
    tabs.setViewControllers({nav});
    QCOMPARE(screen->navigationController(), nav);
    QCOMPARE(screen->tabBarController(), &tabs);
    QCOMPARE(nav->tabBarController(), &tabs);
    // A navigation controller that is not inside another one gets null, not itself.
    QCOMPARE(nav->navigationController(), nullptr);
    QCOMPARE(screen->parentViewController(), nav);
    QVERIFY(tabs.childViewControllers().contains(nav));
}

void TestViewController::titleReachesTheNavigationItem()
{
    QStringList log;
    LoggingController vc("A", &log);
    vc.setTitle("我的");
    // setTitle passes the title on to the navigation item.
    QCOMPARE(vc.navigationItem()->title(), QString("我的"));
    vc.setTitle("设置");
    QCOMPARE(vc.navigationItem()->title(), QString("设置"));
    vc.navigationItem()->setTitle("自定义");
    vc.setTitle("其他");
    QCOMPARE(vc.navigationItem()->title(), QString("自定义")); // the screen's own item title wins
    // The tab bar item still follows setTitle after the item set its own title.
    QCOMPARE(vc.tabBarItem()->title(), QString("其他"));
}

namespace {
class LayoutCounter : public ViewController
{
public:
    int layouts = 0;

protected:
    void viewDidLayoutSubviews() override { ++layouts; }
};
} // namespace

void TestViewController::layoutHookFollowsResize()
{
    LayoutCounter vc;
    vc.view()->show();
    // The count is read after show, which may already have laid out the view.
    const int before = vc.layouts;
    vc.view()->resize(320, 568);
    QVERIFY(vc.layouts > before);
}

QTEST_MAIN(TestViewController)
#include "tst_viewcontroller.moc"
