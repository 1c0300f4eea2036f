// The favourites page: its bar, its eight titled tabs, which of them ask for their list when, and
// how it is opened and left.
#include "../../core/ShellTestKit.h"
#include "FavouritesTestKit.h"

#include "personal/MyPageVC.h"
#include "personal/PersonalPages.h"
#include "personal/VKMyCellHeadView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"

#include "Shots.h"
#include "Transitions.h"

using namespace FavouritesTest;

namespace {
// The list Actions of the tabs, in order; the theme tabs share "2010".
const QStringList kTabActions{"1212", "1216", "2010", "2010", "2010", "1220", "1228", "1224"};
} // namespace

class TestMyFavoritesVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void buildsEightTitledTabs_data();
    void buildsEightTitledTabs();
    void onlyTheFirstTwoTabsAskAtOnce();
    void aTabAsksWhenFirstShown_data();
    void aTabAsksWhenFirstShown();
    void theMakerOpensItAndBackLeaves();
    void theMeTabsCounterOpensIt();
    void aQuickDragGoesToTheNeighbouringTab_data();
    void aQuickDragGoesToTheNeighbouringTab();
    void grabs_data();
    void grabs();
};

void TestMyFavoritesVC::buildsEightTitledTabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyFavoritesVC::buildsEightTitledTabs()
{
    QFETCH(int, width);
    // The window is 568 points tall at width 320 and 667 at width 375.
    Stage stage(kUser, width);
    MyFavoritesVC *screen = stage.open();
    QCOMPARE(screen->navTitleViewButton()->title(), QStringLiteral("收藏"));
    QStringList names;
    QStringList keys;
    // tabRecords is read statically. Name gives the tab titles, and key is what each tab later
    // reports through bottomDict.
    for (const QVariantMap &record : MyFavoritesVC::tabRecords()) {
        names << record.value(QStringLiteral("Name")).toString();
        keys << record.value(QStringLiteral("key")).toString();
    }
    QCOMPARE(names,
             (QStringList{"娱乐视频", "教学视频", "主题", "问答", "大众评分", "新闻", "院校", "图文教程"}));
    // The two video tabs use word keys, and the other six use "1" to "6".
    QCOMPARE(keys, (QStringList{"video", "instructional", "1", "2", "3", "4", "5", "6"}));
    QDTabbarNounView *tabbar = screen->tabbarView();
    const int height = width == 320 ? 568 : 667;
    // The tab bar fills the window below the 64-point navigation bar: at width 375 it is 667 - 64
    // = 603 high.
    QCOMPARE(tabbar->geometry(), QRect(0, 0, width, height - 64));
    QCOMPARE(tabbar->topView()->height(), 40);
    QCOMPARE(tabbar->topView()->item(0)->text(), QStringLiteral("娱乐视频"));
    QCOMPARE(tabbar->titleColorSelected(), Palette::accentRed);
    QCOMPARE(tabbar->menuBGColor(), Palette::pageGrey);
    // Every tab knows its record and the screen it opens pages on.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(stage.showTab(i));
        QCOMPARE(stage.tab(i)->bottomDict().value(QStringLiteral("key")).toString(), keys.at(i));
        QCOMPARE(stage.tab(i)->superController(), screen);
        QCOMPARE(stage.tab(i)->geometry().size(), QSize(width, height - 64 - 40));
    }
}

void TestMyFavoritesVC::onlyTheFirstTwoTabsAskAtOnce()
{
    Stage stage;
    stage.open();
    // Only the two video lists are asked for at open, and holdsFor then checks for 400 ms that no
    // third request follows. The two actions are sorted because their order is not fixed.
    QTRY_COMPARE(stage.envelopes().size(), 2);
    QVERIFY(Waits::holdsFor(400, [&] { return stage.envelopes().size() == 2; }));
    QStringList asked = stage.envelopes();
    asked.sort();
    QCOMPARE(asked, (QStringList{"1212", "1216"}));
}

void TestMyFavoritesVC::aTabAsksWhenFirstShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("新闻") << 5;
    QTest::newRow("图文教程") << 7;
}

void TestMyFavoritesVC::aTabAsksWhenFirstShown()
{
    QFETCH(int, tab);
    Stage stage;
    stage.open();
    // kTabActions is indexed by tab: tab 5 maps to 1220 and tab 7 to 1224.
    const QString action = kTabActions.at(tab);
    QTRY_COMPARE(stage.envelopes().size(), 2);
    // Once the two video requests are out, this tab has still sent nothing.
    QVERIFY(stage.sent(action).isEmpty());
    QVERIFY(stage.showTab(tab));
    QTRY_COMPARE(stage.sent(action).size(), 1);
    // Shown again later, it keeps its list.
    QVERIFY(stage.showTab(0));
    QVERIFY(stage.showTab(tab));
    QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(action).size() == 1; }));
}

