/*
 * Tests MyTouchScroller, a ScrollView that is expected to carry only a refresh header with fixed
 * texts. Pulling the content down past its top should call the delegate's PullToRefresh once and
 * leave the header refreshing until the header itself is ended. With no delegate, the pull only
 * starts the header, and the content rests with the header in view. A press on the scroller's
 * empty content must stop at the scroller and not reach the screen around it, while buttons and
 * fields inside it still get their clicks and focus.
 */
#include "../../platform/ui/scroll/ScrollTestSupport.h"

#include "kit/list/MyTouchScroller.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"

#include "Waits.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ScrollTestSupport;

namespace {

// Delegate that only counts PullToRefresh calls, so a test can check that one pull reaches it
// exactly once.
class Owner : public QObject, public MyTouchScrollerDelegate
{
public:
    int pulls = 0;
    void PullToRefresh() override { ++pulls; }
};

// A screen that hides the keyboard (here: counts) when a press reaches it.
class Screen : public QWidget
{
public:
    // Number of presses that reached the screen; each test compares it with the count it expects.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestMyTouchScroller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hasAHeaderOnlyWithItsTexts();
    void pullingDownCallsTheDelegateWithoutAFlag();
    void withoutADelegatePullingOnlyAnimates();
    void pressesOnItsOwnAreaStopThere_data();
    void pressesOnItsOwnAreaStopThere();
    void pressesOnFieldsAndButtonsStillWork();
};

void TestMyTouchScroller::hasAHeaderOnlyWithItsTexts()
{
    // A default-built scroller must already have a header and no footer.
    MyTouchScroller scroller;
    QVERIFY(scroller.refreshHeader());
    QCOMPARE(scroller.refreshFooter(), nullptr);
    QCOMPARE(scroller.refreshHeader()->pullText(), QStringLiteral("下拉可以刷新了"));
    QCOMPARE(scroller.refreshHeader()->releaseText(), QStringLiteral("松开马上刷新了"));
    QCOMPARE(scroller.refreshHeader()->refreshingText(), QStringLiteral("加载完成"));
}

void TestMyTouchScroller::pullingDownCallsTheDelegateWithoutAFlag()
{
    // Declared before the scroller so it outlives the scroller that points to it.
    Owner owner;
    MyTouchScroller scroller;
    scroller.setTouchdelegate(&owner);
    scroller.resize(375, 667);
    // Content 900 high in a 667-high view, so the view can scroll; the pull starts at offset 0.
    scroller.setContentSize({375, 900});
    scroller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroller));
    // Drags 300 down from y 100, far enough for the header to start refreshing, as the checks that
    // follow expect.
    drag(&scroller, {180, 100}, {0, 300});
    QCOMPARE(owner.pulls, 1);
    QVERIFY(scroller.refreshHeader()->isRefreshing());
    scroller.refreshHeader()->endRefreshing(); // the owner ends the header directly
    // Once the header ends, the scroller must settle back at offset (0, 0) with the header out of
    // view.
    QVERIFY(waitForRest(&scroller));
    QCOMPARE(scroller.contentOffset(), QPointF(0, 0));
}

void TestMyTouchScroller::withoutADelegatePullingOnlyAnimates()
{
    MyTouchScroller scroller;
    scroller.resize(375, 667);
    scroller.setContentSize({375, 900});
    scroller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroller));
    drag(&scroller, {180, 100}, {0, 300});
    QVERIFY(scroller.refreshHeader()->isRefreshing());
    QCOMPARE(scroller.refreshHeader()->currentText(), QStringLiteral("加载完成"));
    QVERIFY(waitForRest(&scroller));
    // With no one to end the refresh, the content rests with the header showing, so its offset is
    // minus the header height.
    QCOMPARE(scroller.contentOffset().y(), -qreal(scroller.refreshHeader()->height()));
}

void TestMyTouchScroller::pressesOnItsOwnAreaStopThere_data()
{
    QTest::addColumn<bool>("touchScroller");
    QTest::addColumn<int>("screenPresses");
    // Only the form scroller keeps the press; a plain ScrollView lets exactly one press through to
    // the screen.
    QTest::newRow("form scroller") << true << 0;
    QTest::newRow("plain scroll view") << false << 1;
}

void TestMyTouchScroller::pressesOnItsOwnAreaStopThere()
{
    QFETCH(bool, touchScroller);
    QFETCH(int, screenPresses);
    Screen screen;
    screen.resize(375, 667);
    // Either kind is parented to the screen, which deletes it; the test then uses both only
    // through the ScrollView interface.
    ScrollView *scroller = touchScroller ? new MyTouchScroller(&screen) : new ScrollView(&screen);
    scroller->setGeometry(0, 64, 375, 603);
    scroller->setContentSize({375, 900});
    scroller->contentView(); // the empty space is the content's
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QWidget *empty = scroller->contentView();
    // Clicks at (200, 400) in the content view, a point with no child widget under it.
    QTest::mouseClick(empty, Qt::LeftButton, {}, {200, 400});
    // A press the scroll view passes on may reach the screen late; none may come beyond that.
    Waits::holdsFor(300, [&] { return screen.presses <= screenPresses; });
    // holdsFor checks for 300 ms that the count never goes above the expected one; the exact
    // comparison then also fails if an expected press never came.
    QCOMPARE(screen.presses, screenPresses);
}

void TestMyTouchScroller::pressesOnFieldsAndButtonsStillWork()
{
    Screen screen;
    screen.resize(375, 667);
    auto *scroller = new MyTouchScroller(&screen);
    scroller->setGeometry(0, 0, 375, 667);
    scroller->setContentSize({375, 900});
    // The button and field are children of the content view, so a click reaches them only through
    // the scroller's own hit-testing.
    auto *button = new QPushButton(QStringLiteral("保存"), scroller->contentView());
    button->setGeometry(20, 500, 335, 44);
    auto *field = new QLineEdit(scroller->contentView());
    field->setGeometry(20, 100, 335, 44);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, {100, 20});
    // The QTRY forms poll until the condition holds or a timeout passes, so a click that arrives a
    // little later still counts.
    QTRY_COMPARE(clicked.count(), 1);
    QTest::mouseClick(field, Qt::LeftButton, {}, {100, 20});
    QTRY_VERIFY(field->hasFocus());
    // Neither press may reach the screen, since a press there would hide the keyboard the field
    // has just asked for.
    QCOMPARE(screen.presses, 0);
}

// Runs the slots under a QApplication, which the widgets need.
QTEST_MAIN(TestMyTouchScroller)
#include "tst_mytouchscroller.moc"
