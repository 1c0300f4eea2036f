/*
 * Shows the activity list in a table and pages it through a PagedListHost. The host asks sendPage
 * for each page; sendPage issues the ActivityRequests call and reports the page or the failure
 * back under the request's ticket, and rowsTaken converts the newly taken rows into m_rows, which
 * the table's data source reads. pageIsNew filters repeated pages, and a tapped row passes sign-in
 * and phone checks before its web page opens.
 */
#include "KActivityListViewController.h"

#include "ActivityRequests.h"
#include "ActivityStyle.h"
#include "KActivityListCell.h"
#include "KActivityListWebView.h"

#include "core/shell/LoginGate.h"
#include "core/shell/ShellScreens.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/list/PagedListHost.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QLabel>

KActivityListViewController::KActivityListViewController(QObject *parent)
    : PublicController(parent), m_requests(new ActivityRequests(this))
{
    setHidesBottomBarWhenPushed(true);
    m_paging = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_paging->setPageSize(ActivityRequests::pageSize);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });
    // The list asks on every pull-up; a repeated or empty later page is dropped.
    m_paging->setAsksPastShortPages(true);
    m_paging->setPageAcceptance([this](const QVariantList &page) { return pageIsNew(page); });
    // first is the index of the first newly taken row; at 0 the list starts over. With 20 rows
    // held and a page of 20 arriving, first is 20 and only rows 20 to 39 are converted.
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) {
        if (first == 0)
            m_rows.clear();
        m_rows.append(KActivityListModel::loadActivityList(m_paging->rows().mid(first)));
    });
    connect(m_paging, &PagedListHost::rowsChanged, this, [this] {
        if (m_noContentTipsView)
            m_noContentTipsView->setVisible(m_rows.isEmpty());
    });
}

int KActivityListViewController::pageIndex() const
{
    // The host counts pages from 0; here they count from 1, so the host's page 0 reads as 1.
    return m_paging->pageIndex() + 1;
}

void KActivityListViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(ActivityStyle::title, ActivityStyle::titleColor, Qt::transparent,
                     ActivityStyle::backGlyph, ActivityStyle::backColor, Qt::transparent, QString(), QColor(),
                     QColor(), false);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();

    m_tableView = new MyTableview(QRectF(0, 0, w, h - 64).toRect(), TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // Clear: the page's background shows below the rows.
    View::setBackgroundColor(m_tableView, Qt::transparent);
    m_tableView->setRowHeight(ActivityStyle::rowHeight);
    m_tableView->registerCellClass<KActivityListCell>(KActivityListCell::cellID);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();

    // The tip sits a quarter of the screen width down and is 30 % of the height tall; it stays
    // hidden until the list is empty or a page fails.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, w / 4, w, h * 0.3).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(ActivityStyle::emptyText);
    m_noContentTipsView->hide();
    m_noContentTipsView->raise();

    // The tip is the screen's: a failure shows it over the rows held.
    m_paging->attach(m_tableView);
    m_paging->reload();
}

void KActivityListViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

// ---- Pages ----

void KActivityListViewController::sendPage(const PageRequest &request)
{
    // The ticket is captured so the answer is reported against the request that asked for it.
    const quint64 ticket = request.ticket;
    // With no signed-in user the ID is sent as an empty string.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
    m_requests->page(
        m_isSelef, userId, request.pageIndex, [this, ticket](const ActivityRequests::PageResult &result) {
            // No reply, or a "Value" that is not JSON: the list stays, the tip shows over it.
            if (!result.replied || !result.payload) {
                qInfo().noquote() << QStringLiteral("请求错误:%1")
                                         .arg(result.replied ? QStringLiteral("Value") : result.failure);
                // The tip is shown only when the host accepts this ticket's failure.
                if (m_paging->pageFailed(ticket) && m_noContentTipsView) {
                    m_noContentTipsView->show();
                    m_noContentTipsView->raise();
                }
                return;
            }
            m_paging->pageArrived(ticket, *result.payload);
        });
}

bool KActivityListViewController::pageIsNew(const QVariantList &activityList) const
{
    if (activityList.isEmpty())
        return false;
    // A page is new when it has entries and its last title differs from the last record held; a
    // page ending in the same title as the list's last record is dropped as a repeat.
    return m_rows.isEmpty() || m_rows.last().Title != KActivityListModel(activityList.last().toMap()).Title;
}

// ---- Rows ----

int KActivityListViewController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *KActivityListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<KActivityListCell *>(tableView->dequeueReusableCell(KActivityListCell::cellID));
    // A row outside m_rows leaves the dequeued cell showing whatever it last held.
    if (indexPath.row >= 0 && indexPath.row < m_rows.size())
        cell->setActivityModel(m_rows.at(indexPath.row));
    return cell;
}

void KActivityListViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    openActivity(m_rows.at(indexPath.row));
}

void KActivityListViewController::openActivity(const KActivityListModel &record)
{
    // Checks run in order: sign-in, then a bound phone, then a web address; the first that fails
    // ends the tap.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    if (WriteHelper::getUserPhoneWithCurrentLoginer(QStringLiteral("0")).value_or(QString()).isEmpty()) {
        askForBinding();
        return;
    }
    // Only web addresses open: anything else the server sends opens nothing.
    if (!KActivityListWebView::opens(QUrl(record.OpenUrl)) || !navigationController())
        return;
    navigationController()->pushViewController(new KActivityListWebView(record.OpenUrl), true);
}

void KActivityListViewController::askForBinding()
{
    auto *alert = new AlertView(ActivityStyle::bindTitle, ActivityStyle::bindMessage,
                                ActivityStyle::bindCancel, {ActivityStyle::bindConfirm});
    QPointer<KActivityListViewController> self(this);
    // Index 1 is the "绑定" button; the QPointer covers the screen being gone while the alert was
    // up.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](AlertView *, int index) {
        if (index != 1 || !self || !self->navigationController())
            return;
        // If no phone-binding screen maker is set, confirming does nothing.
        if (const auto &make = ShellScreens::shared().phoneBinding)
            self->navigationController()->pushViewController(make(), true);
    });
    alert->show();
}
