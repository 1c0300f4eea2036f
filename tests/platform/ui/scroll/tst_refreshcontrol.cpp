/*
 * Tests for the pull-to-refresh header and footer on a ScrollView. Each test builds a Fixture: a
 * shown, phone-sized view with both controls attached. It then drives the controls either by mouse
 * drags or by calling beginRefreshing and endRefreshing directly. The checks cover the control
 * state, the refreshingStarted and stateChanged signals, the content inset a refreshing control
 * adds, and the offset where the view comes to rest. The expected flow is: pulling past a control
 * makes it Pulling, release turns it Refreshing and adds its height to the inset, and
 * endRefreshing takes that height away again.
 */
#include "ScrollTestSupport.h"
#include "Waits.h"

#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/ui/scroll/ScrollStyle.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QSignalSpy>
#include <QTest>

using namespace ScrollTestSupport;

namespace {
// A shown, phone-sized scroll view with both controls attached.
struct Fixture
{
    ScrollView view;
    RefreshHeader *header;
    RefreshFooter *footer;
    // contentHeight defaults to 2000, taller than the 667-pixel view; the short-content tests pass
    // 200 or 300 so the content leaves a gap below it.
    explicit Fixture(qreal contentHeight = 2000)
    {
        view.resize(375, 667);
        view.setContentSize({375, contentHeight});
        // Lets a vertical pull reach the header even when the content is shorter than the view.
        view.setAlwaysBounceVertical(true);
        // Constructing each control with the view attaches it, as
        // attachingRegistersWithTheScrollView checks through refreshHeader() and refreshFooter().
        header = new RefreshHeader(&view);
        footer = new RefreshFooter(&view);
        view.show();
    }
};

// Takes the first argument of each recorded stateChanged emission as a State, in emission order,
// so a whole transition sequence can be compared with one QList.
QList<RefreshControl::State> statesOf(const QSignalSpy &spy)
{
    QList<RefreshControl::State> states;
    for (const auto &args : spy)
        states.append(args.first().value<RefreshControl::State>());
    return states;
}
} // namespace

class TestRefreshControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void attachingRegistersWithTheScrollView();
    void pullingDownPastTheHeaderRefreshes();
    void aShortPullDoesNotRefresh();
    void beginningFromCodeShowsTheHeaderOnce();
    void endingGivesTheSpaceBack();
    void pullingUpPastTheEndRefreshesTheFooter_data();
    void pullingUpPastTheEndRefreshesTheFooter();
    void hiddenFooterNeitherTriggersNorTakesSpace();
    void footerFollowsContentThatGrowsWhileRefreshing();
    void headerAndFooterAreIndependent();
    void textsFollowTheState();
    void grabRefreshingHeader();
};

void TestRefreshControl::attachingRegistersWithTheScrollView()
{
    Fixture f;
    QCOMPARE(f.view.refreshHeader(), f.header);
    QCOMPARE(f.view.refreshFooter(), f.footer);
    QCOMPARE(f.header->state(), RefreshControl::State::Idle);
    // Out of sight at rest: the header above the top edge, the footer below the content.
    QCOMPARE(f.header->geometry(),
             QRect(0, -int(ScrollStyle::headerHeight), 375, int(ScrollStyle::headerHeight)));
    // At offset 0 the footer starts where the 2000-pixel content ends.
    QCOMPARE(f.footer->geometry().top(), 2000);
}

void TestRefreshControl::pullingDownPastTheHeaderRefreshes()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy started(f.header, &RefreshControl::refreshingStarted);
    QSignalSpy states(f.header, &RefreshControl::stateChanged);

    // The drag leaves the button down, which is why the release at y 400 (100 + 300) comes
    // separately below; until then the header only reports Pulling.
    drag(&f.view, {180, 100}, {0, 300}, false);
    QCOMPARE(f.header->state(), RefreshControl::State::Pulling);
    QCOMPARE(started.count(), 0); // only the release starts it
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, {180, 400});
    QCOMPARE(started.count(), 1);
    QCOMPARE(f.header->state(), RefreshControl::State::Refreshing);
    QCOMPARE(statesOf(states), (QList{RefreshControl::State::Pulling, RefreshControl::State::Refreshing}));
    // Refreshing reserves the header's height as top inset, which is what lets the view rest at
    // -headerHeight instead of 0.
    QCOMPARE(f.view.contentInset().top(), ScrollStyle::headerHeight);
    QVERIFY(waitForRest(&f.view));
    // It settles with the header in view, and stays refreshing until ended.
    QCOMPARE(f.view.contentOffset(), QPointF(0, -ScrollStyle::headerHeight));
    QCOMPARE(f.header->geometry().top(), 0);
    // holdsFor's result is ignored here; the two checks after it repeat the condition so a failure
    // is reported by QVERIFY and QCOMPARE.
    Waits::holdsFor(100, [&] { return f.header->isRefreshing() && started.count() == 1; });
    QVERIFY(f.header->isRefreshing());
    QCOMPARE(started.count(), 1);
}

