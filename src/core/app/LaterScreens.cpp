#include "LaterScreens.h"

#include "LaterScreen.h"
#include "core/shell/DrawerScreens.h"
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
    return new LaterScreen(userName.isEmpty() ? QStringLiteral("个人主页") : userName,
                           QStringLiteral("UserID: %1").arg(userId));
}

void LaterScreens::installIntoDrawerScreens()
{
    DrawerScreens &screens = DrawerScreens::shared();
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
