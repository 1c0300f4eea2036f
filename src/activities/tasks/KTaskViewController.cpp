/*
 * Shows the task list screen. viewDidLoad builds the table and a hidden empty-state tip, then
 * loadTasks asks TaskRequests for the list once. A good answer replaces m_tasks and reloads the
 * table, which pulls cells through numberOfRows and cellForRow. Each cell reports its button to
 * TaskCellBtnClick, which checks sign-in and then, by MissionType, pushes a screen from the shared
 * screen registries or starts the video upload.
 */
#include "KTaskViewController.h"

#include "TaskRequests.h"
#include "TaskStyle.h"
#include "TaskVideoUpload.h"

#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeListScreens.h"
#include "kit/list/NoContentTipsView.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QLabel>

KTaskViewController::KTaskViewController(QObject *parent)
    : PublicController(parent), m_requests(new TaskRequests(this))
{
    setHidesBottomBarWhenPushed(true);
}

void KTaskViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(TaskStyle::title, Qt::black, TaskStyle::backGlyph, TaskStyle::backColor,
                        TaskStyle::backColor, QString(), QColor(), QColor(), false);
    View::setBackgroundColor(view(), TaskStyle::background);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();

    // The table spans the screen's width and its height less 64.
    m_tableView = new MyTableview(QRectF(0, 0, w, h - 64).toRect(), TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // Clear: the page's background shows below the rows.
    View::setBackgroundColor(m_tableView, Qt::transparent);
    m_tableView->setRowHeight(TaskStyle::rowHeight);
    m_tableView->registerCellClass<KTaskCell>(TaskStyle::cellID);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();

    // The tip sits a quarter of the screen width down, is 30% of the screen tall, and stays hidden
    // until a load fails.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, w / 4, w, h * 0.3).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(TaskStyle::emptyText);
    m_noContentTipsView->hide();
    m_noContentTipsView->raise();
    loadTasks();
}

void KTaskViewController::loadTasks()
{
    // With no signed-in user id the request goes out with an empty id.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
    m_requests->tasks(userId, [this](const TaskRequests::ListResult &result) {
        // No reply, or a "Value" that is not JSON: the table stays as it was, the tip shows.
        if (!result.replied || !result.payload) {
            // The log shows the transport failure text, or the word "Value" when a reply came but
            // could not be read.
            qInfo().noquote() << QStringLiteral("失败:%1").arg(result.replied ? QStringLiteral("Value")
                                                                              : result.failure);
            // The views are checked because the answer can run at any later time, when they may
            // already be gone.
            if (m_noContentTipsView) {
                m_noContentTipsView->show();
                m_noContentTipsView->raise();
            }
            return;
        }
        // A good answer replaces the whole list; an empty one still hides the tip and leaves the
        // table with no rows.
        m_tasks = *result.payload;
        if (m_noContentTipsView)
            m_noContentTipsView->hide();
        if (m_tableView)
            m_tableView->reloadData();
    });
}

void KTaskViewController::NavButtonClick(Button *sender)
{
    // Only the left (back) button acts here.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

int KTaskViewController::numberOfRows(TableView *, int)
{
    return int(m_tasks.size());
}

TableViewCell *KTaskViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because viewDidLoad registered KTaskCell under this identifier.
    auto *cell = static_cast<KTaskCell *>(tableView->dequeueReusableCell(TaskStyle::cellID));
    // Set on every dequeue, for new and reused cells alike.
    cell->setDelegate(this);
    // An out-of-range row leaves the cell showing whatever it held before.
    if (indexPath.row >= 0 && indexPath.row < m_tasks.size())
        cell->setTaskModel(m_tasks.at(indexPath.row));
    return cell;
}

void KTaskViewController::TaskCellBtnClick(const KTaskModel &task)
{
    // Signed-out users get the login screen and no task screen.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    // An unset factory in a shared registry yields nullptr, and push then deletes nullptr, which
    // does nothing.
    const auto make = [](const std::function<ViewController *()> &maker) -> ViewController * {
        return maker ? maker() : nullptr;
    };
    switch (task.MissionType) {
    case Invitation:
        push(make(DrawerScreens::shared().invitation));
        break;
    case Profile:
        push(make(HomeEntryScreens::shared().profileEditor));
        break;
    case Recording:
        addVideo();
        break;
    case HotThemes:
        push(make(ThemeListScreens::shared().hotThemes));
        break;
    case Tests:
        push(make(HomeEntryScreens::shared().exams));
        break;
    // Unknown mission types do nothing.
    default:
        break;
    }
}

void KTaskViewController::push(ViewController *screen)
{
    // A screen that cannot be pushed is deleted here instead of being left with no owner.
    if (screen && navigationController())
        navigationController()->pushViewController(screen, true);
    else
        delete screen;
}

void KTaskViewController::addVideo()
{
    // The result is ignored; a refused start is handled inside the upload.
    TaskVideoUpload::start(navigationController());
}
