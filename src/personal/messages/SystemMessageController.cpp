/*
 * Drives the system-notices screen. Each appearance calls requestList, and listArrived turns the
 * reply into SystemMessageObj values in m_rows. Each notice is its own section with one row, so
 * the header height puts a gap above every notice. Deleting one notice or all of them goes through
 * MessageRequests. deletionAnswered then empties the rows and asks for the list again.
 * answeredWell is the shared first step of every reply.
 */
#include "SystemMessageController.h"

#include "SystemMessageCell.h"

#include "core/web/SystemMessageWebView.h"
#include "net/convert/HelperClass.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QLabel>

#include <QDebug>

namespace {
const QString kNoticeCell = QStringLiteral("cell");
}

SystemMessageController::SystemMessageController(QObject *parent)
    : PublicController(parent), m_requests(new MessageRequests(this))
{
}

// An empty id means signed out everywhere on this screen.
QString SystemMessageController::signedInUser()
{
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
}

void SystemMessageController::viewDidLoad()
{
    PublicController::viewDidLoad();
    View::setBackgroundColor(view(), Qt::white);
    SetNavStateTitle(Style::screenTitle, QStringLiteral("<"),
                     signedInUser().isEmpty() ? QString() : Style::clearTitle, false);
    if (nocontTipsView())
        nocontTipsView()->tipsLabel()->setText(Style::emptyTip);
    m_table = new TableView(TableView::Style::Plain, view());
    m_table->setGeometry(view()->rect());
    m_table->setBounces(false);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    View::setBackgroundColor(m_table, Qt::transparent);
    m_table->registerCellClass<SystemMessageCell>(kNoticeCell);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // Each scroll step adjusts the top inset so the section gaps scroll away.
    connect(m_table, &ScrollView::didScroll, this, &SystemMessageController::keepHeadersScrolling);
    m_table->show();
    hiddenActivity(false);
}

void SystemMessageController::viewDidLayoutSubviews()
{
    if (m_table)
        m_table->setGeometry(view()->rect());
}

void SystemMessageController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    requestList();
}

void SystemMessageController::requestList()
{
    // Signed out there is no one whose notices could be asked for: the empty tip stays.
    const QString userId = signedInUser();
    if (userId.isEmpty()) {
        hiddenActivity(true);
        // The empty tip is hidden only if rows are already held.
        hiddenNoContentTipsView(!m_rows.isEmpty());
        return;
    }
    m_requests->systemNotices(userId,
                              [this](const MessageRequests::ListResult &result) { listArrived(result); });
}

bool SystemMessageController::answeredWell(bool replied, bool succeeded)
{
    hiddenActivity(true);
    if (!replied) {
        qDebug() << "请求失败";
        // With no reply, the rows held stay, and the tip follows whether there are any.
        hiddenNoContentTipsView(!m_rows.isEmpty());
    }
    return succeeded;
}

void SystemMessageController::listArrived(const MessageRequests::ListResult &result)
{
    if (!answeredWell(result.replied, result.succeeded()))
        return;
    // A success with no list shows the empty tip but leaves m_rows and the table as they were.
    if (!result.payload) {
        hiddenNoContentTipsView(false);
        return;
    }
    hiddenNoContentTipsView(!result.payload->isEmpty());
    QList<SystemMessageObj> rows;
    for (const QVariant &item : *result.payload)
        rows << HelperClass::changeSystemMessageObject(item.toMap());
    // The list replaces the old rows in full, so notices deleted elsewhere vanish.
    m_rows = rows;
    if (m_table)
        m_table->reloadData();
}

void SystemMessageController::deletionAnswered(const MessageRequests::DoneResult &result)
{
    if (!answeredWell(result.replied, result.succeeded()))
        return;
    // The rows are emptied before the refetch, so deleted notices are gone even if the refetch
    // fails.
    m_rows.clear();
    if (m_table)
        m_table->reloadData();
    requestList();
}

void SystemMessageController::keepHeadersScrolling(QPointF offset)
{
    // The gaps above the rows scroll away with them instead of staying pinned at the top.
    const qreal gap = Style::sectionGap;
    const qreal y = offset.y();
    QMarginsF inset = m_table->contentInset();
    // Example with gap 10: y = 4 gives top inset -4, and y = 25 gives -10. A negative y leaves the
    // inset alone.
    if (y >= 0 && y < gap)
        inset.setTop(-y);
    else if (y >= gap)
        inset.setTop(-gap);
    else
        return;
    // The inset is set only when it changes, not on every scroll step.
    if (inset != m_table->contentInset())
        m_table->setContentInset(inset);
}

void SystemMessageController::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag) {
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    // The right button acts only for a signed-in user.
    if (sender->tag() != kRightTag || signedInUser().isEmpty())
        return;
    auto *alert = new AlertView(QStringLiteral("提示"), Style::clearQuestion, QStringLiteral("确定"),
                                {QStringLiteral("取消")});
    alert->setTag(Style::clearAlertTag);
    // Index 0 is "确定". The user is read again at the tap, since sign-in may change while the alert
    // is open.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *, int index) {
        const QString userId = signedInUser();
        if (index != 0 || userId.isEmpty())
            return;
        m_requests->deleteAllNotices(
            userId, [this](const MessageRequests::DoneResult &result) { deletionAnswered(result); });
    });
    alert->show();
}

int SystemMessageController::numberOfSections(TableView *)
{
    // One section per notice, each with a single row.
    return int(m_rows.size());
}

int SystemMessageController::numberOfRows(TableView *, int)
{
    return 1;
}

qreal SystemMessageController::heightForRow(TableView *, const IndexPath &)
{
    return SystemMessageCell::Style::rowHeight;
}

qreal SystemMessageController::heightForHeader(TableView *, int)
{
    return Style::sectionGap;
}

TableViewCell *SystemMessageController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<SystemMessageCell *>(tableView->dequeueReusableCell(kNoticeCell));
    // An out-of-range section gets the cell exactly as dequeued.
    if (indexPath.section < 0 || indexPath.section >= m_rows.size())
        return cell;
    const SystemMessageObj &notice = m_rows.at(indexPath.section);
    cell->myMessage_text()->setText(notice.sys_title());
    cell->myMessage_time()->setText(notice.sys_createDate());
    return cell;
}

bool SystemMessageController::canEditRow(TableView *, const IndexPath &)
{
    return !signedInUser().isEmpty();
}

void SystemMessageController::commitDeleteRow(TableView *, const IndexPath &indexPath)
{
    // The notice goes on the server first; the row stays until the refreshed list comes.
    if (signedInUser().isEmpty() || indexPath.section < 0 || indexPath.section >= m_rows.size())
        return;
    m_requests->deleteNotice(m_rows.at(indexPath.section).sys_id(),
                             [this](const MessageRequests::DoneResult &result) { deletionAnswered(result); });
}

void SystemMessageController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_rows.size() || !navigationController())
        return;
    const SystemMessageObj &notice = m_rows.at(indexPath.section);
    // Opens the notice's own page, titled with the notice's title.
    navigationController()->pushViewController(
        new SystemMessageWebView(notice.sys_title(), notice.sys_openUrl()), true);
}
