/*
 * Checks the picture-style tab shell that StatusType builds for the role string passed to
 * rootViewController: five titled buttons spaced along a 49-point strip at the bottom, with one of
 * them marked as selected. The helpers define "marked" from the button's own views, so each test
 * compares the full list of marked indexes, which also catches two tabs marked at once. Selection
 * is driven three ways: tapping a button, calling changeController, and posting a "changeVC"
 * notification whose object gives the swipe direction. Animations are turned off once before all
 * tests, so each check reads the end state right after its action.
 */
#include "ShellTestKit.h"
#include "Shots.h"
#include "TestHome.h"

#include "core/shell/MytabBarViewController.h"
#include "core/shell/StatusType.h"
#include "core/shell/TabBarViewButton.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace ShellTestKit;

namespace {
bool marked(TabBarViewButton *button)
{
    // A button counts as marked only when all three agree; a half-updated button, for example with
    // the selected image shown but the title still in the plain colour, is not counted.
    return button->imgview()->isHidden() && !button->selectImgview()->isHidden() &&
           button->lable()->textColor() == TabBarViewButton::Style::selectedTitle;
}

QList<int> markedIndexes(MytabBarViewController *root)
{
    QList<int> result;
    // Walks every button in bar order, so the result is sorted and holds each index at most once;
    // an empty list means no tab is marked.
    for (int i = 0; i < root->tabbarArr().size(); ++i) {
        if (marked(root->tabbarArr().at(i)))
            result << i;
    }
    return result;
}
} // namespace

class TestMytabBarViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void pictureBarWithTitlesAndFirstTabMarked();
    void tapSelectsAndMarks();
    void swipeNotificationMovesOneTab_data();
    void swipeNotificationMovesOneTab();
    void grabPictureShell();

private:
    TestHome m_home;
    StatusType m_builder;
};

void TestMytabBarViewController::pictureBarWithTitlesAndFirstTabMarked()
{
    MytabBarViewController *root = m_builder.rootViewController(QStringLiteral("学生"));
    auto window = showInWindow(root);
    const QList<TabBarViewButton *> buttons = root->tabbarArr();
    QCOMPARE(buttons.size(), 5);
    const QStringList titles = {"首页", "视频", "艺圈", "发现", "我的"};
    const int W = int(ScreenMetrics::W());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(buttons[i]->lable()->text(), titles[i]);
        QVERIFY(buttons[i]->imgview()->hasImage());
        QCOMPARE(buttons[i]->height(), 49);
        // Buttons sit at rounded fifths of the screen width: with W = 414, button 1 is at
        // lround(414 / 5.0) = lround(82.8) = 83.
        QCOMPARE(buttons[i]->x(), int(std::lround(i * W / 5.0)));
        // The pages' own bars show no tab title.
        auto *nav = qobject_cast<NavigationController *>(root->viewControllers().at(i));
        QCOMPARE(nav->topViewController()->navigationItem()->title(), QString());
    }
    QCOMPARE(markedIndexes(root), QList<int>{0});
    // The strip spans the full width and its top is 49 points above the screen bottom, matching
    // the button height checked above.
    QCOMPARE(root->showButtonView()->geometry(), QRect(0, int(ScreenMetrics::H()) - 49, W, 49));
    QVERIFY(root->viewControllers().first()->view()->isVisible());
    // The status-bar style is handed to the selected, first tab's controller.
    QCOMPARE(root->childViewControllerForStatusBarStyle(), root->viewControllers().first());
}

void TestMytabBarViewController::tapSelectsAndMarks()
{
    MytabBarViewController *root = m_builder.rootViewController(QStringLiteral("学生"));
    auto window = showInWindow(root);
    ViewController *first = root->viewControllers().at(0);
    ViewController *third = root->viewControllers().at(2);
    // Taps the third button; selection, marking, visibility and appearance must all move together,
    // so a tap that changed only some of them fails below.
    tap(root->tabbarArr().at(2));
    QCOMPARE(root->selectedViewController(), third);
    QCOMPARE(markedIndexes(root), QList<int>{2});
    QVERIFY(third->view()->isVisible());
    QVERIFY(!first->view()->isVisible());
    QVERIFY(third->isAppeared());
    QVERIFY(!first->isAppeared());
}

void TestMytabBarViewController::swipeNotificationMovesOneTab_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("to");
    // A swipe "left" moves to the next index and "right" to the previous one, and neither wraps
    // past 0 or 4.
    QTest::newRow("left from the first") << 0 << "left" << 1;
    QTest::newRow("right from the first stays") << 0 << "right" << 0;
    QTest::newRow("left from the last stays") << 4 << "left" << 4;
    QTest::newRow("right from the last") << 4 << "right" << 3;
}

void TestMytabBarViewController::swipeNotificationMovesOneTab()
{
    QFETCH(int, from);
    QFETCH(QString, direction);
    QFETCH(int, to);
    MytabBarViewController *root = m_builder.rootViewController(QStringLiteral("学生"));
    auto window = showInWindow(root);
    // Sets the starting tab directly, so each row starts from its own from index rather than from
    // tab 0.
    root->changeController(from);
    // The direction string is the notification's object; the checks follow with no wait, so the
    // shell must react before post returns.
    NotificationCenter::defaultCenter().post(QStringLiteral("changeVC"), direction);
    QCOMPARE(root->selectedIndex(), to);
    QCOMPARE(markedIndexes(root), QList<int>{to});
}

void TestMytabBarViewController::grabPictureShell()
{
    // Pictures are only taken when the Shots helper is enabled; otherwise the test is skipped
    // rather than failed.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    MytabBarViewController *root = m_builder.rootViewController(QStringLiteral("学生"));
    auto window = showInWindow(root);
    root->changeController(1);
    // Grabs the whole window with the second tab selected, then the tab strip alone.
    shot(window.get(), "picture_shell_videos");
    shot(root->showButtonView(), "picture_tabbar");
}

QTEST_MAIN(TestMytabBarViewController)
#include "tst_mytabbarviewcontroller.moc"
