#include "StandInScreen.h"

#include "core/shell/DrawerScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

StandInScreen::StandInScreen(const QString &title, const QString &detail, QObject *parent)
    : PublicController(parent), m_title(title), m_detail(detail)
{
    setHidesBottomBarWhenPushed(true);
}

void StandInScreen::viewDidLoad()
{
    PublicController::viewDidLoad();
    // "<" is the left glyph that NavButtonClick answers with an animated pop.
    SetNavStateTitle(m_title, QStringLiteral("<"), QString(), false);
}

void StandInScreen::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

void StandInScreen::installIntoDrawerScreens()
{
    DrawerScreens &screens = DrawerScreens::shared();
    // Each factory makes a new screen per call.
    screens.messages = [] { return new StandInScreen(QStringLiteral("动态消息")); };
    screens.userRights = [](const QUrl &url) {
        return new StandInScreen(QStringLiteral("用户权限"), url.toString());
    };
    screens.invitation = [] { return new StandInScreen(QStringLiteral("用户邀请")); };
    screens.settings = [] { return new StandInScreen(QStringLiteral("软件设置")); };
    screens.personalHome = [](const QString &userId, const QString &userName) {
        // An empty name falls back to "个人主页"; user ID 42 gives the detail "UserID: 42".
        return new StandInScreen(userName.isEmpty() ? QStringLiteral("个人主页") : userName,
                                 QStringLiteral("UserID: %1").arg(userId));
    };
}
