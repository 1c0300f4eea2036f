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
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/util/VariantText.h"

#include <QLabel>

namespace {

const QString kPageSize = QStringLiteral("20");

} // namespace

KHotCircleViewController::KHotCircleViewController(QObject *parent)
    : PublicController(parent), m_requests(new CircleRequests(this))
{
    setHidesBottomBarWhenPushed(true);
}

void KHotCircleViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_join = new CircleJoin(this);
    SetNavStateTitle(QStringLiteral("热门圈子"), QColor::fromRgbF(0.337f, 0.337f, 0.337f), Qt::transparent,
                     QStringLiteral("<"), Qt::red, Qt::transparent, QString(), QColor(), QColor(), false);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();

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
    m_tableView->setMyTableDelegate(this);
    m_tableView->show();
    m_noContentTipsView->raise();
    // Starting the header makes the first request.
    m_tableView->refreshHeader()->beginRefreshing();
}

// ---- Pages ----

void KHotCircleViewController::headerLoadData()
{
    m_pageIndex = 1;
    loadData();
}

void KHotCircleViewController::loadData()
{
    m_requests->hotCircles(m_pageIndex, kPageSize, [this](const CircleRequests::RecordResult &result) {
        if (!result.replied) {
            pageFailed(result.failure);
            return;
        }
        if (!result.payload) {
            // Nothing to read: the rows stay, the pull ends.
            CircleRows::endRefreshing(m_tableView);
            return;
        }
        pageArrived(result.payload->value(QStringLiteral("ClubList")).toList());
    });
}

void KHotCircleViewController::pageArrived(const QVariantList &clubList)
{
    const QList<KHotCircleModel> page = KHotCircleModel::loadHotCircle(clubList);
    if (m_pageIndex == 1) {
        m_rows = page;
        m_pageIndex = 2;
        m_tableView->reloadData();
    } else if (!page.isEmpty() && (m_rows.isEmpty() || m_rows.last().ClubName != page.last().ClubName)) {
        m_rows.append(page);
        ++m_pageIndex;
        m_tableView->reloadData();
    }
    m_noContentTipsView->setVisible(m_rows.isEmpty());
    CircleRows::endRefreshing(m_tableView);
}

void KHotCircleViewController::pageFailed(const QString &error)
{
    qInfo().noquote() << QStringLiteral("请求错误:%1").arg(error);
    m_noContentTipsView->show();
    m_noContentTipsView->raise();
    CircleRows::endRefreshing(m_tableView);
}

// ---- Rows ----

int KHotCircleViewController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *KHotCircleViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<KHotCircleCell *>(tableView->dequeueReusableCell(cellID));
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
    m_requests->circle(clubID, [this](const CircleRequests::RecordResult &result) {
        if (!result.replied)
            qInfo().noquote() << QStringLiteral("请求错误:%1").arg(result.failure);
        else if (result.payload)
            circleArrived(*result.payload);
    });
}

void KHotCircleViewController::circleArrived(const QVariantMap &circle)
{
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
    if (sender && sender->tag() == kLeftTag)
        closeVC();
}
