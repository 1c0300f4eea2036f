#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"
#include "TestHome.h"

#include "discover/FindPageVC.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"

using namespace ShellTestKit;
using namespace DrawerFixture;

class TestFindPageVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { m_scope = std::make_unique<Scope>(); }
    void cleanup() { m_scope.reset(); }

    void fourSegmentsUnderTheDrawerButton_data();
    void fourSegmentsUnderTheDrawerButton();
    void levelRightsOpenOnTheApplicationServer();
    void noSwipeReachesIt();

private:
    std::unique_ptr<Scope> m_scope;
};

void TestFindPageVC::fourSegmentsUnderTheDrawerButton_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("375") << ScreenMetrics::defaultSize << 14;
    QTest::newRow("320") << ScreenMetrics::narrowSize << 12;
}

void TestFindPageVC::fourSegmentsUnderTheDrawerButton()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, fontSize);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(3);
    auto *find = tabs.root<FindPageVC>();
    QCOMPARE(find->title(), QStringLiteral("发现"));
    SegmentedControl *segments = find->segmentedControl();
    QCOMPARE(find->navigationItem()->titleView(), segments);
    QCOMPARE(segments->width(), int(screen.width()) - 160);
    QCOMPARE(segments->numberOfSegments(), 4);
    QCOMPARE(segments->titleForSegment(3), QStringLiteral("图文教程"));
    QCOMPARE(segments->titleTextAttributes(SegmentedControl::State::Normal).font.pixelSize(), fontSize);
    QCOMPARE(find->leftBarButton()->title(), QStringLiteral("N"));
    tap(find->leftBarButton());
    QCOMPARE(log().opened, 1);
    shot(tabs.window.get(), QStringLiteral("tab_discover_%1").arg(int(screen.width())));
}

void TestFindPageVC::levelRightsOpenOnTheApplicationServer()
{
    AppConfig::instance().setWebBase(QStringLiteral("http://web.example"));
    signIn();
    m_scope->setLevel(4);
    TabShell tabs = showTab(3);
    auto *find = tabs.root<FindPageVC>();
    open(find);
    QTRY_COMPARE(drawerOf(find)->Level(), QStringLiteral("4"));
    TouchChecks::tap(rowCell(find, 3));
    auto *page = dynamic_cast<Destination *>(tabs.nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->detail, m_scope->server().serverUrl() +
                               QStringLiteral("/mobileweb/jurisdiction/jurisdiction.html?userLv=4"));
}

void TestFindPageVC::noSwipeReachesIt()
{
    TabShell tabs = showTab(3);
    NotificationRecorder swipes(QStringLiteral("changeVC"));
    drag(tabs.root<FindPageVC>()->view(), QPoint(20, 400), QPoint(250, 400));
    QVERIFY(swipes.posts.isEmpty());
    QCOMPARE(log().opened, 0);
}

QTEST_MAIN(TestFindPageVC)
#include "tst_findpagevc.moc"
