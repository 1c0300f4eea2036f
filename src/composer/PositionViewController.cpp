/*
 * The place picker's table has "不显示" at row 0 and one row for each place the PagedListHost holds.
 * The first location fix triggers the host's reload. The host asks for pages through
 * getNearbySearch and gets answers back through pageArrived with its ticket. rowsTaken lets
 * takePlaces copy the new names into m_cityArray, and rowsChanged shows the table. m_searcher
 * decides which search answer still counts.
 */
#include "PositionViewController.h"

#include "kit/ui/Palette.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QDebug>
#include <QLabel>

namespace {

const QString kCellId = QStringLiteral("cityTableCell");
const QString kCheckName = QStringLiteral("check");

// A default row with a check mark at its right end while it is the current choice.
class CityTableCell : public TableViewCell
{
public:
    explicit CityTableCell(const QString &identifier) : TableViewCell(Style::Default, identifier)
    {
        m_check = new QLabel(QStringLiteral("✓"), this);
        m_check->setObjectName(kCheckName);
        m_check->setFont(Fonts::system(17));
        QPalette palette = m_check->palette();
        palette.setColor(QPalette::WindowText, Palette::salmon);
        m_check->setPalette(palette);
        m_check->setAlignment(Qt::AlignCenter);
        // Taps pass through the label to the row beneath it.
        m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setChecked(bool checked) { m_check->setVisible(checked); }

protected:
    void layoutContentView() override
    {
        TableViewCell::layoutContentView();
        // The mark sits in a 30-point-wide strip 10 points from the right edge, the full height of
        // the row.
        m_check->setGeometry(width() - 40, 0, 30, height());
        // Raised so the content view's own labels cannot cover it.
        m_check->raise();
    }

private:
    QLabel *m_check = nullptr;
};

} // namespace

PositionViewController::PositionViewController(QObject *parent) : PublicController(parent)
{
    // The host holds the places; the table shows "不显示" above them.
    m_paging = new PagedListHost(QStringLiteral("pageCapacity"), this);
    m_paging->setPageSize(kPageCapacity);
    m_paging->setSender([this](const PageRequest &request) { getNearbySearch(request); });
    m_paging->setAsksPastShortPages(true);
    m_paging->setPullDownCheck([this] { return pullDownSearches(); });
    // Host row r becomes table row r + 1, because row 0 is "不显示". Example: host row 0 shows at
    // table row 1.
    m_paging->setRowPlacement([](int row) { return IndexPath{0, row + 1}; });
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) { takePlaces(first); });
    connect(m_paging, &PagedListHost::rowsChanged, this, [this] {
        // The table stays hidden until the first rows arrive.
        m_cityTable->setHidden(false);
        hiddenActivity(true);
    });
}

int PositionViewController::cityPage() const
{
    // Never below 1. Example: before any page is held, with nothing loading, it returns 1.
    return std::max(m_paging->isLoading() ? m_paging->loadingPage() : m_paging->pageIndex(), 1);
}

PositionViewController::~PositionViewController()
{
    // Location updates may still run if no fix came before the screen went away.
    Kits::map().stopUpdatingLocation();
}

void PositionViewController::setSelectCityName(const QString &name)
{
    m_selectCityName = name.isEmpty() ? kNoPlace : name;
    // More than one entry means at least one place is listed beside "不显示".
    if (m_cityArray.size() > 1 && m_cityTable) {
        m_cityTable->reloadData();
        m_cityTable->setHidden(false);
    }
}

void PositionViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Reset so a reloaded view takes the next fix as its first.
    m_fristLocation = false;
    if (m_selectCityName.isEmpty())
        m_selectCityName = kNoPlace;
    m_cityArray = {kNoPlace};

    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    SetNavStateTitle(QStringLiteral("地点"), Qt::black, QColor(), QStringLiteral("<"), Palette::salmon,
                     QColor(), QString(), QColor(), QColor(), false);

    QPointer<PositionViewController> self(this);
    // The callback checks the guard because the screen may be gone by the time a fix arrives.
    Kits::map().startUpdatingLocation([self](const GeoCoordinate &coordinate) {
        if (self)
            self->didUpdateLocation(coordinate);
    });

    m_cityTable = new MyTableview(
        QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - ScreenMetrics::topBarsHeight()).toRect(),
        TableView::Style::Plain, view());
    m_cityTable->registerCellClass<CityTableCell>(kCellId);
    m_cityTable->setDataSource(this);
    m_cityTable->setDelegate(this);
    m_paging->attach(m_cityTable);
    m_cityTable->setHidden(true);
    // The activity shows until rowsChanged hides it.
    hiddenActivity(false);
}

