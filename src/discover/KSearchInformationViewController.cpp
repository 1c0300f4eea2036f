/*
 * Material search results in two kinds sharing the base's one paging host. The segment sets
 * m_typeCode (index 0 → 2 pictures, index 1 → 1 image-text or video). It then clears the host and
 * rebuilds the list: a four-column MyCollectionView or a MyTableview, never both, and listView()
 * returns whichever exists. materialKind() tells the base which kind to request. takeRows fills
 * m_rows for either kind, and both sets of callbacks read it. A picture opens the photo browser
 * over all rows; a row opens its http(s) address as a page.
 */
#include "KSearchInformationViewController.h"

#include "SearchCells.h"

#include "core/shell/DiscoverPages.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QUrl>

KSearchInformationViewController::KSearchInformationViewController(const QString &action,
                                                                   const QString &searchKey, QObject *parent)
    : KSearchResultViewController(action, searchKey, Kind{QStringLiteral("MethName"), emptyText, true},
                                  parent)
{
    // No pull-down: a pull ends at once and asks for nothing.
    paging()->setPullDownCheck([] { return false; });
    // Rows only grow by new pages: after an empty first page a pull-up asks for page 1 again.
    paging()->setHoldsEmptyFirstPage(false);
    // With nothing to show the grid goes; a new one comes with the next switch.
    connect(paging(), &PagedListHost::rowsChanged, this, [this] {
        // Only the grid is hidden for an empty list; the table stays in place.
        if (m_leftCollectionView)
            m_leftCollectionView->setVisible(!m_rows.isEmpty());
    });
    connect(paging(), &PagedListHost::pageLoadFailed, this, [this] {
        // A failed page with no rows hides the grid too, so the tips view is not covered.
        if (m_leftCollectionView && m_rows.isEmpty())
            m_leftCollectionView->hide();
    });
}

ScrollView *KSearchInformationViewController::listView() const
{
    // Each prepare method deletes the other view and its QPointer turns null, so the grid wins
    // only while it exists.
    if (m_leftCollectionView)
        return m_leftCollectionView;
    return m_rightTableView;
}

SearchRequests::MaterialKind KSearchInformationViewController::materialKind() const
{
    // Any code other than 2 asks for image-text or video.
    return m_typeCode == 2 ? SearchRequests::MaterialKind::Pictures
                           : SearchRequests::MaterialKind::ImageTextOrVideo;
}

void KSearchInformationViewController::setupListView()
{
    View::setBackgroundColor(view(), Style::background);
    // The segment is built before the list so the list's frame can sit below it.
    prepareSegment();
    // m_typeCode starts at 2, the grid, matching the segment's index 0.
    switchView(m_typeCode);
}

void KSearchInformationViewController::prepareSegment()
{
    m_segment = new SegmentedControl({QStringLiteral("图片"), QStringLiteral("图文/视频")}, view());
    m_segment->setGeometry(0, 0, int(ScreenMetrics::W()), int(Style::segmentHeight));
    m_segment->setSelectedSegmentIndex(0);
    m_segment->setCornerRadius(0);
    m_segment->setBorder(1, Style::segmentBorder);
    View::setBackgroundColor(m_segment, Style::background);
    m_segment->setTintColor(Qt::white);
    // Normal and selected titles share one grey bold 16-point style.
    const SegmentedControl::TextAttributes title{Palette::hintGrey, Fonts::boldSystem(16)};
    m_segment->setTitleTextAttributes(title, SegmentedControl::State::Normal);
    m_segment->setTitleTextAttributes(title, SegmentedControl::State::Selected);
    connect(m_segment, &SegmentedControl::valueChanged, this,
            [this](int index) { didClickSegmentedControlAction(index); });
    m_segment->show();
}

void KSearchInformationViewController::didClickSegmentedControlAction(int index)
{
    // Index 0 maps to 2 (pictures) and any other index to 1.
    m_typeCode = index == 0 ? 2 : 1;
    // The rows and any page under way of the other kind go.
    paging()->clear();
    // The view is rebuilt after the clear, so the new view's reload starts from empty.
    switchView(m_typeCode);
}

void KSearchInformationViewController::switchView(int kind)
{
    if (kind == 2)
        prepareCollectionView();
    else
        prepareTableView();
}

QRect KSearchInformationViewController::listFrame() const
{
    // Inset 20 on each side. Example: a screen 375 wide gives a list 335 wide.
    return QRectF(20, 54, ScreenMetrics::W() - 40, ScreenMetrics::H() - 118).toRect();
}

