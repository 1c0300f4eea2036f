/*
 * Runs the hot-circle list screen. A PagedListHost keyed on "ShowIndexNum" asks sendPage for each
 * page, filters pages through pageIsNew and reports taken rows, which are converted into
 * KHotCircleModel entries in m_rows for the table to read. A tap hands the row to CircleJoin,
 * which may ask for a password. The circle is then fetched afresh, stored as a record and, once
 * the login check passes, its detail page is pushed.
 */
#include "KHotCircleViewController.h"

#include "KHotCircleCell.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/CircleRequests.h"
#include "circles/join/CircleJoin.h"
#include "circles/join/passwordAlertView.h"
#include "core/shell/LoginGate.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QLabel>

KHotCircleViewController::KHotCircleViewController(QObject *parent)
    : PublicController(parent), m_requests(new CircleRequests(this))
{
    setHidesBottomBarWhenPushed(true);
    m_paging = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });
    m_paging->setAsksPastShortPages(true);
    m_paging->setPageAcceptance([this](const QVariantList &page) { return pageIsNew(page); });
    // first is the index of the first newly taken row in the host's list. At 0 the old rows are
    // dropped and replaced. Otherwise only the tail from first onwards is converted and appended;
    // for example, first = 20 appends rows 20 and after.
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) {
        if (first == 0)
            m_rows.clear();
        m_rows.append(KHotCircleModel::loadHotCircle(m_paging->rows().mid(first)));
    });
    // The empty tip follows the row count on every change of the host's rows.
    connect(m_paging, &PagedListHost::rowsChanged, this,
            [this] { m_noContentTipsView->setVisible(m_rows.isEmpty()); });
}

void KHotCircleViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // The join helper is created here rather than in the constructor, so taps depend on
    // viewDidLoad having run.
    m_join = new CircleJoin(this);
    SetNavStateTitle(QStringLiteral("热门圈子"), QColor::fromRgbF(0.337f, 0.337f, 0.337f), Qt::transparent,
                     QStringLiteral("<"), Qt::red, Qt::transparent, QString(), QColor(), QColor(), false);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();

    // The tip spans the full width, starts a quarter of the width down and is 30% of the height
    // tall. On 375×667 that is y 93.75 and height 200.1, which toRect rounds to 94 and 200.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, w * 0.25, w, h * 0.3).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(emptyText);
    m_noContentTipsView->hide();

    m_tableView = new MyTableview(QRectF(0, 0, w, h - 64).toRect(), TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setAutoFillBackground(true);
    QPalette grey = m_tableView->palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.929f, 0.929f, 0.929f));
    m_tableView->setPalette(grey);
    m_tableView->setRowHeight(KHotCircleCell::rowHeight);
    m_tableView->registerCellClass<KHotCircleCell>(cellID);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    // The table is created after the tip, so without this raise the table would cover it.
    m_noContentTipsView->raise();
    // The tip is the screen's: a failure shows it over the rows held.
    m_paging->attach(m_tableView);
    // The host is attached to the table before the first reload, so the first page's rows and pull
    // state land on this table.
    m_paging->reload();
}

// ---- Pages ----

void KHotCircleViewController::sendPage(const PageRequest &request)
{
    // The ticket is captured so that each reply, success or failure, is reported against the
    // request that asked for it.
    const quint64 ticket = request.ticket;
    m_requests->hotCircles(request.pageIndex, QString::number(m_paging->pageSize()),
                           [this, ticket](const CircleRequests::RecordResult &result) {
                               if (!result.replied) {
                                   qInfo().noquote() << QStringLiteral("请求错误:%1").arg(result.failure);
                                   // A failure lies over whatever rows are held.
                                   if (m_paging->pageFailed(ticket)) {
                                       m_noContentTipsView->show();
                                       m_noContentTipsView->raise();
                                   }
                                   return;
                               }
                               // Nothing to read: the rows stay, the pull ends.
                               if (!result.payload)
                                   m_paging->pageFailed(ticket);
                               else
                                   m_paging->pageArrived(
                                       ticket, result.payload->value(QStringLiteral("ClubList")).toList());
                           });
}

bool KHotCircleViewController::pageIsNew(const QVariantList &clubList) const
{
    // An empty page is never taken. Otherwise a page is new when nothing is held yet, or when its
    // last circle's name differs from the last held row's. Only names are compared: held rows
    // ending "A" and a page ending "A" are refused even if their IDs differ.
    if (clubList.isEmpty())
        return false;
    return m_rows.isEmpty() || m_rows.last().ClubName != KHotCircleModel(clubList.last().toMap()).ClubName;
}

// ---- Rows ----

int KHotCircleViewController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *KHotCircleViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<KHotCircleCell *>(tableView->dequeueReusableCell(cellID));
    // A row index past m_rows returns the dequeued cell without setting a model on it.
    if (indexPath.row < m_rows.size())
        cell->setHotCircleModel(m_rows.at(indexPath.row));
    return cell;
}

void KHotCircleViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    const KHotCircleModel &row = m_rows.at(indexPath.row);
    const QString clubID = row.ClubID;
    const CircleEntry entry{clubID, row.CreateUserID, VariantText::intValue(row.UserInClub),
                            VariantText::intValue(row.IsPrivate)};
    // Opened, or joined with the password typed for this circle, whatever the rows become meanwhile.
    m_join->tapped(entry, [this, clubID] { loadCircleDetailDataClubID(clubID); });
}

void KHotCircleViewController::loadCircleDetailDataClubID(const QString &clubID)
{
    // selfUserID gives nullopt when nobody is signed in, and that is passed on to the request as
    // is.
    m_requests->circle(clubID, CircleRows::selfUserID(), [this](const CircleRequests::RecordResult &result) {
        if (!result.replied)
            qInfo().noquote() << QStringLiteral("请求错误:%1").arg(result.failure);
        else if (result.payload)
            circleArrived(*result.payload);
    });
}

void KHotCircleViewController::circleArrived(const QVariantMap &circle)
{
    // The record is stored before the login check, so CircleSearchCellModel() holds the last
    // fetched circle even when the login screen opens instead of the detail page.
    m_circle = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(circle);
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    CircleRows::pushDetail(this, m_circle, true);
}

void KHotCircleViewController::closeVC()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void KHotCircleViewController::NavButtonClick(Button *sender)
{
    // Only the left bar button is handled; any other tag is ignored.
    if (sender && sender->tag() == kLeftTag)
        closeVC();
}
