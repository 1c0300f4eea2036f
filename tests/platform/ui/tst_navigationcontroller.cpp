#include "LifecycleLog.h"
#include "SampleScreen.h"
#include "Shots.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"

#include "MoveLog.h"
#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <memory>
#include <tuple>

class TestNavigationController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void lifecycleOrderOnPushAndPop_data();
    void lifecycleOrderOnPushAndPop();
    void popToRootSkipsHiddenScreensAndReleasesThem_data();
    void popToRootSkipsHiddenScreensAndReleasesThem();
    void animatedPushFinishesWhenSwitchTurnedOff();
    void stackTakenDownMidTransitionLeavesNothingRunning_data();
    void stackTakenDownMidTransitionLeavesNothingRunning();
    void backSwipeRule();
    void backSwipeByDragFromLeftEdge_data();
    void backSwipeByDragFromLeftEdge();
    void backSwipeCancelledRestoresTopScreen();
    void backSwipeOverScrollingContent_data();
    void backSwipeOverScrollingContent();
    void edgeDragOverRowsOpensNoRow_data();
    void edgeDragOverRowsOpensNoRow();
    void pushDuringASwipeLandsOnTheStackAsItWas();
    void swipeFromAScreenThatAsksSpringsBackAndAsks_data();
    void swipeFromAScreenThatAsksSpringsBackAndAsks();
    void swipeSpeedIsTheFingersOwn_data();
    void swipeSpeedIsTheFingersOwn();
    void contentLiesUnderOpaqueBarOnly();
    void leavingScreenKeepsItsPlaceWhenTheBarChanges_data();
    void leavingScreenKeepsItsPlaceWhenTheBarChanges();
    void barShowsItemsAndBackButton();
    void titleSitsCentredUntilItemsPushItAside_data();
    void titleSitsCentredUntilItemsPushItAside();
    void backGlyphTakesTheTint();
    void grabBars();
};

namespace {
// The columns of the bar (below the status bar) that hold dark pixels: where text was drawn.
QPair<int, int> inkColumns(QWidget *bar)
{
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = int(ScreenMetrics::statusBarHeight); y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = left < 0 ? x : left;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

// How many pixels of the widget are close to colour.
int pixelsOf(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     40;
        }
    }
    return count;
}
} // namespace

void TestNavigationController::lifecycleOrderOnPushAndPop_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("animations");
    QTest::newRow("not animated") << false << false;
    QTest::newRow("animated, animations off") << true << false;
    QTest::newRow("animated, animations on") << true << true;
}