void TestRefreshControl::aShortPullDoesNotRefresh()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy started(f.header, &RefreshControl::refreshingStarted);
    // A 60-pixel pull stays short of the header's trigger distance, so the view springs back to
    // offset 0 with the header still Idle.
    drag(&f.view, {180, 100}, {0, 60});
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(started.count(), 0);
    QCOMPARE(f.header->state(), RefreshControl::State::Idle);
    QCOMPARE(f.view.contentOffset(), QPointF(0, 0));
}

void TestRefreshControl::beginningFromCodeShowsTheHeaderOnce()
{
    Fixture f;
    // The view starts 800 pixels down, so beginRefreshing has to bring the view back to the top to
    // show the header.
    f.view.setContentOffset({0, 800});
    QSignalSpy started(f.header, &RefreshControl::refreshingStarted);
    f.header->beginRefreshing();
    QCOMPARE(started.count(), 1);
    QVERIFY(f.header->isRefreshing());
    f.header->beginRefreshing(); // already refreshing: no second call
    QCOMPARE(started.count(), 1);
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(f.view.contentOffset(), QPointF(0, -ScrollStyle::headerHeight));
}

void TestRefreshControl::endingGivesTheSpaceBack()
{
    Fixture f;
    // The header adds its height on top of an inset the owner set: with 10, refreshing gives 10 +
    // headerHeight and an offset of -10 - headerHeight.
    f.view.setContentInset(QMarginsF(0, 10, 0, 0)); // an inset of the owner's stays
    f.header->beginRefreshing();
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(f.view.contentInset().top(), 10 + ScrollStyle::headerHeight);
    QCOMPARE(f.view.contentOffset().y(), -10 - ScrollStyle::headerHeight);

    QSignalSpy states(f.header, &RefreshControl::stateChanged);
    f.header->endRefreshing();
    QCOMPARE(f.header->state(), RefreshControl::State::Idle);
    // The inset drops back at once, while the offset only reaches -10 after the view settles.
    QCOMPARE(f.view.contentInset().top(), 10.0);
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(f.view.contentOffset().y(), -10.0);

    f.header->endRefreshing(); // not refreshing: nothing happens
    // Only the Refreshing-to-Idle change was recorded; the second endRefreshing emitted nothing.
    QCOMPARE(states.count(), 1);
    QCOMPARE(f.view.contentInset().top(), 10.0);
}

void TestRefreshControl::pullingUpPastTheEndRefreshesTheFooter_data()
{
    QTest::addColumn<qreal>("contentHeight");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<qreal>("restingOffset");
    // Long content: pulled at its end, the footer settles right after the last row.
    QTest::newRow("long") << 2000.0 << QPoint(180, 600) << 2000 + ScrollStyle::footerHeight - 667;
    // Short content: the footer sits at the bottom of the view and the content moves up by it.
    QTest::newRow("short") << 200.0 << QPoint(180, 600) << ScrollStyle::footerHeight;
}

void TestRefreshControl::pullingUpPastTheEndRefreshesTheFooter()
{
    QFETCH(qreal, contentHeight);
    QFETCH(QPoint, start);
    // For 2000-pixel content the footer inset extends the maximum offset to 2000 + footerHeight -
    // 667. For 200-pixel content the maximum offset is 0, so the view rests at footerHeight: the
    // content moves up by exactly the footer's height.
    QFETCH(qreal, restingOffset);
    Fixture f(contentHeight);
    f.view.setContentOffset(f.view.maximumContentOffset());
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy started(f.footer, &RefreshControl::refreshingStarted);
    drag(&f.view, start, {0, -300});
    QCOMPARE(started.count(), 1);
    QVERIFY(f.footer->isRefreshing());
    QVERIFY(!f.header->isRefreshing());
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(f.view.contentOffset().y(), restingOffset);
    // QRect::bottom() is top + height - 1, hence the + 1 when comparing with the view height of
    // 667.
    QCOMPARE(f.footer->geometry().bottom() + 1, 667); // fully in view at the bottom edge

    f.footer->endRefreshing();
    // Ending removes the bottom inset immediately; the offset then settles back to the plain
    // maximum offset.
    QCOMPARE(f.view.contentInset().bottom(), 0.0);
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(f.view.contentOffset(), f.view.maximumContentOffset());
}

