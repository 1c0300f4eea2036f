/*
 * Exercises the two ways StatusType builds the tab shell. The static createWindController returns
 * a QDTabBarController of five navigation stacks, each holding one screen that is not yet loaded,
 * and StatusType::tabs() describes the icons. Every call builds new screens. The instance method
 * rootViewController(identity) builds a MytabBarViewController of five portrait-only
 * myUINavigationController stacks for the student identity. For the two other identities tested it
 * builds an empty shell. Animations are turned off once for the whole case, and a single TestHome
 * field serves every test.
 */
#include "ShellTestKit.h"
#include "TestHome.h"

#include "circles/ArtCirclePageVC.h"
#include "core/shell/MytabBarViewController.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/shell/myUINavigationController.h"
#include "discover/FindPageVC.h"
#include "discover/HomePageVC.h"
#include "personal/MyPageVC.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "videos/VideoPageVC.h"

using namespace ShellTestKit;

class TestStatusType : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test, so every shell in this case is built and driven with animations
    // off.
    void initTestCase() { Animations::setEnabled(false); }
    void createWindControllerBuildsTheFiveTabsWithHomeSelected();
    void everyCallBuildsNewScreens();
    void olderTabSetForStudents();
    void olderTabSetForOtherIdentitiesHasNoChildren();

private:
    // As a member, this home lives as long as the test object, so all tests here share it rather
    // than making one each.
    TestHome m_home;
};

void TestStatusType::createWindControllerBuildsTheFiveTabsWithHomeSelected()
{
    // The returned raw pointer is taken over by unique_ptr, so the shell and its stacks are
    // deleted when the test ends.
    std::unique_ptr<QDTabBarController> shell(StatusType::createWindController());
    const QList<ViewController *> stacks = shell->viewControllers();
    QCOMPARE(stacks.size(), 5);
    QCOMPARE(shell->selectedIndex(), 0);
    // Titles are listed in tab order; the stack at index i must have titles[i] on its only screen.
    const QStringList titles = {"首页", "视频", "艺圈", "发现", "我的"};
    for (int i = 0; i < 5; ++i) {
        auto *nav = qobject_cast<NavigationController *>(stacks.at(i));
        QVERIFY(nav);
        QCOMPARE(nav->viewControllers().size(), 1);
        QCOMPARE(nav->viewControllers().first()->title(), titles.at(i));
        // Nothing is loaded before the shell is shown.
        QVERIFY(!nav->viewControllers().first()->isViewLoaded());
    }
    // Each stack's top screen must be the class for its position, from 0 through 4, in the same
    // order as the titles.
    QVERIFY(qobject_cast<HomePageVC *>(qobject_cast<NavigationController *>(stacks[0])->topViewController()));
    QVERIFY(
        qobject_cast<VideoPageVC *>(qobject_cast<NavigationController *>(stacks[1])->topViewController()));
    QVERIFY(qobject_cast<ArtCirclePageVC *>(
        qobject_cast<NavigationController *>(stacks[2])->topViewController()));
    QVERIFY(qobject_cast<FindPageVC *>(qobject_cast<NavigationController *>(stacks[3])->topViewController()));
    QVERIFY(qobject_cast<MyPageVC *>(qobject_cast<NavigationController *>(stacks[4])->topViewController()));

    const QList<ShellTab> tabs = StatusType::tabs();
    // Expected code pairs per tab, normal first and selected second; each number is compared only
    // as a one-character string.
    const QList<QPair<ushort, ushort>> glyphs = {
        {0xCF, 0xC1}, {0xCC, 0xCB}, {0xD3, 0xC8}, {0xD4, 0xCD}, {0xF8FF, 0xCE}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(tabs[i].glyph, QString(QChar(glyphs[i].first)));
        QCOMPARE(tabs[i].selectedGlyph, QString(QChar(glyphs[i].second)));
        // Picture names count from 1, so tab 0 expects icon1a.png and icon1b.png.
        QCOMPARE(tabs[i].picture, QStringLiteral("icon%1a.png").arg(i + 1));
        QCOMPARE(tabs[i].selectedPicture, QStringLiteral("icon%1b.png").arg(i + 1));
    }
}

void TestStatusType::everyCallBuildsNewScreens()
{
    std::unique_ptr<QDTabBarController> a(StatusType::createWindController());
    std::unique_ptr<QDTabBarController> b(StatusType::createWindController());
    // Stacks are compared by pointer; a match at any index would mean two shells share a screen.
    for (int i = 0; i < 5; ++i)
        QVERIFY(a->viewControllers().at(i) != b->viewControllers().at(i));
}

void TestStatusType::olderTabSetForStudents()
{
    StatusType builder;
    // The builder keeps the root it returned, and the next line checks that the argument-free
    // accessor gives the same pointer.
    std::unique_ptr<MytabBarViewController> root(builder.rootViewController(QStringLiteral("学生")));
    QCOMPARE(builder.rootViewController(), root.get());
    const QList<ViewController *> stacks = root->viewControllers();
    QCOMPARE(stacks.size(), 5);
    for (int i = 0; i < 5; ++i) {
        auto *nav = qobject_cast<myUINavigationController *>(stacks.at(i));
        QVERIFY(nav);
        ViewController *page = nav->topViewController();
        // Every page gets both a normal and a selected tab image from the builder.
        QVERIFY(!page->tabBarItem()->image().isNull());
        QVERIFY(!page->tabBarItem()->selectedImage().isNull());
        // Status bar style is handed to the stack's top page rather than decided by the stack.
        QCOMPARE(nav->childViewControllerForStatusBarStyle(), page);
        // Each stack is portrait only: autorotation is off, portrait is accepted and landscape is
        // refused.
        QVERIFY(!nav->shouldAutorotate());
        QVERIFY(nav->shouldAutorotateToInterfaceOrientation(Qt::PortraitOrientation));
        QVERIFY(!nav->shouldAutorotateToInterfaceOrientation(Qt::LandscapeOrientation));
        // The builder tints every stack's bar red, the me tab's one step darker (229, not 230).
        QCOMPARE(nav->navigationBar()->barTintColor(), i == 4
                                                           ? QColor::fromRgbF(229 / 255.0f, 0, 68 / 255.0f)
                                                           : QColor::fromRgbF(230 / 255.0f, 0, 68 / 255.0f));
    }
    // With nothing chosen yet, the first stack is the selected one.
    QCOMPARE(root->selectedViewController(), stacks.first());
}

void TestStatusType::olderTabSetForOtherIdentitiesHasNoChildren()
{
    StatusType builder;
    // Neither of these identities gets any child stacks from the builder.
    for (const QString &identity : {QStringLiteral("老师"), QStringLiteral("机构")}) {
        std::unique_ptr<MytabBarViewController> root(builder.rootViewController(identity));
        QVERIFY(root->viewControllers().isEmpty());
        // Even with its view loaded, an empty shell makes no tab bar entries.
        root->loadViewIfNeeded();
        QVERIFY(root->tabbarArr().isEmpty());
        // A swipe on an empty shell changes nothing.
        root->changeVc(QStringLiteral("left"));
        QCOMPARE(root->selectedViewController(), nullptr);
    }
}

QTEST_MAIN(TestStatusType)
#include "tst_statustype.moc"
