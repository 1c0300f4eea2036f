#pragma once

// The side drawer as the application makes it, counting its openings, with recording makers for
// the drawer's destination screens, a local server for its requests, and taps on its rows, head,
// settings row and sign button through the window. Shared by the tab root tests.

#include "core/base/PublicController.h"
#include "core/drawer/CreateSideBarView.h"
#include "core/drawer/SideBarView.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/SideBar.h"
#include "core/shell/TabRootController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"

#include "ServerFixture.h"
#include "TouchChecks.h"
#include "Waits.h"

#include <QList>
#include <QString>
#include <QTest>

namespace DrawerFixture {

// What the drawers were made with and how often they were opened.
struct DrawerLog
{
    QList<CreateSideBarViewDelegate *> owners;
    QStringList userTypes;
    int opened = 0;
};

inline DrawerLog &log()
{
    static DrawerLog drawerLog;
    return drawerLog;
}

class CountingSideBar : public CreateSideBarView
{
public:
    void showSideBarVC() override
    {
        ++log().opened;
        CreateSideBarView::showSideBarVC();
    }
};

// A screen made by a destination maker: which row made it and with what.
class Destination : public PublicController
{
public:
    Destination(const QString &kind, const QString &detail) : kind(kind), detail(detail) {}
    QString kind;
    QString detail;
};

// The drawer's makers as they were before install().
inline DrawerScreens &savedScreens()
{
    static DrawerScreens saved;
    return saved;
}

inline void install()
{
    log() = DrawerLog{};
    savedScreens() = DrawerScreens::shared();
    TabRootController::setSideBarFactory([](CreateSideBarViewDelegate *owner, const QString &userType) {
        log().owners << owner;
        log().userTypes << userType;
        auto drawer = std::make_unique<CountingSideBar>();
        drawer->setCreateSideBarDelegate(owner);
        drawer->setUserType(userType);
        return std::unique_ptr<SideBar>(std::move(drawer));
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

// Back to the makers every test program starts with.
inline void uninstall()
{
    TabRootController::setSideBarFactory({});
    DrawerScreens::shared() = savedScreens();
}

// The points reply the drawer gets when it opens for a signed-in user.
inline QByteArray pointsReply(int points, int level, int isSign, int days)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("Integral"), QString::number(points)},
                                                 {QStringLiteral("Level"), QString::number(level)},
                                                 {QStringLiteral("IsSign"), QString::number(isSign)},
                                                 {QStringLiteral("SignDayCount"), QString::number(days)}});
}

// One test function's world: a fresh home and a local server with the sample replies, the counting
// drawer and the recording makers, the default screen size again afterwards.
class Scope
{
public:
    Scope()
    {
        m_server.server().setSamplesFolder(QFINDTESTDATA("../../testserver/samples"));
        install();
    }
    ~Scope()
    {
        uninstall();
        ScreenMetrics::reset();
    }
    LocalServer &server() { return m_server.server(); }
    bool nothingSentFor(const RequestMatch &what, int ms) { return m_server.nothingSentFor(what, ms); }
    // The drawer reports this level once it has opened for a signed-in user.
    void setLevel(int level) { server().setReply(QStringLiteral("1101"), pointsReply(0, level, 0, 0)); }

private:
    ServerFixture m_server;
};

inline CreateSideBarView *drawerOf(TabRootController *root)
{
    return dynamic_cast<CreateSideBarView *>(root->sideBarView());
}

// Whether the root's drawer is open (shown and slid in).
inline bool isOpen(TabRootController *root)
{
    CreateSideBarView *drawer = drawerOf(root);
    return drawer && drawer->sidebarVC()->isVisible() && drawer->sidebarVC()->x() == 0;
}

// Opens the drawer with the button that opens it (the root's left bar button unless given).
inline void open(TabRootController *root, QWidget *opener = nullptr)
{
    if (!opener)
        opener = root->leftBarButton();
    QVERIFY(opener);
    TouchChecks::tap(opener);
    QTRY_VERIFY(isOpen(root));
    // The drawer's replies rebuild its menu.
    QTRY_VERIFY(Waits::repliesHandled());
}

inline QWidget *rowCell(TabRootController *root, int row)
{
    QCoreApplication::processEvents();
    return drawerOf(root)->sidebarVC()->menuTableView()->cellForRow(IndexPath{0, row});
}

// Opens the drawer and taps a menu row (0 to 4).
inline void tapRow(TabRootController *root, int row, QWidget *opener = nullptr)
{
    open(root, opener);
    if (QTest::currentTestFailed())
        return;
    TouchChecks::tap(rowCell(root, row));
}

inline void tapSettings(TabRootController *root, QWidget *opener = nullptr)
{
    open(root, opener);
    if (QTest::currentTestFailed())
        return;
    QCoreApplication::processEvents();
    TouchChecks::tap(drawerOf(root)->sidebarVC()->tb0()->cellForRow(IndexPath{0, 0}));
}

inline void tapHead(TabRootController *root, QWidget *opener = nullptr)
{
    open(root, opener);
    if (QTest::currentTestFailed())
        return;
    TouchChecks::tap(drawerOf(root)->sidebarVC()->btnhead());
}

inline void tapSignButton(TabRootController *root, QWidget *opener = nullptr)
{
    open(root, opener);
    if (QTest::currentTestFailed())
        return;
    TouchChecks::tap(drawerOf(root)->sidebarVC()->btnQianDao());
}

} // namespace DrawerFixture