void KSearchInformationViewController::prepareCollectionView()
{
    // Deleting through the QPointers nulls them, and deleting a null one is a no-op.
    delete m_rightTableView;
    delete m_leftCollectionView;
    auto *layout = new CollectionViewFlowLayout;
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(5);
    const QRect frame = listFrame();
    // Three 5-point gaps lie between four columns. Example: width 335 gives (335 − 15) / 4 = 80
    // per side.
    const qreal side = (frame.width() - 15) * 0.25;
    layout->setItemSize(QSizeF(side, side));
    m_leftCollectionView = new MyCollectionView(frame, layout, view());
    View::setBackgroundColor(m_leftCollectionView, Qt::white);
    m_leftCollectionView->setShowsVerticalScrollIndicator(true);
    // The white border lies over the pictures at the grid's edges, as a layer border does.
    auto *border = new BoxView(Qt::transparent, m_leftCollectionView);
    // The border is as wide as the item spacing, so the outer gap matches the inner ones.
    border->setBorder(5, Qt::white);
    border->setGeometry(m_leftCollectionView->rect());
    // The overlay lets taps through to the cells below.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->raise();
    m_leftCollectionView->registerCellClass<KPictureCell>(pictureCellID);
    m_leftCollectionView->setDataSource(this);
    m_leftCollectionView->setDelegate(this);
    m_leftCollectionView->show();
    paging()->attach(m_leftCollectionView, noContentTipsView());
    paging()->reload(false);
}

void KSearchInformationViewController::prepareTableView()
{
    delete m_leftCollectionView;
    delete m_rightTableView;
    m_rightTableView = new MyTableview(listFrame(), TableView::Style::Plain, view());
    m_rightTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    View::setBackgroundColor(m_rightTableView, Qt::transparent);
    m_rightTableView->setRowHeight(Style::imageTextRowHeight);
    m_rightTableView->registerCellClass<KImageTextCell>(imageTextCellID);
    m_rightTableView->setDataSource(this);
    m_rightTableView->setDelegate(this);
    m_rightTableView->show();
    paging()->attach(m_rightTableView, noContentTipsView());
    paging()->reload(false);
}

void KSearchInformationViewController::takeRows(int first)
{
    if (first == 0)
        m_rows.clear();
    // Only rows from first on are converted, so earlier models are not rebuilt.
    m_rows.append(KInformationImageTextModel::loadInformationImageTextArray(paging()->rows().mid(first)));
}

// ---- Pictures ----

int KSearchInformationViewController::numberOfItems(CollectionView *, int)
{
    return int(m_rows.size());
}

CollectionViewCell *KSearchInformationViewController::cellForItem(CollectionView *collectionView,
                                                                  const IndexPath &indexPath)
{
    auto *cell = static_cast<KPictureCell *>(collectionView->dequeueReusableCell(pictureCellID, indexPath));
    // Out-of-range items come back unfilled.
    if (cell && indexPath.row < m_rows.size())
        CommonHelperMedia::net_setImageWithStringUrl(m_rows.at(indexPath.row).CoverImageUrl,
                                                     cell->imageView(), QString());
    return cell;
}

void KSearchInformationViewController::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_rows.size())
        showPictures(indexPath.row);
}

void KSearchInformationViewController::showPictures(int index)
{
    QList<PhotoBrowserItem> items;
    items.reserve(m_rows.size());
    // Every row becomes an item so the browser can page through them all, starting at the tapped
    // index.
    for (int row = 0; row < m_rows.size(); ++row) {
        PhotoBrowserItem item;
        item.identifier = QStringLiteral("pic");
        item.address = m_rows.at(row).HDImageUrl;
        // The picture on screen, when its item is shown, is where the browser opens from.
        if (auto *cell = qobject_cast<KPictureCell *>(m_leftCollectionView->cellForItem(IndexPath{0, row})))
            item.sourceView = cell->imageView();
        items << item;
    }
    PhotoBrowser::present(this, items, index);
}

// ---- Image-text and video items ----

int KSearchInformationViewController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

qreal KSearchInformationViewController::heightForRow(TableView *, const IndexPath &)
{
    return Style::imageTextRowHeight;
}

TableViewCell *KSearchInformationViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<KImageTextCell *>(tableView->dequeueReusableCell(imageTextCellID));
    if (cell && indexPath.row < m_rows.size()) {
        const KInformationImageTextModel &item = m_rows.at(indexPath.row);
        // defaultHead.png is the placeholder while a cover is missing or loading.
        CommonHelperMedia::net_setImageWithStringUrl(item.CoverImageUrl, cell->coverView(),
                                                     QStringLiteral("defaultHead.png"));
        cell->titleLabel()->setText(item.MethName);
    }
    return cell;
}

void KSearchInformationViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    const QString address = m_rows.at(indexPath.row).OpenUrl;
    // Only a web page opens: the address comes from the server.
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    const auto &make = DiscoverPages::shared().imageTextPage;
    if (!make || !navigationController())
        return;
    // When the factory returns no page, nothing is pushed.
    if (ViewController *page = make(address))
        navigationController()->pushViewController(page, true);
}
