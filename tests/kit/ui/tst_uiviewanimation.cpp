/*
 * Tests for the pop-up presenter. `showView` parents a view to the navigation controller's view,
 * puts a darkening mask of its own under it, and pushes a record that `count` and `topInfo` expose
 * as a stack. The stack is emptied by completion, by hide type, by plain hide or by a tap on the
 * mask, and kind 0 ("tv") and kind 1 ("popping") choose the animation. Animations are switched off
 * for the whole case so that show and hide finish before they return. The two tests that need
 * motion switch them on and then off again. `cleanup` pops every remaining record so that a
 * failing test leaves nothing for the next one.
 */
#include "kit/ui/UIViewAnimation.h"

#include "../../platform/ui/SampleScreen.h"

#include "platform/ui/Animations.h"
#include "platform/ui/ViewTransform.h"

#include "Shots.h"

#include <QPointer>
#include <QtTest>

class TestUIViewAnimation : public QObject
{
    Q_OBJECT
private slots:
    // With animations off, `showView` and the hide calls complete at once, and the synchronous
    // `QCOMPARE`s that follow rely on that.
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup()
    {
        // Each call removes the top record, so the loop ends once the stack is empty.
        while (UIViewAnimation::count() > 0)
            UIViewAnimation::removeMaskViewAndDisplay(UIViewAnimation::topInfo());
    }

    void showEndsAtFinalFrameWithIdentity_data();
    void showEndsAtFinalFrameWithIdentity();
    void hideWithNothingShownDoesNothing();
    void maskTapHidesUnlessSwitchedOff();
    void stackedPopupsCloseInReverseOrder();
    void hideByTypeChangesTheAnimation();
    void unknownKindShowsNothing();
    void viewGoesBackToItsOwner();
    void animationStepsRunInOrder();
};

namespace {
// Builds a white box with rounded corners and a centred title, 280 wide, to serve as the pop-up.
// Passing a parent lets a test show a view that already has an owner.
QWidget *board(QWidget *parent = nullptr)
{
    auto *view = new BoxView(Qt::white, parent);
    view->setCornerRadius(8);
    auto *label = new Label(QStringLiteral("选择分享方式"), view);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setGeometry(0, 20, 280, 30);
    return view;
}
} // namespace

void TestUIViewAnimation::showEndsAtFinalFrameWithIdentity_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tv") << 0;
    QTest::newRow("popping") << 1;
}

void TestUIViewAnimation::showEndsAtFinalFrameWithIdentity()
{
    QFETCH(int, kind);
    Window window;
    NavigationController *nav = showSampleScreen(window);
    QWidget *view = board();
    QList<bool> shown;
    UIViewAnimation::showView(view, kind, QRectF(47.5, 200, 280, 180),
                              [&](bool finished) { shown.append(finished); });
    // The completion runs exactly once, with true, before `showView` returns.
    QCOMPARE(shown, QList<bool>{true});
    QCOMPARE(view->parentWidget(), nav->view());
    // The fractional x of 47.5 becomes 48 in the widget's integer geometry.
    QCOMPARE(view->geometry(), QRect(48, 200, 280, 180));
    QVERIFY(ViewTransform::isIdentity(view));
    QVERIFY(view->isVisible());
    ViewInfo *info = UIViewAnimation::topInfo();
    // The mask covers the whole navigation view and is left at an alpha of 0.2 when showing ends.
    QCOMPARE(info->maskView->geometry(), nav->view()->rect());
    QCOMPARE(info->maskView->alpha(), 0.2);
    Shots::save(&window, "ui", QStringLiteral("popup-%1").arg(kind ? "popping" : "tv"));

    // The `QPointer` notices deletion. The completion asserts that the view still exists while it
    // runs, and `QTRY_VERIFY` spins the event loop so that a deferred deletion can take place
    // afterwards.
    QPointer<QWidget> guard(view);
    QList<bool> hidden;
    UIViewAnimation::hideViewByCompletion([&](bool finished) {
        hidden.append(finished);
        QVERIFY(guard);
    });
    QCOMPARE(hidden, QList<bool>{true});
    QCOMPARE(UIViewAnimation::count(), 0);
    QTRY_VERIFY(guard.isNull()); // nobody owned it: it went with its record
}

void TestUIViewAnimation::hideWithNothingShownDoesNothing()
{
    Window window;
    showSampleScreen(window);
    bool called = false;
    // With an empty stack, none of these calls may run its completion.
    UIViewAnimation::hideViewByCompletion([&](bool) { called = true; });
    UIViewAnimation::hideViewByType(0, [&](bool) { called = true; });
    UIViewAnimation::hideView();
    UIViewAnimation::maskViewTouch();
    QVERIFY(!called);
}

void TestUIViewAnimation::maskTapHidesUnlessSwitchedOff()
{
    Window window;
    showSampleScreen(window);
    UIViewAnimation::showView(board(), 1, QRectF(47, 200, 280, 180));
    // The switch acts on the top record only. Tapping at (10, 10) hits the mask outside the
    // 280-wide pop-up.
    UIViewAnimation::setTopMaskViewCanTouch(false);
    PopupMask *mask = UIViewAnimation::topInfo()->maskView;
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(UIViewAnimation::count(), 1);
    UIViewAnimation::setTopMaskViewCanTouch(true);
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(UIViewAnimation::count(), 0);
}

