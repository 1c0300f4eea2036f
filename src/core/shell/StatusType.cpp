/*
 * Builds the five-tab root in two forms from one tab list. tabs() describes each tab and the maker
 * of its root screen. createWindController turns the list into the everyday glyph-bar shell of
 * plain navigation stacks. The older picture shell instead wraps each root in a
 * myUINavigationController, with tab pictures and a bar tint. Every root is made anew from the
 * ShellScreens makers at build time.
 */
#include "StatusType.h"

#include "MytabBarViewController.h"
#include "QDTabBarController.h"
#include "ShellScreens.h"
#include "myUINavigationController.h"
#include "kit/ui/Palette.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"

namespace {
// Tab pictures are drawn at most 27 points high; rendered at three times that they stay sharp.
constexpr qreal kPictureScale = 3;
// Index of the me tab in tabs(), whose stack gets its own bar tint.
constexpr qsizetype kMeTab = 4;

QPixmap tabPicture(const QString &name)
{
    return ImageNamed::pixmap(name, {}, kPictureScale);
}
} // namespace

StatusType::StatusType(QObject *parent) : QObject(parent) {}

QList<ShellTab> StatusType::tabs()
{
    // A new list on every call. Each root maker reads ShellScreens::shared() only when it is
    // called, so makers set after this list is built still apply. Each glyph is a single
    // character.
    return {
        {QStringLiteral("首页"), QString(QChar(0x00CF)), QString(QChar(0x00C1)), QStringLiteral("icon1a.png"),
         QStringLiteral("icon1b.png"), [] { return ShellScreens::makeTabRoot(ShellScreens::shared().home); }},
        {QStringLiteral("视频"), QString(QChar(0x00CC)), QString(QChar(0x00CB)), QStringLiteral("icon2a.png"),
         QStringLiteral("icon2b.png"),
         [] { return ShellScreens::makeTabRoot(ShellScreens::shared().videos); }},
        {QStringLiteral("艺圈"), QString(QChar(0x00D3)), QString(QChar(0x00C8)), QStringLiteral("icon3a.png"),
         QStringLiteral("icon3b.png"),
         [] { return ShellScreens::makeTabRoot(ShellScreens::shared().circles); }},
        {QStringLiteral("发现"), QString(QChar(0x00D4)), QString(QChar(0x00CD)), QStringLiteral("icon4a.png"),
         QStringLiteral("icon4b.png"),
         [] { return ShellScreens::makeTabRoot(ShellScreens::shared().discover); }},
        {QStringLiteral("我的"), QString(QChar(0xF8FF)), QString(QChar(0x00CE)), QStringLiteral("icon5a.png"),
         QStringLiteral("icon5b.png"), [] { return ShellScreens::makeTabRoot(ShellScreens::shared().me); }},
    };
}

QDTabBarController *StatusType::createWindController()
{
    // Three parallel lists in tab order. The shell reads them by button index, so their order must
    // match the stacks made below.
    QStringList titles, images, selectImages;
    const QList<ShellTab> all = tabs();
    for (const ShellTab &tab : all) {
        titles << tab.title;
        images << tab.glyph;
        selectImages << tab.selectedGlyph;
    }
    auto *shell = new QDTabBarController(titles, images, selectImages);
    // Each stack's bar is white: its root (a PublicController) tints it when its view loads.
    QList<ViewController *> stacks;
    for (const ShellTab &tab : all)
        stacks << new NavigationController(tab.makeRoot());
    shell->setViewControllers(stacks);
    shell->setSelectedIndex(0);
    return shell;
}

MytabBarViewController *StatusType::rootViewController(const QString &identity)
{
    return _configuredRootViewController(identity);
}

MytabBarViewController *StatusType::_configuredRootViewController(const QString &identity)
{
    // Only the student identity has a tab set; any other gets a shell without children.
    const QList<ViewController *> children = identity == QStringLiteral("学生")
                                                 ? _configuredChildViewControllersStudent()
                                                 : QList<ViewController *>{};
    auto *root = new MytabBarViewController(children);
    // Kept in a QPointer, so the getter reads null once that shell is destroyed; each call
    // replaces the one kept before.
    m_rootViewController = root;
    return root;
}

QList<ViewController *> StatusType::_configuredChildViewControllersStudent() const
{
    QList<ViewController *> stacks;
    const QList<ShellTab> all = tabs();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const ShellTab &tab = all.at(i);
        ViewController *page = tab.makeRoot();
        page->setTitle(tab.title);
        // The root carries its tab's title and both pictures through its tab bar item before it is
        // wrapped in its stack.
        page->tabBarItem()->setImage(tabPicture(tab.picture));
        page->tabBarItem()->setSelectedImage(tabPicture(tab.selectedPicture));
        auto *stack = new myUINavigationController(page);
        // Only index 4, the me tab, gets the older red; the other four use the theme red.
        stack->navigationBar()->setBarTintColor(i == kMeTab ? Palette::olderMeTabRed
                                                            : Palette::themeRed);
        stacks << stack;
    }
    return stacks;
}
