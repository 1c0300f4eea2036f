/*
 * Supplies the makers behind the drawer, home-entry and discover screens. Each maker builds a
 * LaterScreen titled for its destination, with what it was opened with as detail. The
 * integral-mall maker is the exception and builds its real web page. Both install functions fill a
 * registry slot only while it is empty. A maker registered earlier therefore keeps its place, and
 * a second install changes nothing.
 */
#include "LaterScreens.h"

#include "LaterScreen.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/web/IntegralMallWebViewController.h"

ViewController *LaterScreens::messages()
{
    return new LaterScreen(QStringLiteral("动态消息"), QString());
}

ViewController *LaterScreens::userRights(const QUrl &url)
{
    return new LaterScreen(QStringLiteral("用户权限"), url.toString());
}

ViewController *LaterScreens::invitation()
{
    return new LaterScreen(QStringLiteral("用户邀请"), QString());
}

ViewController *LaterScreens::settings()
{
    return new LaterScreen(QStringLiteral("软件设置"), QString());
}

PublicController *LaterScreens::personalHome(const QString &userId, const QString &userName)
{
    // An empty userName falls back to the generic title. The detail reads, for example, "UserID:
    // 42".
    return new LaterScreen(userName.isEmpty() ? QStringLiteral("个人主页") : userName,
                           QStringLiteral("UserID: %1").arg(userId));
}

void LaterScreens::installIntoDrawerScreens()
{
    DrawerScreens &screens = DrawerScreens::shared();
    // The same fill-only-if-empty rule as the fillLater helper below, written out for each slot.
    if (!screens.messages)
        screens.messages = &LaterScreens::messages;
    if (!screens.integralMall)
        screens.integralMall = [](int qdNavType, const QString &webUrl) -> ViewController * {
            auto *page = new IntegralMallWebViewController;
            page->setQdNavType(qdNavType);
            page->setWebUrl(webUrl);
            return page;
        };
    if (!screens.userRights)
        screens.userRights = &LaterScreens::userRights;
    if (!screens.invitation)
        screens.invitation = &LaterScreens::invitation;
    if (!screens.settings)
        screens.settings = &LaterScreens::settings;
    if (!screens.personalHome)
        screens.personalHome = &LaterScreens::personalHome;
}

namespace {

// Works for any maker slot that tests empty as false and can be assigned the lambda; a slot
// already set is kept.
template <typename Maker, typename Make> void fillLater(Maker &maker, Make make)
{
    if (!maker)
        maker = make;
}

// The detail defaults to empty for screens opened without arguments.
ViewController *laterScreen(const QString &title, const QString &detail = QString())
{
    return new LaterScreen(title, detail);
}

} // namespace

void LaterScreens::installIntoEntryScreens()
{
    HomeEntryScreens &entries = HomeEntryScreens::shared();
    fillLater(entries.nearbyUsers, [] { return laterScreen(QStringLiteral("周边艺友")); });
    fillLater(entries.exams, [] { return laterScreen(QStringLiteral("知识测练")); });
    fillLater(entries.activityList, [](bool mine) {
        // The flag only picks the title; both kinds open the same screen type.
        return laterScreen(mine ? QStringLiteral("我参与的活动") : QStringLiteral("活动"));
    });
    fillLater(entries.activityPage,
              [](const QUrl &url) { return laterScreen(QStringLiteral("活动"), url.toString()); });
    fillLater(entries.tasks, [] { return laterScreen(QStringLiteral("任务")); });
    fillLater(entries.profileEditor, [] { return laterScreen(QStringLiteral("个人资料")); });

    DiscoverPages &pages = DiscoverPages::shared();
    fillLater(pages.tutoriaPage, [](const QString &newsId, const QString &sdURL) {
        // The detail joins both arguments with a space: newsId "7" and sdURL "a/b" give "7 a/b".
        return laterScreen(QStringLiteral("资讯"), QStringLiteral("%1 %2").arg(newsId, sdURL));
    });
    fillLater(pages.academyPage, [](const QString &schoolId, const QString &sdURL) {
        return laterScreen(QStringLiteral("院校"), QStringLiteral("%1 %2").arg(schoolId, sdURL));
    });
    fillLater(pages.imageTextPage,
              [](const QString &sdURL) { return laterScreen(QStringLiteral("资料"), sdURL); });
    fillLater(pages.newestNews, [] { return laterScreen(QStringLiteral("最新资讯")); });
    fillLater(pages.globalSearch, [] { return laterScreen(QStringLiteral("搜索")); });
    fillLater(pages.segmentSearch,
              [](int segment) { return laterScreen(QStringLiteral("搜索"), QString::number(segment)); });
}