void PositionViewController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // Late answers are dropped.
    delete m_searcher;
}

void PositionViewController::didUpdateLocation(const GeoCoordinate &coordinate)
{
    // Only the first fix becomes the search centre and starts the reload.
    if (!m_fristLocation) {
        m_fristLocation = true;
        m_fristMyLocation = coordinate;
        m_paging->reload(false); // the activity shows meanwhile
    }
    // Runs after every fix, so at most one is taken.
    Kits::map().stopUpdatingLocation();
}

void PositionViewController::getNearbySearch(const PageRequest &request)
{
    // Replacing the searcher makes any earlier search's answer fail the check below.
    delete m_searcher;
    m_searcher = new QObject(this);
    NearbySearchOption option;
    option.pageIndex = request.pageIndex;
    option.pageCapacity = kPageCapacity;
    option.sortType = 1;
    option.location = m_fristMyLocation;
    option.radius = kRadius;
    option.keyword = QStringLiteral("小区");
    QPointer<QObject> searcher = m_searcher;
    const quint64 ticket = request.ticket;
    // The searcher is a child of this, so a null searcher also covers this screen having been
    // destroyed before the answer came.
    const bool sent = Kits::map().searchNearby(
        option, m_searcher, [this, searcher, ticket](const QList<MapPlace> &places, int error) {
            if (searcher && searcher == m_searcher)
                onSearchResult(ticket, places, error);
        });
    qDebug().noquote() << (sent ? QStringLiteral("周边检索发送成功") : QStringLiteral("周边检索发送失败"));
}

// A failed search is only logged: the rows stay and the control keeps turning until another pull
// supersedes it.
void PositionViewController::onSearchResult(quint64 ticket, const QList<MapPlace> &places, int error)
{
    if (error == NearbySearchNoError) {
        QVariantList names;
        names.reserve(places.size());
        for (const MapPlace &place : places)
            names.append(place.name);
        // The host matches the ticket to its request, so it can tell answers to old requests
        // apart.
        m_paging->pageArrived(ticket, names);
    } else if (error == NearbySearchAmbiguousStart) {
        qDebug().noquote() << QStringLiteral("起始点有歧义");
    } else {
        qDebug().noquote() << QStringLiteral("抱歉，未找到结果");
    }
}

void PositionViewController::takePlaces(int first)
{
    // A fresh list from the first row: everything past "不显示" is dropped.
    if (first == 0)
        m_cityArray = {kNoPlace};
    const QVariantList &places = m_paging->rows();
    // Appends only rows from first on. Example: with 20 held, a second page gives first = 20, and
    // host rows 20 to 39 land at m_cityArray 21 to 40.
    for (int row = first; row < places.size(); ++row)
        m_cityArray.append(places.at(row).toString());
    // A choice that is no longer listed falls back to "不显示".
    if (!m_cityArray.contains(m_selectCityName)) {
        m_selectCityName = kNoPlace;
        if (first > 0) // the rows held are not drawn again: the first one takes the check
            m_cityTable->reloadRows({IndexPath{0, 0}});
    }
}

// Past page 1 a pull-down searches from the first page again; on it, it only shows the list.
bool PositionViewController::pullDownSearches()
{
    // Returning true lets the host search again from page 1.
    if (m_paging->pageIndex() >= 2)
        return true;
    m_cityTable->reloadData();
    m_cityTable->setHidden(false);
    return false;
}

int PositionViewController::numberOfRows(TableView *, int)
{
    return int(m_cityArray.size());
}

TableViewCell *PositionViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The static cast relies on kCellId being registered as CityTableCell.
    auto *cell = static_cast<CityTableCell *>(tableView->dequeueReusableCell(kCellId));
    // value() gives an empty string for a row out of range.
    const QString text = m_cityArray.value(indexPath.row);
    cell->textLabel()->setText(text);
    cell->setChecked(text == m_selectCityName);
    return cell;
}

void PositionViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const QString text = m_cityArray.value(indexPath.row);
    // The delegate gets the text even for "不显示"; the screen is popped after it either way.
    if (PositionViewControllerDelegate *delegate = m_delegate.get())
        delegate->selectCityName(text);
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PositionViewController::NavButtonClick(Button *sender)
{
    // Only the left button pops; other tags are ignored.
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}