void TestUIViewAnimation::stackedPopupsCloseInReverseOrder()
{
    Window window;
    showSampleScreen(window);
    QWidget *first = board();
    QWidget *second = board();
    UIViewAnimation::showView(first, 1, QRectF(47, 150, 280, 180));
    PopupMask *firstMask = UIViewAnimation::topInfo()->maskView;
    UIViewAnimation::showView(second, 0, QRectF(47, 250, 280, 180));
    PopupMask *secondMask = UIViewAnimation::topInfo()->maskView;
    QVERIFY(firstMask != secondMask);
    QCOMPARE(UIViewAnimation::count(), 2);
    // Each pop-up lies over the one before it, with its own mask between them.
    QWidget *root = firstMask->parentWidget();
    // Qt keeps sibling widgets in `children()` in stacking order, bottom first, so the index order
    // shows what paints over what.
    const QList<QObject *> order = root->children();
    QVERIFY(order.indexOf(firstMask) < order.indexOf(first));
    QVERIFY(order.indexOf(first) < order.indexOf(secondMask));
    QVERIFY(order.indexOf(secondMask) < order.indexOf(second));
    Shots::save(&window, "ui", "popup-stacked");
    // A tap on the upper mask closes only the upper pop-up, which leaves the first one on top.
    QTest::mouseClick(secondMask, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(UIViewAnimation::count(), 1);
    QCOMPARE(UIViewAnimation::topInfo()->displayView.data(), first);
}

void TestUIViewAnimation::hideByTypeChangesTheAnimation()
{
    // This test needs real animation so that the transform can be seen in the middle of a hide.
    // `finishAll` first jumps the show to its end.
    Animations::setEnabled(true);
    Window window;
    showSampleScreen(window);
    QWidget *view = board();
    UIViewAnimation::showView(view, 1, QRectF(47, 200, 280, 180));
    Animations::finishAll();
    bool hidden = false;
    UIViewAnimation::hideViewByType(0, [&](bool) { hidden = true; });
    // Hiding by type overwrites the record's kind, so a pop-up shown as kind 1 is hidden with the
    // kind 0 animation.
    QCOMPARE(UIViewAnimation::topInfo()->aType, 0);
    // The TV hide first squeezes the height only.
    QTRY_VERIFY(ViewTransform::transform(view).m22() < 1.0);
    // `m22` is the vertical scale and `m11` the horizontal one. During this first stage only the
    // height shrinks.
    QCOMPARE(ViewTransform::transform(view).m11(), 1.0);
    // The test expects switching animations off to complete the running hide, so the completion
    // has already run by the next check.
    Animations::setEnabled(false);
    QVERIFY(hidden);
    QCOMPARE(UIViewAnimation::count(), 0);
}

void TestUIViewAnimation::unknownKindShowsNothing()
{
    Window window;
    showSampleScreen(window);
    QWidget *view = board();
    // Kind 7 is neither 0 nor 1. A record is still pushed, but the view stays hidden and the mask
    // stays fully transparent.
    UIViewAnimation::showView(view, 7, QRectF(47, 200, 280, 180));
    QCOMPARE(UIViewAnimation::count(), 1);
    QVERIFY(!view->isVisible());
    QCOMPARE(UIViewAnimation::topInfo()->maskView->alpha(), 0.0);
    UIViewAnimation::maskViewTouch(); // neither kind: nothing
    QCOMPARE(UIViewAnimation::count(), 1);
    // Hiding with a valid kind removes the record that the unknown kind left behind.
    UIViewAnimation::hideViewByType(1);
    QCOMPARE(UIViewAnimation::count(), 0);
}

void TestUIViewAnimation::viewGoesBackToItsOwner()
{
    Window window;
    NavigationController *nav = showSampleScreen(window);
    QWidget *owner = nav->topViewController()->view();
    // The view already belongs to the top controller's view and starts hidden. After the pop-up
    // closes, it must be returned to that owner rather than deleted, hidden and with no transform
    // left on it.
    QPointer<QWidget> view = board(owner);
    view->hide();
    UIViewAnimation::showView(view, 1, QRectF(47, 200, 280, 180));
    UIViewAnimation::hideView();
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), owner);
    QVERIFY(!view->isVisible());
    QVERIFY(ViewTransform::isIdentity(view));
}

void TestUIViewAnimation::animationStepsRunInOrder()
{
    Animations::setEnabled(true);
    Window window;
    showSampleScreen(window);
    QWidget *view = board();
    UIViewAnimation::showView(view, 1, QRectF(47, 200, 280, 180));
    // Popping: the view overshoots to 1.05 while the mask darkens, then settles.
    qreal peak = 0;
    QElapsedTimer clock;
    clock.start();
    // Sampling continues until the record drops its animation, with a two-second limit so that a
    // stuck animation fails instead of hanging. Sampling every 10 ms can miss the exact peak,
    // which is why the lower bound is 1.03.
    while (UIViewAnimation::topInfo()->animation && clock.elapsed() < 2000) {
        peak = std::max(peak, ViewTransform::transform(view).m11());
        QTest::qWait(10);
    }
    QVERIFY(peak > 1.03 && peak <= 1.05);
    QVERIFY(ViewTransform::isIdentity(view));
    QCOMPARE(UIViewAnimation::topInfo()->maskView->alpha(), 0.2);
    Animations::setEnabled(false);
}

QTEST_MAIN(TestUIViewAnimation)
#include "tst_uiviewanimation.moc"
