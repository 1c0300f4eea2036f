#pragma once

// Helpers shared by the shell's tests: sign-in and rights fixtures, a shown window, drags and grabs.

#include "core/shell/MyWindow.h"
#include "net/session/AccountRights.h"
#include "net/session/WriteHelper.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"

#include "Shots.h"

#include <QtTest>

#include <memory>

namespace ShellTestKit {

inline void signIn(const QString &userId = QStringLiteral("42"))
{
    // Every sign-in stores the identity "1".
    QVERIFY(WriteHelper::writeUserIDToFile(userId, QStringLiteral("1")));
}

inline void storeSkinRight(bool unlocked, int level)
{
    const QString value = QStringLiteral(R"({"RoleList":[{"RoleType":13,"IsUnLock":1,"UnLockNeedLevel":1},)"
                                         R"({"RoleType":400,"IsUnLock":%1,"UnLockNeedLevel":%2}]})")
                              .arg(unlocked ? 1 : 0)
                              .arg(level);
    QVERIFY(AccountRights::write(value));
}

// A shown window whose root is the given screen.
inline std::unique_ptr<MyWindow> showInWindow(ViewController *root)
{
    auto window = std::make_unique<MyWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

inline void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

inline void tap(QWidget *widget, QPoint at = QPoint())
{
    const QPoint pos = at.isNull() ? widget->rect().center() : at;
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Saves a picture of the widget for looking at; never part of an assertion.
inline void shot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "shell", name);
}

// Counts the posts of one notification while alive, keeping their objects.
class NotificationRecorder : public QObject
{
public:
    explicit NotificationRecorder(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(
            this, name, [this](const Notification &note) { posts.append(note); });
    }
    QList<Notification> posts;
};

} // namespace ShellTestKit

#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "platform/ui/NavigationController.h"

namespace ShellTestKit {

// The everyday shell in a shown window with one tab selected; its root screen is returned too.
struct TabShell
{
    std::unique_ptr<MyWindow> window;
    QDTabBarController *shell = nullptr;
    NavigationController *nav = nullptr;
    template <class T> T *root() const { return qobject_cast<T *>(nav->viewControllers().first()); }
};

inline TabShell showTab(int index)
{
    TabShell result;
    result.shell = StatusType::createWindController();
    result.window = showInWindow(result.shell);
    result.shell->changeController(index);
    result.nav = qobject_cast<NavigationController *>(result.shell->viewControllers().at(index));
    return result;
}

} // namespace ShellTestKit
