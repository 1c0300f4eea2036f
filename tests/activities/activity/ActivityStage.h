#pragma once

// What the activity tests share: the list stage of the circle lists (window, stack, sample server,
// signed-in user, row taps and pulls) with the signed-in user's stored phone number.

#include "../../circles/find/FindStage.h"

#include "activities/activity/KActivityListCell.h"
#include "activities/activity/KActivityListViewController.h"
#include "activities/activity/KActivityListWebView.h"
#include "core/shell/HomeEntryScreens.h"

namespace ActivityTest {

const QString activityUser = QStringLiteral("10086");

struct ActivityStage : FindTest::Stage
{
    // phone: the number sign-in stored; empty for an account that has none.
    explicit ActivityStage(const QString &user, const QString &phone = QStringLiteral("13800138000"),
                           qreal width = 375)
        : FindTest::Stage(user, width)
    {
        if (!user.isEmpty())
            WriteHelper::writeUserInfosToFileWithDictionary(
                {{QStringLiteral("UserID"), user},
                 {QStringLiteral("NickName"), QStringLiteral("画画的小林")},
                 {QStringLiteral("Phone"), phone}});
    }

    // The list as the home tab's entry (or the me tab's row, mine) opens it.
    KActivityListViewController *open(bool mine)
    {
        auto *screen =
            qobject_cast<KActivityListViewController *>(HomeEntryScreens::shared().activityList(mine));
        if (!screen)
            return nullptr;
        list = push(screen);
        return list;
    }
    MyTableview *table() const { return list->tableView(); }
    bool rows(int n)
    {
        return QTest::qWaitFor(
            [&] {
                return table()->numberOfRows(0) == n && !table()->IsHeaderRefresh() &&
                       !table()->IsFooterRefresh() && Waits::repliesHandled();
            },
            5000);
    }
    void pullUp(const QString &action)
    {
        const int before = sent(action).size();
        pull(table(), false);
        QTRY_VERIFY_WITH_TIMEOUT(sent(action).size() == before + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!table()->IsFooterRefresh() && Waits::repliesHandled(), 5000);
    }
    bool tipShown() const { return list->noContentTipsView()->isVisible(); }

    KActivityListViewController *list = nullptr;
};

inline QVariantMap activity(const QString &id, const QString &title, const QString &type,
                            const QString &openUrl = QString())
{
    return {{QStringLiteral("ActivityID"), id},
            {QStringLiteral("Title"), title},
            {QStringLiteral("Type"), type},
            {QStringLiteral("CovertImageUrl"), QStringLiteral("/media/banner-1.jpg")},
            {QStringLiteral("ResidualTimeString"), QStringLiteral("剩余3天")},
            {QStringLiteral("OpenUrl"), openUrl}};
}

inline QByteArray activityList(const QVariantList &rows)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ActivityList"), rows}});
}

} // namespace ActivityTest
