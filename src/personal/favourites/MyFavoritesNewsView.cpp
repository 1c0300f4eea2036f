/*
 * Shares the table, row selection and long press of the three web-page favourites tabs (news,
 * academies and image-text tutorials) in FavouriteWebPagesTab. Each tab supplies its row type, how
 * its cell is filled, its item ID and the page a tap opens. Rows come from FavouriteListTab as
 * QVariants holding shared pointers to the tab's model, and each accessor checks the row's range
 * before unwrapping. A tapped row's page is made by a DiscoverPages factory from the item's ID and
 * a web address built on the configured base.
 */
#include "MyFavoritesNewsView.h"

#include "NewsTableViewCell.h"

#include "core/shell/DiscoverPages.h"
#include "kit/list/MyTableview.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/View.h"

#include <QLabel>

FavouriteWebPagesTab::FavouriteWebPagesTab(FavouriteRequests::Kind kind, QWidget *parent)
    : FavouriteListTab(kind, parent)
{
    View::setBackgroundColor(this, Qt::white);
}

QString FavouriteWebPagesTab::webPage(const QString &path)
{
    // The configured base and the path are joined as they are, with no separator added.
    return AppConfig::instance().webBase() + path;
}

void FavouriteWebPagesTab::buildList()
{
    m_table = new MyTableview(rect(), TableView::Style::Plain, this);
    // The default is a plain cell with no selection highlight. setUpTable runs afterwards and can
    // register its own cell under the same identifier.
    m_table->registerCell(cellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, cellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    });
    setUpTable(m_table);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // Attaching also makes the empty tip and shows it until the first page arrives.
    attachList(m_table);
    m_table->show();
}

int FavouriteWebPagesTab::numberOfRows(TableView *, int)
{
    return int(rows().size());
}

TableViewCell *FavouriteWebPagesTab::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(cellIdentifier);
    fillCell(cell, indexPath.row);
    // The row is passed on every reuse, so a long press names the row the cell shows now.
    watchLongPress(cell, indexPath.row);
    return cell;
}

void FavouriteWebPagesTab::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // A row outside the held range, or a tab with no screen to push on, ignores the tap.
    if (indexPath.row < 0 || indexPath.row >= rows().size() || !superScreen())
        return;
    openOnSuper(pageFor(indexPath.row));
}

// ---- News

MyFavoritesNewsView::MyFavoritesNewsView(QWidget *parent)
    : FavouriteWebPagesTab(FavouriteRequests::Kind::News, parent)
{
}

void MyFavoritesNewsView::setUpTable(MyTableview *table)
{
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->registerCell(cellIdentifier, [] { return new NewsTableViewCell(cellIdentifier); });
}

QVariant MyFavoritesNewsView::rowFor(const QVariantMap &entry) const
{
    return QVariant::fromValue(
        NewsFrameRef(std::make_shared<NewsFrame>(NewsModel::NewsModelWithDict(entry))));
}

NewsFrameRef MyFavoritesNewsView::frameAt(int row) const
{
    // An index outside the rows gives null, and value<NewsFrameRef>() also gives null when the
    // QVariant holds another type.
    return row >= 0 && row < rows().size() ? rows().at(row).value<NewsFrameRef>() : nullptr;
}

QString MyFavoritesNewsView::itemIdAt(int row) const
{
    const NewsFrameRef frame = frameAt(row);
    return frame ? frame->newsModel().NM_ID : QString();
}

qreal MyFavoritesNewsView::heightForRow(TableView *, const IndexPath &indexPath)
{
    const NewsFrameRef frame = frameAt(indexPath.row);
    // A row without a frame gets a height of zero.
    return frame ? frame->cellHeight() : 0;
}

void MyFavoritesNewsView::fillCell(TableViewCell *cell, int row)
{
    const NewsFrameRef frame = frameAt(row);
    // A cell of another type, or a row without a frame, is left as it was.
    if (auto *news = qobject_cast<NewsTableViewCell *>(cell); news && frame)
        news->setNewsFrame(*frame);
}

ViewController *MyFavoritesNewsView::pageFor(int row) const
{
    const auto &make = DiscoverPages::shared().tutoriaPage;
    // With no factory set there is no page, and openOnSuper then does nothing.
    return make ? make(itemIdAt(row), webPage(pagePath)) : nullptr;
}

// ---- Academies

MyFavoritesInstitutionsView::MyFavoritesInstitutionsView(QWidget *parent)
    : FavouriteWebPagesTab(FavouriteRequests::Kind::Academies, parent)
{
}

QVariant MyFavoritesInstitutionsView::rowFor(const QVariantMap &entry) const
{
    return QVariant::fromValue(InstitutionsModelRef(
        std::make_shared<InstitutionsModel>(InstitutionsModel::InstitutionsModelWithDict(entry))));
}

InstitutionsModelRef MyFavoritesInstitutionsView::modelAt(int row) const
{
    return row >= 0 && row < rows().size() ? rows().at(row).value<InstitutionsModelRef>() : nullptr;
}

QString MyFavoritesInstitutionsView::itemIdAt(int row) const
{
    const InstitutionsModelRef model = modelAt(row);
    return model ? model->IM_ID : QString();
}

void MyFavoritesInstitutionsView::fillCell(TableViewCell *cell, int row)
{
    const InstitutionsModelRef model = modelAt(row);
    // A row without a model shows an empty name.
    cell->textLabel()->setText(model ? model->IM_Name : QString());
}

ViewController *MyFavoritesInstitutionsView::pageFor(int row) const
{
    const auto &make = DiscoverPages::shared().academyPage;
    return make ? make(itemIdAt(row), webPage(pagePath)) : nullptr;
}

// ---- Image-text tutorials

MyFavoritesGraphicTutorialView::MyFavoritesGraphicTutorialView(QWidget *parent)
    : FavouriteWebPagesTab(FavouriteRequests::Kind::Tutorials, parent)
{
}

QVariant MyFavoritesGraphicTutorialView::rowFor(const QVariantMap &entry) const
{
    return QVariant::fromValue(
        NewsModelRef(std::make_shared<NewsModel>(NewsModel::NewsModelWithDict(entry))));
}

NewsModelRef MyFavoritesGraphicTutorialView::modelAt(int row) const
{
    return row >= 0 && row < rows().size() ? rows().at(row).value<NewsModelRef>() : nullptr;
}

QString MyFavoritesGraphicTutorialView::itemIdAt(int row) const
{
    const NewsModelRef model = modelAt(row);
    return model ? model->NM_ID : QString();
}

void MyFavoritesGraphicTutorialView::fillCell(TableViewCell *cell, int row)
{
    const NewsModelRef model = modelAt(row);
    cell->textLabel()->setText(model ? model->NM_Title : QString());
}

ViewController *MyFavoritesGraphicTutorialView::pageFor(int row) const
{
    const auto &make = DiscoverPages::shared().tutoriaPage;
    return make ? make(itemIdAt(row), webPage(pagePath)) : nullptr;
}