void TestRefreshControl::hiddenFooterNeitherTriggersNorTakesSpace()
{
    Fixture f;
    f.view.setContentOffset(f.view.maximumContentOffset());
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Hidden before the pull, so dragging past the end neither starts a refresh nor adds any
    // bottom inset.
    f.footer->hide();
    QSignalSpy started(f.footer, &RefreshControl::refreshingStarted);
    drag(&f.view, {180, 600}, {0, -300});
    QVERIFY(waitForRest(&f.view));
    QCOMPARE(started.count(), 0);
    QCOMPARE(f.view.contentInset().bottom(), 0.0);

    f.footer->show();
    f.footer->beginRefreshing();
    QCOMPARE(f.view.contentInset().bottom(), ScrollStyle::footerHeight);
    f.footer->hide(); // hidden while refreshing: its space goes, the state stays for the owner to end
    QCOMPARE(f.view.contentInset().bottom(), 0.0);
    QVERIFY(f.footer->isRefreshing());
    f.footer->endRefreshing();
    QCOMPARE(f.view.contentInset().bottom(), 0.0);
}

void TestRefreshControl::footerFollowsContentThatGrowsWhileRefreshing()
{
    Fixture f(300);
    f.footer->beginRefreshing();
    // Short content: the footer holds the gap down to the bottom of the view plus itself.
    QCOMPARE(f.view.contentInset().bottom(), 667 - 300 + ScrollStyle::footerHeight);
    f.view.setContentSize({375, 1500}); // the next page arrived
    // With 300-pixel content the inset was 667 - 300 + footerHeight, that is 367 + footerHeight.
    // Once the content reaches 1500 there is no gap left, so only footerHeight remains.
    QCOMPARE(f.view.contentInset().bottom(), ScrollStyle::footerHeight);
    // The footer keeps sitting just below the content: its top in view coordinates is the content
    // height minus the current vertical offset.
    QCOMPARE(f.footer->geometry().top(), 1500 - int(f.view.contentOffset().y()));
}

void TestRefreshControl::headerAndFooterAreIndependent()
{
    Fixture f;
    f.footer->beginRefreshing();
    f.header->beginRefreshing();
    QVERIFY(f.header->isRefreshing() && f.footer->isRefreshing());
    // Each control owns its own edge of the inset, so both can hold space at once and ending one
    // leaves the other's in place.
    QCOMPARE(f.view.contentInset(), QMarginsF(0, ScrollStyle::headerHeight, 0, ScrollStyle::footerHeight));
    f.header->endRefreshing();
    QVERIFY(f.footer->isRefreshing());
    QCOMPARE(f.view.contentInset(), QMarginsF(0, 0, 0, ScrollStyle::footerHeight));
}

void TestRefreshControl::textsFollowTheState()
{
    Fixture f;
    f.header->setPullText(QStringLiteral("pull"));
    f.header->setReleaseText(QStringLiteral("release"));
    f.header->setRefreshingText(QStringLiteral("loading"));
    QCOMPARE(f.header->currentText(), QStringLiteral("pull"));
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    drag(&f.view, {180, 100}, {0, 300}, false);
    QCOMPARE(f.header->currentText(), QStringLiteral("release"));
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, {180, 400});
    // Each state change updates currentText: "pull" while Idle, "release" once past the trigger,
    // and "loading" while Refreshing.
    QCOMPARE(f.header->currentText(), QStringLiteral("loading"));
    f.header->endRefreshing();
    QCOMPARE(f.header->currentText(), QStringLiteral("pull"));
    // The controls' own prompts.
    QCOMPARE(RefreshHeader(&f.view).pullText(), QStringLiteral("下拉可以刷新"));
    QCOMPARE(RefreshFooter(&f.view).releaseText(), QStringLiteral("松开立即加载更多"));
}

void TestRefreshControl::grabRefreshingHeader()
{
    Fixture f;
    auto *content = f.view.contentView();
    // The content view paints its own background, so the screenshots show the content area filled.
    content->setAutoFillBackground(true);
    f.header->beginRefreshing();
    QVERIFY(waitForRest(&f.view));
    shoot(&f.view, QStringLiteral("refresh_header"));
    f.header->endRefreshing();
    QVERIFY(waitForRest(&f.view));
    // The view is moved to its maximum offset first, so beginning the footer refresh settles with
    // the footer in view at the bottom edge.
    f.view.setContentOffset(f.view.maximumContentOffset());
    f.footer->beginRefreshing();
    QVERIFY(waitForRest(&f.view));
    shoot(&f.view, QStringLiteral("refresh_footer"));
}

// QTEST_MAIN provides main() and runs each private slot as a test function; each _data slot
// supplies the rows for the slot of the same name.
QTEST_MAIN(TestRefreshControl)
#include "tst_refreshcontrol.moc"