void TestNavigationController::lifecycleOrderOnPushAndPop()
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
    QCOMPARE(log, QStringList({"A:load", "A:willAppear", "A:didAppear"}));

    log.clear();
    QList<QPair<ViewController *, bool>> willShow, didShow;
    connect(nav, &NavigationController::willShowViewController, this, [&](ViewController *vc, bool a) {
        willShow.append({vc, a});
    });
    connect(nav, &NavigationController::didShowViewController, this, [&](ViewController *vc, bool a) {
        didShow.append({vc, a});
    });
    auto *second = new LoggingController("B", &log);
    nav->pushViewController(second, animated);
    if (animations)
        QCOMPARE(log, QStringList({"B:load", "A:willDisappear", "B:willAppear"})); // on its way
    QCOMPARE_ONCE_ENDED(
        log, QStringList({"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
    QCOMPARE(second->navigationController(), nav);
    QCOMPARE(nav->topViewController(), second);
    QCOMPARE(willShow.size(), 1);
    QCOMPARE(willShow.first().first, second);
    QCOMPARE(didShow.size(), 1);
    QVERIFY(second->view()->isVisible());
    QVERIFY(!root->view()->isVisible());

    log.clear();
    QPointer<ViewController> popped = nav->popViewController(animated);
    QCOMPARE(popped.data(), second);
    QCOMPARE_ONCE_ENDED(log,
                        QStringList({"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    QCOMPARE(nav->viewControllers(), QList<ViewController *>{root});
    QVERIFY(root->view()->isVisible());
    // A popped screen is released once it has gone.
    QTRY_VERIFY(popped.isNull());
    // A root cannot be popped.
    QVERIFY(nav->popViewController(animated) == nullptr);
}

void TestNavigationController::popToRootSkipsHiddenScreensAndReleasesThem_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestNavigationController::popToRootSkipsHiddenScreensAndReleasesThem()
{
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    auto *b = new LoggingController("B", &log);
    auto *c = new LoggingController("C", &log);
    auto *kept = new LoggingController("D", &log);
    kept->setKeptAlive(true);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    nav->pushViewController(kept, true);
    QVERIFY_ONCE_ENDED(log.contains("D:didAppear"));
    log.clear();
    QPointer<ViewController> pb(b), pc(c);
    const QList<ViewController *> removed = nav->popToRootViewController(true);
    QCOMPARE(removed, QList<ViewController *>({b, c, kept}));
    // Only the top screen and the root take part; screens in between were never on screen.
    QCOMPARE_ONCE_ENDED(log,
                        QStringList({"D:willDisappear", "A:willAppear", "D:didDisappear", "A:didAppear"}));
    QTRY_VERIFY(pb.isNull() && pc.isNull());
    QCOMPARE(kept->parentViewController(), nullptr);
    delete kept;
}

void TestNavigationController::animatedPushFinishesWhenSwitchTurnedOff()
{
    Animations::setEnabled(true);
    QStringList log;
    Window window;
    auto *nav = new NavigationController(new LoggingController("A", &log));
    window.setRootViewController(nav);
    window.show();
    auto *b = new LoggingController("B", &log);
    log.clear();
    nav->pushViewController(b, true);
    QVERIFY(nav->isInTransition());
    QCOMPARE(log, QStringList({"B:load", "A:willDisappear", "B:willAppear"}));
    Animations::setEnabled(false);
    QVERIFY(!nav->isInTransition());
    QCOMPARE(log.mid(3), QStringList({"A:didDisappear", "B:didAppear"}));
    QCOMPARE(b->view()->pos(), nav->contentRect().topLeft());
}

void TestNavigationController::stackTakenDownMidTransitionLeavesNothingRunning_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("push") << QStringLiteral("push");
    QTest::newRow("pop") << QStringLiteral("pop");
    QTest::newRow("back swipe") << QStringLiteral("swipe");
}

// A stack may go while a screen slides (its window closed, the modal stack it lies in taken down):
// the slide goes with it, so nothing completes into the freed stack or keeps refusing touches.
void TestNavigationController::stackTakenDownMidTransitionLeavesNothingRunning()
{
    QFETCH(QString, way);
    const Transitions::AnimationsFor switched(true);
    QStringList log;
    auto window = std::make_unique<Window>();
    auto *nav = new NavigationController(new LoggingController("A", &log));
    window->setRootViewController(nav);
    window->show();
    auto *b = new LoggingController("B", &log);
    nav->pushViewController(b, way == QStringLiteral("push"));
    if (way == QStringLiteral("pop"))
        nav->popViewController(true);
    else if (way == QStringLiteral("swipe"))
        Touch::drag(window.get(), Touch::windowPoint(b->view(), QPoint(5, 300)),
                    Touch::windowPoint(b->view(), QPoint(300, 300)), 6);
    QVERIFY(nav->isInTransition());
    QVERIFY(TouchLock::isHeld());

    window.reset();
    QVERIFY(!TouchLock::isHeld());
    // Ending whatever still runs, as the switch does, reaches nothing of the stack.
    Animations::finishAll();
    QVERIFY(!TouchLock::isHeld());
}

void TestNavigationController::backSwipeRule()
{
    QStringList log;
    auto *root = new LoggingController("A", &log);
    NavigationController nav(root);
    QVERIFY(!nav.backSwipeShouldBegin()); // never on a root, even if the root would agree
    auto *b = new LoggingController("B", &log);
    nav.pushViewController(b, false);
    QVERIFY(nav.backSwipeShouldBegin());
    b->allowSwipe = false;
    QVERIFY(!nav.backSwipeShouldBegin());
    b->allowSwipe = true;
    nav.setBackSwipeEnabled(false);
    QVERIFY(!nav.backSwipeShouldBegin());
}

namespace {
// A finger drag across the window between two points of widget.
void drag(QWidget *widget, QPoint from, QPoint to, int steps = 6)
{
    Touch::drag(widget->window(), Touch::windowPoint(widget, from), Touch::windowPoint(widget, to), steps);
}
} // namespace

void TestNavigationController::backSwipeByDragFromLeftEdge_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestNavigationController::backSwipeByDragFromLeftEdge()
{
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();

    // On the root nothing happens.
    drag(root->view(), QPoint(5, 300), QPoint(300, 300));
    QCOMPARE(nav->viewControllers().size(), 1);

    auto *b = new LoggingController("B", &log);
    nav->pushViewController(b, false);
    // The top screen refuses: no pop.
    b->allowSwipe = false;
    drag(b->view(), QPoint(5, 300), QPoint(300, 300));
    QCOMPARE(nav->topViewController(), b);

    // A drag that starts away from the edge is no back-swipe.
    b->allowSwipe = true;
    drag(b->view(), QPoint(100, 300), QPoint(360, 300));
    QCOMPARE(nav->topViewController(), b);

    // A button under the finger at the edge does not count the drag as its tap.
    auto *button = new Button(b->view());
    button->setGeometry(0, 250, 60, 60);
    button->show();
    QSignalSpy clicks(button, &Button::clicked);
    log.clear();
    drag(button, QPoint(5, 50), QPoint(300, 50));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE_ONCE_ENDED(log,
                        QStringList({"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    QCOMPARE(nav->viewControllers(), QList<ViewController *>{root});
    QCOMPARE(clicks.count(), 0);
}

void TestNavigationController::backSwipeCancelledRestoresTopScreen()
{
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    auto *b = new LoggingController("B", &log);
    nav->pushViewController(b, false);
    log.clear();
    // A short, slow drag is given back.
    Touch::press(&window, Touch::windowPoint(b->view(), QPoint(5, 300)));
    Touch::move(&window, Touch::windowPoint(b->view(), QPoint(30, 300)));
    QTest::qWait(120);
    Touch::move(&window, Touch::windowPoint(b->view(), QPoint(60, 300)));
    QTest::qWait(120);
    Touch::release(&window, Touch::windowPoint(b->view(), QPoint(60, 300)));
    QCOMPARE(nav->topViewController(), b);
    QCOMPARE(log, QStringList({"B:willDisappear", "A:willAppear", "B:willAppear", "A:willDisappear",
                               "B:didAppear", "A:didDisappear"}));
    QCOMPARE(b->view()->pos(), nav->contentRect().topLeft());
    QVERIFY(!root->view()->isVisible());
}

void TestNavigationController::backSwipeOverScrollingContent_data()
{
    QTest::addColumn<bool>("animations");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("goesBack");
    QTest::addColumn<QPointF>("offsetAfter");
    for (const bool animations : {false, true}) {
        const QString way = animations ? QStringLiteral("animations on") : QStringLiteral("animations off");
        // A scroll view holds a press back to see whether it drags: the edge still goes back.
        QTest::newRow(qPrintable(way + ", list: rightwards"))
            << animations << "list" << QPoint(300, 300) << true << QPointF(0, 0);
        QTest::newRow(qPrintable(way + ", list: upwards scrolls it"))
            << animations << "list" << QPoint(5, 100) << false << QPointF(0, 200);
        QTest::newRow(qPrintable(way + ", pager on its start: rightwards"))
            << animations << "pager at 0" << QPoint(300, 300) << true << QPointF(0, 0);
        // Moved on, a pager takes the drag back through its own pages.
        QTest::newRow(qPrintable(way + ", pager moved on: pages back"))
            << animations << "pager at 1" << QPoint(300, 300) << false << QPointF(0, 0);
    }
}

void TestNavigationController::backSwipeOverScrollingContent()
{
    QFETCH(bool, animations);
    QFETCH(QString, content);
    QFETCH(QPoint, to);
    QFETCH(bool, goesBack);
    QFETCH(QPointF, offsetAfter);
    const Transitions::AnimationsFor switched(animations);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    auto *b = new LoggingController("B", &log);
    nav->pushViewController(b, false);
    QPointer<ScrollView> scroll = new ScrollView(b->view());
    scroll->setGeometry(b->view()->rect());
    const QSizeF size = b->view()->size();
    if (content == QStringLiteral("list")) {
        scroll->setContentSize(QSizeF(size.width(), size.height() * 4));
    } else {
        scroll->setPagingEnabled(true);
        scroll->setContentSize(QSizeF(size.width() * 3, size.height()));
        if (content == QStringLiteral("pager at 1"))
            scroll->setContentOffset(QPointF(size.width(), 0));
    }
    scroll->show();

    const QPoint from(5, 300);
    Touch::drag(&window, Touch::windowPoint(b->view(), from), Touch::windowPoint(b->view(), to), 12);
    if (goesBack) {
        QCOMPARE_ONCE_ENDED(nav->viewControllers(), QList<ViewController *>{root});
        return;
    }
    QVERIFY(!nav->isBackSwipeActive());
    QCOMPARE(nav->topViewController(), b);
    if (offsetAfter.y() > 0) // followed the finger, perhaps further
        QTRY_VERIFY(scroll->contentOffset().y() >= offsetAfter.y() - 40);
    else
        QTRY_COMPARE(scroll->contentOffset(), offsetAfter);
}

namespace {
// A list whose rows each open a screen, as the app's lists do.
class RowsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate
{
public:
    static constexpr int rowHeight = 60;
    explicit RowsScreen(QStringList *opened) : m_opened(opened) {}
    QPointer<TableView> table;

    int numberOfRows(TableView *, int) override { return 30; }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &path) override
    {
        auto *cell = tableView->dequeueReusableCell(QStringLiteral("row"));
        if (!cell)
            cell = new TableViewCell(QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("row %1").arg(path.row));
        return cell;
    }
    qreal heightForRow(TableView *, const IndexPath &) override { return rowHeight; }
    void didSelectRow(TableView *, const IndexPath &path) override
    {
        const QString name = QStringLiteral("row %1").arg(path.row);
        *m_opened << name;
        auto *row = new ViewController;
        row->setTitle(name);
        navigationController()->pushViewController(row, true);
    }
    bool anyRowHighlighted() const
    {
        const QList<TableViewCell *> cells = table->findChildren<TableViewCell *>();
        return std::any_of(cells.cbegin(), cells.cend(), [](TableViewCell *c) { return c->isHighlighted(); });
    }

private:
    QStringList *m_opened;

protected:
    void viewDidLoad() override
    {
        table = new TableView(TableView::Style::Plain, view());
        table->setGeometry(view()->rect());
        table->setDataSource(this);
        table->setDelegate(this);
        table->reloadData();
        table->show();
        // A tap anywhere on the screen, as a form's tap that ends editing.
        auto *tap = new TapGesture(view());
        QObject::connect(tap, &GestureRecognizer::triggered, view(),
                         [this] { *m_opened << QStringLiteral("a tap on the screen"); });
    }
};
} // namespace

void TestNavigationController::edgeDragOverRowsOpensNoRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("restMs"); // the finger rests at the edge before it moves
    QTest::addColumn<QPoint>("by");  // how far the finger goes
    QTest::addColumn<int>("steps");  // in how many moves
    // Given back, a short swipe ends in a quick move and a rest: only its length counts at the lift.
    QTest::addColumn<bool>("goesBack");
    for (const int width : {375, 320}) {
        const QString size = QString::number(width);
        QTest::newRow(qPrintable(size + ": a back swipe")) << width << 0 << QPoint(200, 0) << 12 << true;
        // Long enough for the list to hand its held-back press to the row.
        QTest::newRow(qPrintable(size + ": rested, then a back swipe"))
            << width << 250 << QPoint(200, 0) << 12 << true;
        QTest::newRow(qPrintable(size + ": a short swipe, given back"))
            << width << 0 << QPoint(40, 0) << 12 << false;
        QTest::newRow(qPrintable(size + ": rested, a short swipe, given back"))
            << width << 250 << QPoint(40, 0) << 12 << false;
        // The row has the press, and the swipe starts with the first move: the row never sees
        // the finger move (as when a busy machine hands the press on just before the swipe).
        QTest::newRow(qPrintable(size + ": rested, then a back swipe at once"))
            << width << 250 << QPoint(200, 0) << 1 << true;
        QTest::newRow(qPrintable(size + ": rested, a short swipe at once, given back"))
            << width << 250 << QPoint(40, 0) << 1 << false;
    }
}

// Once the stack takes an edge drag as its back swipe, the row under the finger never sees it as
// a tap, nor stays highlighted, nor does a tap recogniser of the screen; whatever the swipe ends
// in, no row opens.
void TestNavigationController::edgeDragOverRowsOpensNoRow()
{
    QFETCH(int, width);
    QFETCH(int, restMs);
    QFETCH(QPoint, by);
    QFETCH(int, steps);
    QFETCH(bool, goesBack);
    ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    const auto sized = qScopeGuard([] { ScreenMetrics::reset(); });
    const Transitions::AnimationsFor switched(true);
    QStringList log;
    Window window;
    auto *root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    nav->loadViewIfNeeded();
    nav->navigationBar()->setTranslucent(false);
    window.setRootViewController(nav);
    window.show();
    QStringList opened;
    QPointer<RowsScreen> list = new RowsScreen(&opened);
    nav->pushViewController(list, false);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const int y : {154, 300, 480}) {
        if (nav->topViewController() != list) {
            nav->pushViewController(list = new RowsScreen(&opened), false);
            QTRY_VERIFY(!nav->isInTransition());
        }
        const QPoint from(5, y);
        Touch::press(&window, from);
        if (restMs > 0)
            QTest::qWait(restMs); // the finger's own rest
        QPoint at = from;
        for (int step = 1; step <= steps; ++step) {
            QTest::qWait(25);
            Touch::move(&window, at = from + by * step / steps);
        }
        if (!goesBack) {
            // A quick last move (12 points, stamped 8 ms on), then the finger holds still before
            // it lifts, so the swipe has no speed left.
            at += QPoint(12, 0);
            QTest::mouseMove(window.windowHandle(), at, 8);
            QTest::qWait(150);
        }
        Touch::release(&window, at);
        QTRY_VERIFY(!nav->isInTransition());
        // The list's held-back press would reach a row late, if at all: nothing opens meanwhile.
        QVERIFY(Waits::holdsFor(400, [&] { return opened.isEmpty() && !nav->isInTransition(); }));
        QCOMPARE(opened, QStringList());
        const QList<ViewController *> left =
            goesBack ? QList<ViewController *>{root} : QList<ViewController *>{root, list.data()};
        QCOMPARE(nav->viewControllers(), left);
        if (!goesBack) {
            QVERIFY(!list->anyRowHighlighted());
            QCOMPARE(list->view()->geometry(), nav->contentRect());
        }
    }
}

namespace {
// A shown window whose stack holds A with B pushed on it.
struct TwoScreens
{
    QStringList log;
    Window window;
    LoggingController *root = new LoggingController("A", &log);
    NavigationController *nav = new NavigationController(root);
    LoggingController *b = new LoggingController("B", &log);
    TwoScreens()
    {
        window.setRootViewController(nav);
        window.show();
        nav->pushViewController(b, false);
    }
};
} // namespace

// A push asked for while the finger swipes (a reply, a timer) goes to the stack as it was before
// the swipe, never into the middle of it; the rest of that touch moves nothing.
void TestNavigationController::pushDuringASwipeLandsOnTheStackAsItWas()
{
    const Transitions::AnimationsFor switched(true);
    TwoScreens s;
    auto [root, nav, b] = std::tuple(s.root, s.nav, s.b);
    QWidget *window = &s.window;
    const QPoint edge = Touch::windowPoint(b->view(), QPoint(5, 300));
    Touch::press(window, edge);
    Touch::move(window, edge + QPoint(40, 0));
    Touch::move(window, edge + QPoint(120, 0));
    QVERIFY(nav->isBackSwipeActive());

    auto *c = new LoggingController("C", &s.log);
    nav->pushViewController(c, true);
    QVERIFY(!nav->isBackSwipeActive());
    Touch::move(window, edge + QPoint(250, 0));
    Touch::release(window, edge + QPoint(300, 0));
    QTRY_VERIFY(!nav->isInTransition());
    QCOMPARE(nav->viewControllers(), (QList<ViewController *>{root, b, c}));
    QCOMPARE(c->view()->geometry(), nav->contentRect());
    QVERIFY(c->view()->isVisible());
    QVERIFY(!b->view()->isVisible());
    QVERIFY(!root->view()->isVisible());
    QCOMPARE(c->appearance(), ViewController::Appearance::Appeared);
    QCOMPARE(b->appearance(), ViewController::Appearance::Disappeared);
    QCOMPARE(root->appearance(), ViewController::Appearance::Disappeared);
    // The stack goes on as usual.
    QVERIFY(Touch::tap(nav->navigationBar()->backButton()));
    QTRY_COMPARE(nav->viewControllers(), (QList<ViewController *>{root, b}));
    QTRY_COMPARE(b->view()->geometry(), nav->contentRect());
}

void TestNavigationController::swipeFromAScreenThatAsksSpringsBackAndAsks_data()
{
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("by"); // how far the finger goes, slowly
    QTest::addColumn<bool>("goesBack");
    QTest::addColumn<int>("declined");
    QTest::newRow("asks, swiped far") << true << 300 << false << 1;
    QTest::newRow("asks, swiped short: given back, nothing asked") << true << 60 << false << 0;
    QTest::newRow("asks nothing, swiped far") << false << 300 << true << 0;
}

// Let go far enough to leave, a screen whose own way back asks first is back in its place before
// it is told, so its question comes over the screen as its back button shows it.
void TestNavigationController::swipeFromAScreenThatAsksSpringsBackAndAsks()
{
    QFETCH(bool, asks);
    QFETCH(int, by);
    QFETCH(bool, goesBack);
    QFETCH(int, declined);
    const Transitions::AnimationsFor switched(true);
    TwoScreens s;
    auto [root, nav, b] = std::tuple(s.root, s.nav, s.b);
    b->asksFirst = asks;
    Touch::drag(&s.window, Touch::windowPoint(b->view(), QPoint(5, 300)),
                Touch::windowPoint(b->view(), QPoint(5 + by, 300)), 12);
    QTRY_VERIFY(!nav->isInTransition());
    if (goesBack) {
        QCOMPARE(nav->viewControllers(), QList<ViewController *>{root});
        return;
    }
    QCOMPARE(nav->viewControllers(), (QList<ViewController *>{root, b}));
    QTRY_COMPARE(b->declinedAt.size(), declined);
    for (const QPoint &at : std::as_const(b->declinedAt))
        QCOMPARE(at, nav->contentRect().topLeft());
    QCOMPARE(b->appearance(), ViewController::Appearance::Appeared);
    QCOMPARE(root->appearance(), ViewController::Appearance::Disappeared);
    QVERIFY(!root->view()->isVisible());
}

void TestNavigationController::swipeSpeedIsTheFingersOwn_data()
{
    QTest::addColumn<int>("stampMs"); // between the finger's events, as they carry it
    QTest::addColumn<int>("lateMs");  // how long the main thread is held before each reaches it
    QTest::addColumn<int>("liftMs");  // from the last move to the lift, as the release carries it
    QTest::addColumn<bool>("goesBack");
    QTest::newRow("a quick finger, a busy main thread") << 8 << 120 << 8 << true;
    QTest::newRow("a slow finger, a quick main thread") << 150 << 0 << 150 << false;
    // A finger that rests has no speed, however quick it was before.
    QTest::newRow("a quick finger held still before it lifts") << 8 << 0 << 1000 << false;
}

// A short swipe leaves on its speed alone; the speed is what the finger did, read from the times
// its events carry, not from when the main thread got to them.
void TestNavigationController::swipeSpeedIsTheFingersOwn()
{
    QFETCH(int, stampMs);
    QFETCH(int, lateMs);
    QFETCH(int, liftMs);
    QFETCH(bool, goesBack);
    TwoScreens s;
    auto [root, nav, b] = std::tuple(s.root, s.nav, s.b);
    QWindow *handle = s.window.windowHandle();
    const QPoint edge = Touch::windowPoint(b->view(), QPoint(5, 300));
    QTest::mousePress(handle, Qt::LeftButton, {}, edge, stampMs);
    // A quarter of the width: not far enough to leave unless quick.
    for (int x = 20; x <= 100; x += 20) {
        QThread::msleep(ulong(lateMs));
        QTest::mouseMove(handle, edge + QPoint(x, 0), stampMs);
    }
    QThread::msleep(ulong(lateMs));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, edge + QPoint(100, 0), liftMs);
    QTRY_VERIFY(!nav->isInTransition());
    const QList<ViewController *> left =
        goesBack ? QList<ViewController *>{root} : QList<ViewController *>{root, b};
    QCOMPARE(nav->viewControllers(), left);
}

void TestNavigationController::contentLiesUnderOpaqueBarOnly()
{
    Window window;
    auto *root = new LoggingController("A", nullptr);
    QStringList log;
    root = new LoggingController("A", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    const qreal H = ScreenMetrics::H();
    QCOMPARE(root->view()->geometry(),
             QRect(0, 0, int(ScreenMetrics::W()), int(H))); // translucent by default
    nav->navigationBar()->setTranslucent(false);
    QCOMPARE(root->view()->geometry(), QRect(0, 64, int(ScreenMetrics::W()), int(H) - 64));
    nav->setNavigationBarHidden(true);
    QCOMPARE(root->view()->geometry().top(), 0);
    QVERIFY(!nav->navigationBar()->isVisible());
}

namespace {
// A screen without the bar: it hides the bar as it comes and shows it again as it goes.
class BarlessScreen : public ViewController
{
protected:
    void viewWillAppear(bool) override { navigationController()->setNavigationBarHidden(true); }
    void viewWillDisappear(bool) override { navigationController()->setNavigationBarHidden(false); }
};

} // namespace

void TestNavigationController::leavingScreenKeepsItsPlaceWhenTheBarChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("push from the barless screen") << "push";
    QTest::newRow("pop back to it") << "pop";
    QTest::newRow("swipe back to it") << "swipe";
}

// The bar comes or goes when the transition starts, which moves the content rect; the leaving
// screen slides away at the height it had, and the coming one ends in the new content rect.
void TestNavigationController::leavingScreenKeepsItsPlaceWhenTheBarChanges()
{
    QFETCH(QString, how);
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    Window window;
    auto *barless = new BarlessScreen;
    auto *nav = new NavigationController(barless);
    nav->loadViewIfNeeded();
    nav->navigationBar()->setTranslucent(false);
    window.setRootViewController(nav);
    window.show();
    QVERIFY(nav->isNavigationBarHidden());
    auto *barred = new ViewController;
    ViewController *leaving = barless;
    ViewController *coming = barred;
    if (how != "push") {
        nav->pushViewController(barred, false);
        leaving = barred;
        coming = barless;
    }
    const int leavingTop = leaving->view()->y();
    QCOMPARE(leavingTop, how == "push" ? 0 : 64);
    MoveLog moves(leaving->view());
    if (how == "push") {
        nav->pushViewController(barred, true);
    } else if (how == "pop") {
        QVERIFY(Touch::tap(nav->navigationBar()->backButton()));
    } else {
        const QPoint edge = Touch::windowPoint(barred->view(), QPoint(5, 300));
        Touch::press(&window, edge);
        for (int x = 30; x <= 300; x += 45)
            Touch::move(&window, edge + QPoint(x, 0));
        Touch::release(&window, edge + QPoint(300, 0));
    }
    QTRY_VERIFY(!nav->isInTransition());
    QCOMPARE(nav->topViewController(), coming);
    QVERIFY(!moves.places.isEmpty());
    for (const QPoint &at : std::as_const(moves.places))
        QCOMPARE(at.y(), leavingTop);
    QCOMPARE(coming->view()->geometry(), nav->contentRect());
}

void TestNavigationController::barShowsItemsAndBackButton()
{
    QStringList log;
    Window window;
    auto *root = new LoggingController("首页", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.show();
    NavigationBar *bar = nav->navigationBar();
    QVERIFY(!bar->backButton()->isVisible());

    auto *b = new LoggingController("详情", &log);
    nav->pushViewController(b, false);
    QVERIFY(bar->backButton()->isVisible());

    auto *left = new Button;
    left->resize(26, 26);
    auto *right = new Button;
    right->resize(50, 30);
    b->navigationItem()->setLeftBarButtonItems({BarButtonItem::fixedSpace(-5), BarButtonItem(left)});
    b->navigationItem()->setRightBarButtonItem(right);
    QVERIFY(!bar->backButton()->isVisible());
    QCOMPARE(left->parentWidget(), bar);
    QCOMPARE(left->geometry(), QRect(11, 20 + 9, 26, 26));
    QCOMPARE(right->geometry(), QRect(int(ScreenMetrics::W()) - 16 - 50, 20 + 7, 50, 30));

    // Popping hands the items back to the screen's item; the bar shows the root's.
    QPointer<Button> guard(left);
    b->setKeptAlive(true);
    nav->popViewController(false);
    QVERIFY(left->parentWidget() != bar);
    QVERIFY(!left->isVisible());
    delete b;
    QVERIFY(guard.isNull()); // the item owned its views
}

void TestNavigationController::titleSitsCentredUntilItemsPushItAside_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("leftWidth");  // 0 for no item
    QTest::addColumn<int>("rightWidth"); // 0 for no item
    QTest::newRow("no items") << QStringLiteral("详情") << 0 << 0;
    QTest::newRow("narrow items both sides") << QStringLiteral("详情") << 30 << 30;
    QTest::newRow("a wide right item pushes it left") << QStringLiteral("详情") << 0 << 240;
    QTest::newRow("a wide left item pushes it right") << QStringLiteral("详情") << 240 << 0;
    QTest::newRow("longer than the room") << QStringLiteral("一个很长很长很长很长很长的标题") << 100 << 100;
}

void TestNavigationController::titleSitsCentredUntilItemsPushItAside()
{
    QFETCH(QString, title);
    QFETCH(int, leftWidth);
    QFETCH(int, rightWidth);
    QStringList log;
    Window window;
    auto *root = new LoggingController("首页", &log);
    auto *nav = new NavigationController(root);
    window.setRootViewController(nav);
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBarTintColor(Qt::white);
    root->navigationItem()->setTitle(title);
    // Items that draw nothing, so only the title leaves ink.
    if (leftWidth > 0) {
        auto *left = new QWidget;
        left->resize(leftWidth, 30);
        root->navigationItem()->setLeftBarButtonItems({BarButtonItem(left)});
    }
    if (rightWidth > 0) {
        auto *right = new QWidget;
        right->resize(rightWidth, 30);
        root->navigationItem()->setRightBarButtonItem(right);
    }
    window.show();
    NavigationBar *bar = nav->navigationBar();

    const qreal W = bar->width();
    const qreal lo =
        NavigationBar::Style::margin + (leftWidth > 0 ? leftWidth + NavigationBar::Style::itemGap : 0);
    const qreal hi =
        W - NavigationBar::Style::margin - (rightWidth > 0 ? rightWidth + NavigationBar::Style::itemGap : 0);
    const qreal natural = TextMeasure::size(title, bar->titleTextAttributes().font, {1e7, 1e7}).width();
    const qreal w = std::min(natural, hi - lo);
    const qreal x = std::clamp((W - w) / 2, lo, std::max(lo, hi - w));

    const auto [inkLeft, inkRight] = inkColumns(bar);
    QVERIFY(inkLeft >= 0);
    // The ink lies in the title's frame, inside the room the items leave.
    QVERIFY2(
        inkLeft >= std::floor(x) - 1 && inkRight <= std::ceil(x + w) + 1,
        qPrintable(QStringLiteral("ink %1..%2, frame %3..%4").arg(inkLeft).arg(inkRight).arg(x).arg(x + w)));
    QVERIFY(inkLeft >= lo - 1 && inkRight <= hi + 1);
    if (natural <= hi - lo && (W - natural) / 2 >= lo && (W + natural) / 2 <= hi)
        QVERIFY(std::abs((inkLeft + inkRight) / 2.0 - W / 2) <= 2); // centred on the bar
}

void TestNavigationController::backGlyphTakesTheTint()
{
    QStringList log;
    Window window;
    auto *nav = new NavigationController(new LoggingController("首页", &log));
    window.setRootViewController(nav);
    window.show();
    NavigationBar *bar = nav->navigationBar();
    nav->pushViewController(new LoggingController("详情", &log), false);
    QVERIFY(bar->backButton()->isVisible());
    QVERIFY(pixelsOf(bar->backButton(), NavigationBar::Style::defaultTint) > 20);

    // Re-tinted while it shows: the glyph follows; and after a pop and a push, still.
    bar->setTintColor(QColor(0xe6, 0x00, 0x44));
    QVERIFY(pixelsOf(bar->backButton(), QColor(0xe6, 0x00, 0x44)) > 20);
    QCOMPARE(pixelsOf(bar->backButton(), NavigationBar::Style::defaultTint), 0);
    nav->popViewController(false);
    bar->setTintColor(QColor(0x2b, 0x71, 0xb8));
    nav->pushViewController(new LoggingController("详情", &log), false);
    QVERIFY(pixelsOf(bar->backButton(), QColor(0x2b, 0x71, 0xb8)) > 20);
    QCOMPARE(pixelsOf(bar->backButton(), QColor(0xe6, 0x00, 0x44)), 0);
}

void TestNavigationController::grabBars()
{
    Window window;
    NavigationController *nav = showSampleScreen(window);
    // A pushed screen as the screens build their bars: a back glyph, a bold title, a text action.
    auto *detail = new SampleScreen;
    nav->pushViewController(detail, false);
    auto *back = new Button;
    back->setTitle("<");
    back->setTitleFont(Fonts::icon(22));
    back->setTitleColor(QColor(105, 103, 103));
    back->resize(26, 26);
    auto *title = new Button;
    title->setTitle("发表主题");
    title->setTitleFont(Fonts::boldSystem(18));
    title->setTitleColor(QColor(51, 51, 51));
    title->resize(title->sizeHint().width(), 44);
    auto *submit = new Button;
    submit->setTitle("提交");
    submit->setTitleFont(Fonts::boldSystem(18));
    submit->setTitleColor(QColor(0xe6, 0x00, 0x44));
    submit->resize(50, 30);
    detail->navigationItem()->setLeftBarButtonItems({BarButtonItem::fixedSpace(-5), BarButtonItem(back)});
    detail->navigationItem()->setTitleView(title);
    detail->navigationItem()->setRightBarButtonItem(submit);
    Shots::save(&window, "ui", "navbar-pushed");
    Shots::save(nav->navigationBar(), "ui", "navbar");
    // The toolkit's own back button, and the stack half-way through a back-swipe.
    auto *plain = new SampleScreen;
    nav->pushViewController(plain, false);
    const QPoint edge = Touch::windowPoint(plain->view(), QPoint(5, 300));
    Touch::press(&window, edge);
    Touch::move(&window, edge + QPoint(55, 0));
    Touch::move(&window, edge + QPoint(185, 0));
    Shots::save(&window, "ui", "navbar-backswipe");
    Touch::release(&window, edge + QPoint(295, 0));
    QCOMPARE(nav->topViewController(), detail);
}

QTEST_MAIN(TestNavigationController)
#include "tst_navigationcontroller.moc"
