/*
 * Checks AlertView's button indexes, layouts and tap handling. The cancel title takes index 0 and
 * the other titles follow; with no cancel title, the others start at 0. Tapping a button reports
 * its index through clickedButtonAtIndex and didDismissWithButtonIndex, and the alert then deletes
 * itself. Two buttons sit side by side, while more stack with cancel at the bottom. show returns
 * at once with the alert covering the window and taking its taps. A dismissal from code reports no
 * click, and a second tap while the alert leaves is ignored.
 */
#include "SampleScreen.h"
#include "Shots.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchLock.h"

#include "Touch.h"
#include "Transitions.h"
#include <QPointer>
#include <QtTest>

class TestAlertView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void indexesAndReport_data();
    void indexesAndReport();
    void twoButtonsSideBySideCancelLeft();
    void moreButtonsStackWithCancelLast();
    void showReturnsAtOnceAndTakesTouches();
    void dismissFromCodeReportsNoClick_data();
    void dismissFromCodeReportsNoClick();
    void secondTapIsIgnored();
};

void TestAlertView::indexesAndReport_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("animations");
    // Each case runs twice: with animations off under its plain name, and with them on under a
    // suffixed name.
    for (const bool on : {false, true}) {
        const char *animations = on ? ", animations on" : "";
        // The cancel title takes 0, so the one other title is 1.
        QTest::addRow("cancel is 0%s", animations) << "取消" << QStringList{"确定"} << "确定" << 1 << on;
        QTest::addRow("cancel tapped%s", animations) << "取消" << QStringList{"确定"} << "取消" << 0 << on;
        // With a null cancel title, "确定" is index 0 and the "取消" among the other titles is an
        // ordinary button at 1; cancelButtonIndex is then -1.
        QTest::addRow("no cancel: others from 0%s", animations)
            << QString() << QStringList{"确定", "取消"} << "确定" << 0 << on;
        // With only a cancel title and no others, that title is the single button at 0.
        QTest::addRow("one button%s", animations) << "确定" << QStringList{} << "确定" << 0 << on;
    }
}

void TestAlertView::indexesAndReport()
{
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QString, tapped);
    QFETCH(int, index);
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    Window window;
    showSampleScreen(window);
    QPointer<AlertView> alert = new AlertView("提示", "确定删除该主题?", cancel, others);
    alert->setTag(10);
    QList<int> clicked, dismissed;
    connect(alert, &AlertView::clickedButtonAtIndex, this, [&](AlertView *a, int i) {
        QCOMPARE(a->tag(), 10);
        clicked.append(i);
    });
    connect(alert, &AlertView::didDismissWithButtonIndex, this,
            [&](AlertView *, int i) { dismissed.append(i); });
    alert->show();
    int button = -1;
    // Finds the tapped button by its title; the titles within each row differ, so at most one
    // index matches.
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (alert->buttonTitleAtIndex(i) == tapped)
            button = i;
    }
    QCOMPARE(button, index);
    // A null cancel title gives -1, any other gives 0.
    QCOMPARE(alert->cancelButtonIndex(), cancel.isNull() ? -1 : 0);
    QVERIFY_ONCE_ENDED(!TouchLock::isHeld()); // a user waits for it to come in
    QVERIFY(Touch::tap(alert->buttonAtIndex(button)));
    QCOMPARE(clicked, QList<int>{index});
    QCOMPARE_ONCE_ENDED(dismissed, QList<int>{index});
    QTRY_VERIFY(alert.isNull()); // it goes by itself
}

void TestAlertView::twoButtonsSideBySideCancelLeft()
{
    Window window;
    showSampleScreen(window);
    auto *alert = new AlertView("提示", "是否拨打客服电话", "取消", {"确定"});
    alert->show();
    const QRect cancel = alert->buttonAtIndex(0)->geometry();
    const QRect ok = alert->buttonAtIndex(1)->geometry();
    QCOMPARE(cancel.top(), ok.top());
    QVERIFY(cancel.left() < ok.left());
    // 135 is half of the 270 that a stacked button spans, so the two buttons share the width.
    QCOMPARE(cancel.width(), 135);
    // The cancel title is drawn DemiBold.
    QCOMPARE(alert->buttonAtIndex(0)->titleFont().weight(), QFont::DemiBold);
    Shots::save(&window, "ui", "alert");
    alert->dismissWithClickedButtonIndex(0, false);
}

