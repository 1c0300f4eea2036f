#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class PublicController;
class ViewController;

// Makers of the screens that the drawer's rows and head open from a tab root. Each is set once at
// start-up by the part of the application that builds the screen; while one is unset its row
// opens nothing.
struct DrawerScreens
{
    // "动态消息": the messages hub.
    std::function<ViewController *()> messages;
    // "积分商城" (type 0) and "积分规则" (type 1): the points web page at the address.
    std::function<ViewController *(int qdNavType, const QString &webUrl)> integralMall;
    // "用户权限": the level-rights web page.
    std::function<ViewController *(const QUrl &url)> userRights;
    // "用户邀请": the invitation screen.
    std::function<ViewController *()> invitation;
    // "软件设置": the settings screen.
    std::function<ViewController *()> settings;
    // The drawer head: the user's own home page.
    std::function<PublicController *(const QString &userId, const QString &userName)> personalHome;

    static DrawerScreens &shared();
};
