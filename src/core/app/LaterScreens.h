#pragma once

#include <QString>
#include <QUrl>

class PublicController;
class ViewController;

// The one place that makes the screens which the side drawer's rows and head and the push alerts
// open, while the parts of the application that own those screens are not built yet: each maker
// gives an honest, titled "not yet available" screen. Whoever builds a real screen replaces its
// maker here (or sets it in DrawerScreens, which every caller goes through).
class LaterScreens
{
public:
    // "动态消息": the messages hub.
    static ViewController *messages();
    // "用户权限": the level-rights web page.
    static ViewController *userRights(const QUrl &url);
    // "用户邀请": the invitation screen.
    static ViewController *invitation();
    // "软件设置": the settings screen.
    static ViewController *settings();
    // A user's home page.
    static PublicController *personalHome(const QString &userId, const QString &userName);

    // Fills every DrawerScreens maker that nothing has set yet with the makers above; the points
    // pages ("积分商城", "积分规则") are built and open for real.
    static void installIntoDrawerScreens();
    // Fills every HomeEntryScreens and DiscoverPages maker that nothing has set yet with a titled
    // stand-in that shows what was asked for; carousel adverts open nothing until their targets
    // are set.
    static void installIntoEntryScreens();
};
