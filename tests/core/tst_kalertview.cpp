/*
 * Tests KAlertView, the skin-colour dialog, which has five colour buttons, a hint label, cancel
 * and confirm. Shown puts a PublicController in a window, then shows a dialog that reports to a
 * recording Chooser. Confirm reports the selected button's index through alertViewAtIndex, cancel
 * reports nothing, and both close the dialog. Members are destroyed in reverse order, so the
 * dialog goes before the chooser it points at.
 */
#include "ShellTestKit.h"
#include "TestHome.h"

#include "core/base/PublicController.h"
#include "core/skin/KAlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Label.h"

using namespace ShellTestKit;

namespace {
class Chooser : public QObject, public KAlertViewDelegate
{
public:
    // Every reported index, in order, so a test can check that exactly one report came and which
    // one it was.
    QList<int> chosen;
    void alertViewAtIndex(KAlertView *, int index) override { chosen << index; }
};

// A shown window with the dialog on it, telling a recording chooser.
struct Shown
{
    // A default member initializer, so the window exists before the constructor body shows the
    // dialog.
    std::unique_ptr<MyWindow> window = showInWindow(new PublicController);
    Chooser chooser;
    KAlertView dialog;
    Shown()
    {
        dialog.setDelegate(&chooser);
        dialog.show();
    }
};
} // namespace

class TestKAlertView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { ScreenMetrics::reset(); }
    void layoutFollowsTheScreenWidth_data();
    void layoutFollowsTheScreenWidth();
    void confirmWithoutATapAppliesTheFirstColour();
    void tappedColourIsMarkedAndConfirmed();
    void cancelChangesNothing();
    void theLastChoiceSurvivesBetweenShowings();
    void aGoneDelegateHearsNothing();

private:
    TestHome m_home;
};

void TestKAlertView::layoutFollowsTheScreenWidth_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestKAlertView::layoutFollowsTheScreenWidth()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    auto window = showInWindow(new PublicController);
    KAlertView dialog;
    dialog.show();
    const qreal SW = screen.width();
    // The expected layout comes from the screen width SW. The panel is W = 0.8 SW, h = 0.4 SW - 1,
    // the row is c = 0.4 h - 1, and the button side is d = c - 10. The gap g splits what five
    // buttons leave over six gaps. For 375: W = 300, h = 149, c = 58.6, d = 48.6, g = (300 - 243)
    // / 6 = 9.5.
    const qreal W = 0.8 * SW, h = 0.4 * SW - 1, c = 0.4 * h - 1, d = c - 10, g = (W - 5 * d) / 6;
    // show() attaches the dialog to the root controller's view and makes it cover the whole
    // screen.
    QCOMPARE(dialog.parentWidget(), window->rootViewController()->view());
    QCOMPARE(dialog.geometry(), QRect(QPoint(0, 0), screen.toSize()));
    QCOMPARE(dialog.windView()->size(), QSizeF(W, 0.4 * SW).toSize());
    QCOMPARE(dialog.windView()->geometry().center(), dialog.rect().center());
    QCOMPARE(dialog.colorButtons().size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Button i sits at x = g + i (d + g). For 375, button 1 is at 9.5 + 58.1 = 67.6, rounded
        // by toRect.
        QCOMPARE(dialog.colorButtons()[i]->geometry(), QRectF(g + i * (d + g), 5, d, d).toRect());
        QCOMPARE(dialog.colorButtons()[i]->backgroundColor(), dialog.colorArray()[i]);
    }
    QCOMPARE(dialog.tipsLabel()->text(), QStringLiteral("更换皮肤色"));
    QCOMPARE(dialog.btnSection()->geometry(), QRectF(0, 0.3 * h, W, c).toRect());
    // The bottom buttons leave one-point dividers of the panel's grey.
    QCOMPARE(dialog.cancelBtn()->geometry().bottom() + 1, dialog.windView()->height() - 1);
    QVERIFY(dialog.confirmBtn()->x() > dialog.cancelBtn()->geometry().right() + 1);
    QVERIFY(dialog.cancelBtn()->y() > dialog.btnSection()->geometry().bottom() + 1);
    tap(dialog.colorButtons()[1]);
    shot(window.get(), QStringLiteral("skin_chooser_%1").arg(int(SW)));
    dialog.dismiss();
}

void TestKAlertView::confirmWithoutATapAppliesTheFirstColour()
{
    Shown shown;
    Chooser &chooser = shown.chooser;
    KAlertView &dialog = shown.dialog;
    // With no colour tapped, the first button counts as selected, so confirm reports 0. Closing
    // also leaves the dialog without a parent.
    tap(dialog.confirmBtn());
    QCOMPARE(chooser.chosen, QList<int>{0});
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.parentWidget());
}

void TestKAlertView::tappedColourIsMarkedAndConfirmed()
{
    Shown shown;
    Chooser &chooser = shown.chooser;
    KAlertView &dialog = shown.dialog;
    tap(dialog.colorButtons()[1]);
    tap(dialog.colorButtons()[3]);
    QCOMPARE(dialog.selectedButton(), dialog.colorButtons()[3]);
    // Only the selected button carries a 3-point border. The previous selection's border drops
    // back to 0.
    QCOMPARE(dialog.colorButtons()[3]->box().borderWidth, 3.0);
    QCOMPARE(dialog.colorButtons()[1]->box().borderWidth, 0.0);
    tap(dialog.confirmBtn());
    QCOMPARE(chooser.chosen, QList<int>{3});
}

void TestKAlertView::cancelChangesNothing()
{
    Shown shown;
    Chooser &chooser = shown.chooser;
    KAlertView &dialog = shown.dialog;
    tap(dialog.colorButtons()[2]);
    tap(dialog.cancelBtn());
    QVERIFY(chooser.chosen.isEmpty());
    QVERIFY(!dialog.isVisible());
}

void TestKAlertView::theLastChoiceSurvivesBetweenShowings()
{
    Shown shown;
    Chooser &chooser = shown.chooser;
    KAlertView &dialog = shown.dialog;
    tap(dialog.colorButtons()[4]);
    tap(dialog.cancelBtn());
    // Cancel does not clear the selection: after showing again, confirm reports 4, the button
    // picked before cancelling.
    dialog.show();
    QVERIFY(dialog.isVisible());
    tap(dialog.confirmBtn());
    QCOMPARE(chooser.chosen, QList<int>{4});
}

void TestKAlertView::aGoneDelegateHearsNothing()
{
    auto window = showInWindow(new PublicController);
    KAlertView dialog;
    {
        Chooser chooser;
        dialog.setDelegate(&chooser);
    }
    QVERIFY(!dialog.delegate());
    dialog.show();
    tap(dialog.confirmBtn()); // no delegate to tell: the dialog only closes
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestKAlertView)
#include "tst_kalertview.moc"
