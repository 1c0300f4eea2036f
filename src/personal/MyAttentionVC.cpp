/*
 * Drives the paged follows or fans list. viewDidLoad builds the table and its count footer,
 * attaches the table to PagedListHost and asks for the first page. The host hands each page
 * request to sendPage, which asks PersonalRequests for that page. The reply goes back to the host
 * as pageArrived or pageFailed under the request's ticket. Each rowsChanged from the host rebuilds
 * m_rows, which every data-source method reads. Choosing a row pushes that user's home page.
 */
#include "MyAttentionVC.h"

#include "MyAttentionCellView.h"
#include "PersonalHomepageController.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

namespace {
// Used both to register the cell class and to dequeue it, so the two must stay the same text.
const QString kAttentionCell = QStringLiteral("cell");

bool attentionNetworkUp()
{
    return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable;
}
} // namespace

MyAttentionVC::MyAttentionVC(QObject *parent)
    : MasterForMyController(parent), m_host(QStringLiteral("ShowIndexNum")),
      m_requests(new PersonalRequests(this))
{
    // The host sends every page through this sender, so it must be set before viewDidLoad calls
    // reload.
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    connect(&m_host, &PagedListHost::rowsChanged, this, [this] {
        // The host has reloaded the table already; the models follow its rows.
        m_rows = MyAttentionModel::loadAttentionArray(m_host.rows());
        // rowsChanged can come before viewDidLoad has made the table, so the models are kept even
        // when there is no table to reload.
        if (m_table)
            m_table->reloadData();
    });
}

// Uses the ID set by the opener first, then the signed-in user, and empty text when there is
// neither.
QString MyAttentionVC::ownerId() const
{
    if (!m_tpUserID.isEmpty())
        return m_tpUserID;
    return WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
}

// The data source and delegate are set before the host is attached and reloads, so the first rows
// can be drawn. The footer exists before numberOfRows writes its count.
void MyAttentionVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    SetNavStateTitle(title(), Style::title, QColor(), QStringLiteral("<"), Style::backGlyph, QColor(),
                     QString(), QColor(), QColor(), false);
    m_table =
        new MyTableview(QRect(0, 0, ScreenMetrics::W(), view()->height()), TableView::Style::Plain, view());
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->registerCellClass<MyAttentionCellView>(kAttentionCell);
    m_footer = new Label;
    m_footer->setFont(Fonts::system(Style::footerFontSize));
    m_footer->setTextColor(Style::footerText);
    m_footer->setTextAlignment(Qt::AlignHCenter);
    m_footer->resize(int(ScreenMetrics::W()), int(Style::footerHeight));
    m_table->setTableFooterView(m_footer);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_host.attach(m_table);
    m_table->show();
    // The first page goes out unchecked; later the screen takes the pulls, to check the network.
    m_host.reload();
    m_table->setMyTableDelegate(this);
}

void MyAttentionVC::viewDidLayoutSubviews()
{
    if (m_table)
        m_table->setGeometry(view()->rect());
}

void MyAttentionVC::PullRefreshData()
{
    // When the network is down, the table's refresh state is ended and the host is never asked, so
    // the rows held stay as they are.
    if (!attentionNetworkUp()) {
        CommonHelper::endRefreshMyTable(m_table);
        return;
    }
    m_host.PullRefreshData();
}

void MyAttentionVC::TheDrop_downRefreshData()
{
    if (!attentionNetworkUp()) {
        CommonHelper::endRefreshMyTable(m_table);
        return;
    }
    m_host.loadNextPage();
}

void MyAttentionVC::sendPage(const PageRequest &request)
{
    // The ticket is captured so the reply can be matched to the request the host issued; the host
    // is told about that ticket on every path.
    const quint64 ticket = request.ticket;
    m_requests->userPage(m_actionNum, ownerId(), request.parameters,
                         [this, ticket](const PersonalRequests::UserPageResult &result) {
                             // A refusal ends the pull quietly; the rows held stay.
                             if (result.replied && !result.succeeded()) {
                                 m_host.pageFailed(ticket);
                                 return;
                             }
                             // No reply at all, or a payload that cannot be read, shows the
                             // failure toast before failing the page.
                             if (!result.replied || !result.payload.readable) {
                                 CommonHelper::showAlertWithMsg(Style::loadFailed, Style::toastSeconds);
                                 m_host.pageFailed(ticket);
                                 return;
                             }
                             // A readable payload with no user list fails the page without a
                             // toast.
                             if (!result.payload.users) {
                                 m_host.pageFailed(ticket);
                                 return;
                             }
                             m_host.pageArrived(ticket, *result.payload.users);
                         });
}

void MyAttentionVC::NavButtonClick(Button *sender)
{
    // Only the left button pops; any other tag, or no navigation controller, is ignored.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

int MyAttentionVC::numberOfRows(TableView *, int)
{
    const int count = int(m_rows.size());
    // The footer is rewritten each time the table asks for the count. For example, three rows on a
    // screen titled "关注" give "3个关注".
    if (m_footer)
        m_footer->setText(QStringLiteral("%1个%2").arg(count).arg(title()));
    return count;
}

TableViewCell *MyAttentionVC::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MyAttentionCellView *>(tableView->dequeueReusableCell(kAttentionCell));
    // A row outside m_rows gets a dequeued cell that is left unfilled.
    if (indexPath.row >= 0 && indexPath.row < m_rows.size())
        cell->reloadDataWithModel(&m_rows.at(indexPath.row));
    return cell;
}

qreal MyAttentionVC::heightForRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return 0;
    // Heights come from the model, which is 70 unless changed.
    return m_rows.at(indexPath.row).vk_CellHeight;
}

void MyAttentionVC::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    // A signed-out user is shown the sign-in screen instead of the home page.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    const MyAttentionModel &row = m_rows.at(indexPath.row);
    auto *home = new PersonalHomepageController;
    home->setUserid(row.vk_UserID);
    home->setUserName(row.vk_Name);
    // Without a navigation controller the new page is deleted, because nothing else holds it.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(home, true);
    else
        delete home;
}
