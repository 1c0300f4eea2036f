#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "TestHome.h"

#include "platform/ui/Animations.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "videos/VideoPageVC.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

class TestVideoPageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_scope = std::make_unique<Scope>(); }
    void cleanup() { m_scope.reset(); }

    void twoSegmentsAndTheDrawerButton_data();
    void twoSegmentsAndTheDrawerButton();
    void noSwipeOpensTheDrawer();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestVideoPageVC::twoSegmentsAndTheDrawerButton_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestVideoPageVC::twoSegmentsAndTheDrawerButton()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(1);
    auto *videos = tabs.root<VideoPageVC>();
    QCOMPARE(videos->title(), QStringLiteral("视频"));
    SegmentedControl *segments = videos->segmentedControl();
    QCOMPARE(videos->navigationItem()->titleView(), segments);
    QCOMPARE(segments->width(), int(screen.width()) - 150);
    QCOMPARE(segments->titleForSegment(0), QStringLiteral("娱乐视频"));
    QCOMPARE(segments->titleForSegment(1), QStringLiteral("教学视频"));
    QCOMPARE(videos->leftBarButton()->title(), QStringLiteral("N"));
    QVERIFY(!videos->dotLabel());
    QVERIFY(videos->nocontTipsView()->isVisible());
    tap(videos->leftBarButton());
    QCOMPARE(log().opened, 1);
    // The open drawer covers the bar; a tap on the uncovered third closes it.
    QTRY_VERIFY(isOpen(videos));
    Touch::tapAt(tabs.window.get(), QPoint(int(screen.width()) - 20, int(screen.height()) / 2));
    QTRY_VERIFY(!isOpen(videos));
    // The teaching page is one tap away; both pages are empty until the videos are built.
    tap(segments, segments->segmentRect(1).center().toPoint());
    QCOMPARE(segments->selectedSegmentIndex(), 1);
    shot(tabs.window.get(), QStringLiteral("tab_videos_%1").arg(int(screen.width())));
}

void TestVideoPageVC::noSwipeOpensTheDrawer()
{
    TabShell tabs = showTab(1);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<VideoPageVC>()->view(), QPoint(20, 400), QPoint(250, 400));
    QVERIFY(swipes.posts.isEmpty());
    QCOMPARE(log().opened, 0);
}

QTEST_MAIN(TestVideoPageVC)
#include "tst_videopagevc.moc"
