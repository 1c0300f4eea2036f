#include "LaterScreens.h"

#include "LaterScreen.h"
#include "core/shell/DrawerScreens.h"

ViewController *LaterScreens::messages()
{
    return new LaterScreen(QStringLiteral("动态消息"), QString());
}

ViewController *LaterScreens::integralMall(int qdNavType, const QString &webUrl)
{
    return new LaterScreen(qdNavType == 0 ? QStringLiteral("积分商城") : QStringLiteral("积分规则"), webUrl);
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
        screens.integralMall = &LaterScreens::integralMall;
    if (!screens.userRights)
        screens.userRights = &LaterScreens::userRights;
    if (!screens.invitation)
        screens.invitation = &LaterScreens::invitation;
    if (!screens.settings)
        screens.settings = &LaterScreens::settings;
    if (!screens.personalHome)
        screens.personalHome = &LaterScreens::personalHome;
}
