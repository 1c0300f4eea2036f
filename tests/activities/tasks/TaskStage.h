#pragma once

// What the task tests share: the list stage of the circle lists (window, stack, sample server,
// signed-in user, row taps) with the task list opened as the home tab's entry opens it.

#include "../../circles/find/FindStage.h"

#include "activities/tasks/KCustomProgress.h"
#include "activities/tasks/KTaskCell.h"
#include "activities/tasks/KTaskViewController.h"
#include "core/shell/HomeEntryScreens.h"
#include "platform/ui/Button.h"

namespace TaskTest {

const QString taskUser = QStringLiteral("10086");

struct TaskStage : FindTest::Stage
{
    explicit TaskStage(const QString &user, qreal width = 375) : FindTest::Stage(user, width) {}

    KTaskViewController *open()
    {
        auto *screen = qobject_cast<KTaskViewController *>(HomeEntryScreens::shared().tasks());
        if (!screen)
            return nullptr;
        tasks = push(screen);
        return tasks;
    }
    MyTableview *table() const { return tasks->tableView(); }
    bool rows(int n)
    {
        return QTest::qWaitFor([&] { return table()->numberOfRows(0) == n && Waits::repliesHandled(); },
                               5000);
    }
    KTaskCell *row(int index) { return cell<KTaskCell>(table(), index); }
    // Taps the row's button where the user sees it.
    bool tapButton(int index)
    {
        KTaskCell *target = row(index);
        settled(table());
        return target && Touch::tap(target->taskButton());
    }

    KTaskViewController *tasks = nullptr;
};

inline QVariantMap task(int missionType, int myTime = 0, int maxTime = 0,
                        const QString &icon = QStringLiteral("x\\ue601"),
                        const QString &color = QStringLiteral("#FF8800"))
{
    return {{QStringLiteral("MissionName"), QStringLiteral("任务%1").arg(missionType)},
            {QStringLiteral("Content"), QStringLiteral("完成后奖励积分")},
            {QStringLiteral("ButtonText"), QStringLiteral("去完成")},
            {QStringLiteral("MyTime"), myTime},
            {QStringLiteral("MaxTime"), maxTime},
            {QStringLiteral("Icon"), icon},
            {QStringLiteral("Color"), color},
            {QStringLiteral("MissionType"), missionType}};
}

inline QByteArray missionList(const QVariantList &tasks)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("MissionList"), tasks}});
}

} // namespace TaskTest
