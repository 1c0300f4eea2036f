#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "TestHome.h"

#include "circles/ArtCirclePageVC.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

class TestArtCirclePageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_scope = std::make_unique<Scope>(); }
    void cleanup() { m_scope.reset(); }

    void threeSegmentsAndTheDrawerButton_data();
    void threeSegmentsAndTheDrawerButton();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data();
    void swipesMoveTheTabAndOpenTheDrawerFromTheEdge();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestArtCirclePageVC::threeSegmentsAndTheDrawerButton_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestArtCirclePageVC::threeSegmentsAndTheDrawerButton()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(2);
    auto *circles = tabs.root<ArtCirclePageVC>();
    QCOMPARE(circles->title(), QStringLiteral("艺圈"));
    SegmentedControl *segments = circles->segmentedControl();
    QCOMPARE(circles->navigationItem()->titleView(), segments);
    QCOMPARE(segments->width(), int(screen.width()) - 150);
    QCOMPARE(segments->numberOfSegments(), 3);
    QCOMPARE(segments->titleForSegment(2), QStringLiteral("大众评分"));
    tap(circles->leftBarButton());
    QCOMPARE(log().opened, 1);
    shot(tabs.window.get(), QStringLiteral("tab_circles_%1").arg(int(screen.width())));
}

void TestArtCirclePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<int>("opened");
    QTest::newRow("leftwards from the edge") << QPoint(60, 400) << QPoint(5, 400) << "left" << 0;
    QTest::newRow("rightwards from the edge") << QPoint(66, 400) << QPoint(250, 400) << "right" << 1;
    QTest::newRow("rightwards past the edge") << QPoint(80, 400) << QPoint(300, 400) << "right" << 0;
}

void TestArtCirclePageVC::swipesMoveTheTabAndOpenTheDrawerFromTheEdge()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, posted);
    QFETCH(int, opened);
    TabShell tabs = showTab(2);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<ArtCirclePageVC>()->view(), from, to);
    QCOMPARE(swipes.posts.size(), 1);
    QCOMPARE(swipes.posts.first().object.toString(), posted);
    QCOMPARE(log().opened, opened);
}

QTEST_MAIN(TestArtCirclePageVC)
#include "tst_artcirclepagevc.moc"