void TestMyFavoritesVC::theMakerOpensItAndBackLeaves()
{
    Stage stage;
    // The page is reached through the maker that PersonalPages shares; it must be set, and what it
    // makes must cast to MyFavoritesVC.
    const auto &make = PersonalPages::shared().favourites;
    QVERIFY(make);
    auto *screen = qobject_cast<MyFavoritesVC *>(make());
    QVERIFY(screen);
    // Pushed without animation, the page asks for the first video list once.
    stage.nav->pushViewController(screen, false);
    QTRY_COMPARE(stage.sent(QStringLiteral("1212")).size(), 1);
    // The left bar button pops the page, leaving stage.host on top.
    QVERIFY(Touch::tap(screen->leftBarButton()));
    QTRY_COMPARE(stage.nav->topViewController(), stage.host);
}

// As a user reaches it: the me tab's "收藏" counter.
void TestMyFavoritesVC::theMeTabsCounterOpensIt()
{
    // This test builds its own ServerFixture with the sample and media folders instead of a Stage,
    // because the page is reached through the signed-in shell.
    ServerFixture fixture;
    fixture.server().setSamplesFolder(ServerFixture::samplesFolder());
    fixture.server().setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
    ShellTestKit::signIn(kUser);
    // Shell tab 4 is the me tab, and counterButton(2) on its head view is the 收藏 counter.
    ShellTestKit::TabShell tabs = ShellTestKit::showTab(4);
    auto *me = tabs.root<MyPageVC>();
    QVERIFY(me && me->headView());
    QVERIFY(Touch::tap(me->headView()->counterButton(2)));
    QTRY_VERIFY(qobject_cast<MyFavoritesVC *>(tabs.nav->topViewController()));
    // Both video lists are asked for once, and the 1216 request names the signed-in user.
    QTRY_COMPARE(fixture.server().requestsFor(QStringLiteral("1212")).size(), 1);
    QTRY_COMPARE(fixture.server().requestsFor(QStringLiteral("1216")).size(), 1);
    QCOMPARE(fixture.server()
                 .requestsFor(QStringLiteral("1216"))
                 .first()
                 .param()
                 .value(QStringLiteral("UserID"))
                 .toString(),
             kUser);
    // A picture is saved only when Shots is enabled; the checks above run either way.
    if (Shots::enabled()) {
        Shots::save(tabs.window.get(), "favourites", QStringLiteral("from_me_tab_375"));
    }
}

void TestMyFavoritesVC::aQuickDragGoesToTheNeighbouringTab_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

// However quick, a drag across the tabs goes one tab along: from 主题 to 教学视频, not on to
// 娱乐视频. The title bar follows.
void TestMyFavoritesVC::aQuickDragGoesToTheNeighbouringTab()
{
    QFETCH(int, width);
    // Animations are turned on while `animated` lives, overriding initTestCase, because the
    // fling's deceleration and paging are what this test exercises.
    const Transitions::AnimationsFor animated(true);
    Stage stage(kUser, width);
    MyFavoritesVC *screen = stage.open();
    QVERIFY(QTest::qWaitForWindowExposed(stage.window.get()));
    QVERIFY(stage.showTab(2));
    // The pager's content offset is the tab index times its width, so tab 2 rests at 2 × width.
    BottomScrollerSuperView *pager = screen->tabbarView()->bottomScrollerView();
    // The pager is at rest when it is neither dragging, decelerating nor animating its offset.
    const auto resting = [pager] {
        return !pager->isDragging() && !pager->isDecelerating() && !pager->isAnimatingOffset();
    };
    QTRY_VERIFY(resting());
    QCOMPARE(pager->contentOffset().x(), 2.0 * pager->width());

    const QPoint from = Touch::windowPoint(pager, QPoint(100, pager->height() / 2));
    // The drag moves 200 points right in 12 steps 25 ms apart and is released while still moving,
    // so it would fling.
    Touch::drag(stage.window.get(), from, from + QPoint(200, 0), 12, 25, true); // 300 ms, let go moving
    QTRY_VERIFY(resting());
    // It stops one page back, at offset 1 × width, which is tab 1.
    QCOMPARE(pager->contentOffset().x(), 1.0 * pager->width());
    QDTopMenuItem *title = screen->tabbarView()->topView()->selItem();
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("教学视频"));
}

void TestMyFavoritesVC::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyFavoritesVC::grabs()
{
    if (!Shots::enabled())
        QSKIP("pictures only");
    QFETCH(int, width);
    Stage stage(kUser, width);
    stage.open();
    // The picture waits for both video lists to be asked for.
    QTRY_COMPARE(stage.envelopes().size(), 2);
    Shots::save(stage.window.get(), "favourites", QStringLiteral("page_%1").arg(width));
}

QTEST_MAIN(TestMyFavoritesVC)
#include "tst_myfavoritesvc.moc"
