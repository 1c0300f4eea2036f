/*
 * Implements the three concrete search result lists on top of the shared paging base: a two-column
 * grid of teaching videos, and a one-line-per-row text table that tutorials and academies share.
 * Each list builds its view in setupListView, hands it and the tip to paging() and reloads. The
 * base then calls takeRows with the index of the first new raw row, and the list turns those rows
 * into its own model list. The data source methods read only that model list. A tap asks a shared
 * page factory for a detail page and passes it to pushSearchResultPage.
 */
#include "KSearchLists.h"

#include "SearchCells.h"

#include "core/shell/DiscoverPages.h"
#include "core/web/WebPageSupport.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "videos/TeachingVideoScreens.h"

#include <QLabel>

namespace {
// Pushes the page with animation only when this controller sits in a navigation stack. Otherwise
// nothing would own the page, so it is deleted here; a null page is a no-op because deleting null
// does nothing.
void pushSearchResultPage(ViewController *from, ViewController *page)
{
    if (page && from->navigationController())
        from->navigationController()->pushViewController(page, true);
    else
        delete page;
}
} // namespace

// ---- KSearchVideoViewController ----

KSearchVideoViewController::KSearchVideoViewController(const QString &action, const QString &searchKey,
                                                       QObject *parent)
    : KSearchResultViewController(action, searchKey, Kind{QStringLiteral("VideoTitle"), emptyText, false},
                                  parent)
{
}

ScrollView *KSearchVideoViewController::listView() const
{
    return m_collectionView;
}

void KSearchVideoViewController::setupListView()
{
    auto *layout = new CollectionViewFlowLayout;
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(5);
    // The grid is inset 10 on each side and is 64 shorter than the screen. At width 375 the frame
    // is 355 wide and each square is (355 - 10) / 2 = 172.5, so two squares and the 5 spacing fit
    // in one row.
    const QRectF frame(10, 0, ScreenMetrics::W() - 20, ScreenMetrics::H() - 64);
    const qreal side = (frame.width() - 10) * 0.5;
    layout->setItemSize(QSizeF(side, side));
    m_collectionView = new MyCollectionView(frame.toRect(), layout, view());
    m_collectionView->registerCellClass<KSearchVideoCell>(cellID);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->show();
    // Paging gets the grid and the tip before the reload asks for the first page.
    paging()->attach(m_collectionView, noContentTipsView());
    paging()->reload();
}

// first is where the new raw rows begin in paging()->rows(), and 0 means the whole set was
// replaced, so the models start over. With 20 rows held and a second page taken, first is 20 and
// only raw rows 20 onward are converted and appended.
void KSearchVideoViewController::takeRows(int first)
{
    if (first == 0)
        m_rows.clear();
    m_rows.append(KVideoModel::loadVideoArray(paging()->rows().mid(first)));
}

int KSearchVideoViewController::numberOfItems(CollectionView *, int)
{
    return int(m_rows.size());
}

CollectionViewCell *KSearchVideoViewController::cellForItem(CollectionView *collectionView,
                                                            const IndexPath &indexPath)
{
    // The cast relies on cellID being registered to KSearchVideoCell in setupListView.
    auto *cell = static_cast<KSearchVideoCell *>(collectionView->dequeueReusableCell(cellID, indexPath));
    // A missing cell, or a row past the models, leaves the cell unfilled.
    if (cell && indexPath.row < m_rows.size()) {
        const KVideoModel &video = m_rows.at(indexPath.row);
        CommonHelperMedia::net_setImageWithStringUrl(video.CoverImageUrl, cell->videoImageView(), QString());
        cell->videoNameLabel()->setText(video.VideoTitle);
        cell->videoPopularityLabel()->setText(QStringLiteral("人气: %1").arg(video.ReadCount));
    }
    return cell;
}

void KSearchVideoViewController::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    // Taps outside the held models are ignored.
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    const auto &make = TeachingVideoScreens::shared().videoModelPage;
    // With no factory set, a tap does nothing.
    if (!make)
        return;
    pushSearchResultPage(this,
                         make(m_rows.at(indexPath.row),
                              WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Video.html"))));
}

// ---- KSearchTextListController ----

ScrollView *KSearchTextListController::listView() const
{
    return m_tableView;
}

void KSearchTextListController::setupListView()
{
    // The table spans the full width and is 64 shorter than the screen, like the grid.
    m_tableView = new MyTableview(QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect(),
                                  TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The subclass's identifier is used both to register here and to dequeue in cellForRow, so it
    // must not change between calls.
    const QString identifier = cellIdentifier();
    m_tableView->registerCellClass<KAcademyCell>(identifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    paging()->attach(m_tableView, noContentTipsView());
    paging()->reload();
}

int KSearchTextListController::numberOfRows(TableView *, int)
{
    return rowCount();
}

TableViewCell *KSearchTextListController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(cellIdentifier());
    if (cell && indexPath.row < rowCount()) {
        cell->textLabel()->setFont(Fonts::system(16));
        cell->textLabel()->setText(rowText(indexPath.row));
    }
    return cell;
}

void KSearchTextListController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // Only in-range rows reach open, so subclasses may index their models without their own check.
    if (indexPath.row >= 0 && indexPath.row < rowCount())
        open(indexPath.row);
}

// ---- KSearchTutoriaViewController ----

KSearchTutoriaViewController::KSearchTutoriaViewController(const QString &action, const QString &searchKey,
                                                           QObject *parent)
    : KSearchTextListController(action, searchKey, Kind{QStringLiteral("Title"), emptyText, true}, parent)
{
}

// Same rule as the video list: 0 clears the models, otherwise raw rows from first on are appended
// as tutorial models.
void KSearchTutoriaViewController::takeRows(int first)
{
    if (first == 0)
        m_rows.clear();
    m_rows.append(KTutoriaModel::loadTutoriaArray(paging()->rows().mid(first)));
}

void KSearchTutoriaViewController::open(int row)
{
    // With no tutorial page factory nothing opens. Otherwise the factory gets the row's tutoriaID
    // and the course detail page address as text.
    if (const auto &make = DiscoverPages::shared().tutoriaPage)
        pushSearchResultPage(
            this, make(m_rows.at(row).tutoriaID,
                       WebPageSupport::serverPage(QStringLiteral("/mobileweb/course/course_detail.html"))
                           .toString()));
}

// ---- KSearchAcademyViewController ----

KSearchAcademyViewController::KSearchAcademyViewController(const QString &action, const QString &searchKey,
                                                           QObject *parent)
    : KSearchTextListController(action, searchKey, Kind{QStringLiteral("Name"), emptyText, true}, parent)
{
}

// 0 clears the academy models; otherwise raw rows from first on are appended.
void KSearchAcademyViewController::takeRows(int first)
{
    if (first == 0)
        m_rows.clear();
    m_rows.append(KAcademyModel::loadAcademyArray(paging()->rows().mid(first)));
}

void KSearchAcademyViewController::open(int row)
{
    // With no academy page factory nothing opens. Otherwise the factory gets the row's schoolID
    // and the academy page address as text.
    if (const auto &make = DiscoverPages::shared().academyPage)
        pushSearchResultPage(
            this,
            make(m_rows.at(row).schoolID,
                 WebPageSupport::serverPage(QStringLiteral("/mobileweb/academy/academy.html")).toString()));
}
