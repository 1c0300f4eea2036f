/*
 * Circle search results built on KSearchResultViewController. setupListView creates the table and
 * attaches it to the base's paging host. takeRows turns the host's raw rows into KCircleModel, and
 * the table callbacks read m_rows. A tap hands the circle's ids and flags to CircleJoin, whose
 * callback runs loadCircleDetailDataClubID. That asks CircleRequests for the circle and pushes its
 * detail page from the reply.
 */
#include "KSearchCircleViewController.h"

#include "SearchCells.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CircleRequests.h"
#include "circles/find/CircleHeadView.h"
#include "circles/join/CircleJoin.h"
#include "kit/list/MyTableview.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QDebug>

KSearchCircleViewController::KSearchCircleViewController(const QString &action, const QString &searchKey,
                                                         QObject *parent)
    : KSearchResultViewController(action, searchKey, Kind{QStringLiteral("ClubName"), emptyText, true},
                                  parent),
      m_join(new CircleJoin(this)), m_circleRequests(new CircleRequests(this))
{
}

ScrollView *KSearchCircleViewController::listView() const
{
    // The base reaches the list through this override; it is null until setupListView runs.
    return m_tableView;
}

void KSearchCircleViewController::setupListView()
{
    m_tableView = new MyTableview(QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect(),
                                  TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The same constant height is given here and in heightForRow, so both agree.
    m_tableView->setRowHeight(KCircleCell::Style::rowHeight);
    m_tableView->registerCellClass<KCircleCell>(cellID);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    // Attach before reload so the host's first page fills this table.
    paging()->attach(m_tableView, noContentTipsView());
    paging()->reload();
}

void KSearchCircleViewController::takeRows(int first)
{
    // A first row of 0 means the host started over, so earlier circles go.
    if (first == 0)
        m_rows.clear();
    m_rows.append(KCircleModel::loadCircleArray(paging()->rows().mid(first)));
}

int KSearchCircleViewController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

qreal KSearchCircleViewController::heightForRow(TableView *, const IndexPath &)
{
    return KCircleCell::Style::rowHeight;
}

TableViewCell *KSearchCircleViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<KCircleCell *>(tableView->dequeueReusableCell(cellID));
    // A missing cell or a row past the models comes back unfilled.
    if (!cell || indexPath.row >= m_rows.size())
        return cell;
    const KCircleModel &circle = m_rows.at(indexPath.row);
    cell->circleImage()->load(circle.HeadPhotoUrl, false);
    cell->circleThemeNumber()->setText(QStringLiteral("主题%1").arg(circle.ThemeCount));
    cell->circleMemberNumber()->setText(QStringLiteral("成员%1").arg(circle.UserCount));
    // The search word goes with the name so the cell can mark it in the title.
    cell->setTitle(circle.ClubName, searchKey());
    // IsPrivate is read as an integer, and any nonzero value shows the private icon.
    cell->circlePrivateIcon()->setVisible(VariantText::intValue(circle.IsPrivate) != 0);
    return cell;
}

void KSearchCircleViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    const KCircleModel &row = m_rows.at(indexPath.row);
    // clubID is copied so the callback uses the tapped circle even if m_rows changes.
    const QString clubID = row.ClubID;
    // UserInClub and IsPrivate are passed as integers, which is how CircleJoin decides whether to
    // prompt first.
    const CircleEntry entry{clubID, row.CreateUserID, VariantText::intValue(row.UserInClub),
                            VariantText::intValue(row.IsPrivate)};
    // The prompt carries the tapped circle, whatever the rows become meanwhile.
    m_join->tapped(entry, [this, clubID] { loadCircleDetailDataClubID(clubID); });
}

void KSearchCircleViewController::loadCircleDetailDataClubID(const QString &clubID)
{
    m_circleRequests->circle(
        clubID, CircleRows::selfUserID(), [this](const CircleRequests::RecordResult &result) {
            if (!result.replied) {
                // With no reply only the failure is logged; nothing opens.
                qInfo().noquote() << QStringLiteral("请求错误:%1").arg(result.failure);
                return;
            }
            // Only a circle the server gave opens.
            if (!result.succeeded() || !result.payload)
                return;
            // The record is kept in m_circle, and a null record pushes nothing.
            m_circle = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(*result.payload);
            if (m_circle)
                CircleRows::pushDetail(this, m_circle, true);
        });
}
