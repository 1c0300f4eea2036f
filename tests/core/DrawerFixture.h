#pragma once

// A stand-in drawer and recording makers for the drawer's destination screens, shared by the tab
// root tests.

#include "core/base/PublicController.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/SideBar.h"
#include "core/shell/TabRootController.h"
#include "platform/ui/ScreenMetrics.h"

#include "TestHome.h"

#include <QList>
#include <QString>

namespace DrawerFixture {

// What the stand-in drawers were asked.
struct DrawerLog
{
    QList<CreateSideBarViewDelegate *> owners;
    QStringList userTypes;
    int opened = 0;
    QString level = QStringLiteral("0");
};

inline DrawerLog &log()
{
    static DrawerLog drawerLog;
    return drawerLog;
}

class FakeSideBar : public SideBar
{
public:
    void showSideBarVC() override { ++log().opened; }
    QString Level() const override { return log().level; }
};

// A screen made by a destination maker: which row made it and with what.
class Destination : public PublicController
{
public:
    Destination(const QString &kind, const QString &detail) : kind(kind), detail(detail) {}
    QString kind;
    QString detail;
};

inline void install()
{
    log() = DrawerLog{};
    TabRootController::setSideBarFactory([](CreateSideBarViewDelegate *owner, const QString &userType) {
        log().owners << owner;
        log().userTypes << userType;
        return std::make_unique<FakeSideBar>();
    });
    DrawerScreens &screens = DrawerScreens::shared();
    screens.messages = [] { return new Destination("messages", {}); };
    screens.integralMall = [](int type, const QString &url) {
        return new Destination("integralMall", QString::number(type) + QLatin1Char(' ') + url);
    };
    screens.userRights = [](const QUrl &url) { return new Destination("userRights", url.toString()); };
    screens.invitation = [] { return new Destination("invitation", {}); };
    screens.settings = [] { return new Destination("settings", {}); };
    screens.personalHome = [](const QString &id, const QString &name) {
        return new Destination("personalHome", id + QLatin1Char('/') + name);
    };
}

inline void uninstall()
{
    TabRootController::setSideBarFactory({});
    DrawerScreens::shared() = DrawerScreens{};
}

// One test function's world: a fresh home, the stand-in drawer and makers, the default screen
// size again afterwards.
class Scope
{
public:
    Scope() { install(); }
    ~Scope()
    {
        uninstall();
        ScreenMetrics::reset();
    }

private:
    TestHome m_home;
};

} // namespace DrawerFixture