void TestAlertView::moreButtonsStackWithCancelLast()
{
    Window window;
    showSampleScreen(window);
    // With the cancel title at 0 and the two other titles at 1 and 2, an added title takes the
    // next index, 3.
    auto *alert = new AlertView("恭喜，您已升级到3级!", QString(), "取消", {"查看特权", "分享"});
    QCOMPARE(alert->addButtonWithTitle("稍后再说"), 3);
    alert->show();
    QCOMPARE(alert->numberOfButtons(), 4);
    // The other titles stack downward in index order.
    QVERIFY(alert->buttonAtIndex(1)->y() < alert->buttonAtIndex(2)->y());
    QVERIFY(alert->buttonAtIndex(3)->y() < alert->buttonAtIndex(0)->y()); // cancel at the bottom
    QCOMPARE(alert->buttonAtIndex(0)->width(), 270);
    Shots::save(&window, "ui", "alert-stacked");
    alert->dismissWithClickedButtonIndex(0, false);
}

void TestAlertView::showReturnsAtOnceAndTakesTouches()
{
    // Animations are turned on for this test only, since initTestCase turned them off; they are
    // turned off again before the dismissal so later tests start the same way.
    Animations::setEnabled(true);
    Window window;
    NavigationController *nav = showSampleScreen(window);
    // This button covers the top 100 px, where the tap at (50, 50) lands, so it catches any touch
    // that gets past the alert.
    auto *behind = new Button(nav->topViewController()->view());
    behind->setGeometry(0, 0, 375, 100);
    behind->show();
    QSignalSpy behindClicks(behind, &Button::clicked);
    // Built with a cancel title only and no other titles.
    QPointer<AlertView> alert = new AlertView("提示", "网络不给力", "确定");
    alert->show(); // no event loop of its own: we are back here at once
    // The alert is parented to the window itself, not to the screen's view.
    QCOMPARE(alert->parentWidget(), &window);
    QVERIFY(alert->isVisible());
    QCOMPARE(alert->geometry(), window.rect());
    QVERIFY(Touch::tap(alert, QPoint(50, 50)));
    // The alert covers the button behind it, so the tap never reaches that button.
    QCOMPARE(behindClicks.count(), 0);
    QVERIFY(alert && alert->isVisible()); // a tap outside does not close an alert
    Animations::setEnabled(false);
    alert->dismissWithClickedButtonIndex(0, true);
}

void TestAlertView::dismissFromCodeReportsNoClick_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestAlertView::dismissFromCodeReportsNoClick()
{
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    Window window;
    showSampleScreen(window);
    QPointer<AlertView> alert = new AlertView("提示", "消息", "取消", {"确定"});
    QSignalSpy clicked(alert.data(), &AlertView::clickedButtonAtIndex);
    QSignalSpy dismissed(alert.data(), &AlertView::didDismissWithButtonIndex);
    alert->show();
    // Dismissing from code with index 1 must emit only didDismissWithButtonIndex, carrying 1.
    alert->dismissWithClickedButtonIndex(1, true);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE_ONCE_ENDED(dismissed.count(), 1);
    QCOMPARE(dismissed.first().at(1).toInt(), 1);
    QTRY_VERIFY(alert.isNull());
    // Checked again after deletion, so a click sent late during the exit would also fail the test.
    QCOMPARE(clicked.count(), 0);
}

void TestAlertView::secondTapIsIgnored()
{
    // With animations on, the alert is still leaving when the second tap comes.
    Animations::setEnabled(true);
    Window window;
    showSampleScreen(window);
    QPointer<AlertView> alert = new AlertView("提示", "消息", "取消", {"确定"});
    QSignalSpy clicked(alert.data(), &AlertView::clickedButtonAtIndex);
    alert->show();
    // Ends the entrance first, so the first tap meets a settled alert.
    Animations::finishAll();
    QVERIFY(Touch::tap(alert->buttonAtIndex(1)));
    // The alert or its button may already be gone, so the second tap is only sent if both still
    // exist.
    if (alert && alert->buttonAtIndex(0))
        Touch::tapAt(alert->window(), Touch::windowPoint(alert->buttonAtIndex(0))); // while it leaves
    // Only the first tap counts.
    QCOMPARE(clicked.count(), 1);
    Animations::setEnabled(false);
}

QTEST_MAIN(TestAlertView)
#include "tst_alertview.moc"
