#include "PositionViewController.h"

#include "core/common/CommonHelper.h"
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
        m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setChecked(bool checked) { m_check->setVisible(checked); }

protected:
    void layoutContentView() override
    {
        TableViewCell::layoutContentView();
        m_check->setGeometry(width() - 40, 0, 30, height());
        m_check->raise();
    }

private:
    QLabel *m_check = nullptr;
};

} // namespace

PositionViewController::PositionViewController(QObject *parent) : PublicController(parent) {}

PositionViewController::~PositionViewController()
{
    Kits::map().stopUpdatingLocation();
}

void PositionViewController::setSelectCityName(const QString &name)
{
    m_selectCityName = name.isEmpty() ? kNoPlace : name;
    if (m_cityArray.size() > 1 && m_cityTable) {
        m_cityTable->reloadData();
        m_cityTable->setHidden(false);
    }
}

void PositionViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_fristLocation = false;
    m_cityPage = 1;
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
    m_cityTable->setMyTableDelegate(this);
    m_cityTable->setHidden(true);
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
    if (!m_fristLocation) {
        m_fristLocation = true;
        m_fristMyLocation = coordinate;
        getNearbySearch();
    }
    Kits::map().stopUpdatingLocation();
}

void PositionViewController::getNearbySearch()
{
    delete m_searcher;
    m_searcher = new QObject(this);
    NearbySearchOption option;
    option.pageIndex = m_cityPage;
    option.pageCapacity = kPageCapacity;
    option.sortType = 1;
    option.location = m_fristMyLocation;
    option.radius = kRadius;
    option.keyword = QStringLiteral("小区");
    QPointer<QObject> searcher = m_searcher;
    const bool sent = Kits::map().searchNearby(option, m_searcher,
                                               [this, searcher](const QList<MapPlace> &places, int error) {
                                                   if (searcher && searcher == m_searcher)
                                                       onSearchResult(places, error);
                                               });
    qDebug().noquote() << (sent ? QStringLiteral("周边检索发送成功") : QStringLiteral("周边检索发送失败"));
}

void PositionViewController::onSearchResult(const QList<MapPlace> &places, int error)
{
    if (error == NearbySearchNoError) {
        for (const MapPlace &place : places)
            m_cityArray.append(place.name);
        if (!m_cityArray.contains(m_selectCityName))
            m_selectCityName = kNoPlace;
        m_cityTable->reloadData();
        m_cityTable->setHidden(false);
        endRefreshing();
        hiddenActivity(true);
    } else if (error == NearbySearchAmbiguousStart) {
        qDebug().noquote() << QStringLiteral("起始点有歧义");
    } else {
        qDebug().noquote() << QStringLiteral("抱歉，未找到结果");
    }
}

void PositionViewController::endRefreshing()
{
    CommonHelper::endRefreshMyTable(m_cityTable);
}

int PositionViewController::numberOfRows(TableView *, int)
{
    return int(m_cityArray.size());
}

TableViewCell *PositionViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<CityTableCell *>(tableView->dequeueReusableCell(kCellId));
    const QString text = m_cityArray.value(indexPath.row);
    cell->textLabel()->setText(text);
    cell->setChecked(text == m_selectCityName);
    return cell;
}

void PositionViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const QString text = m_cityArray.value(indexPath.row);
    if (PositionViewControllerDelegate *delegate = m_delegate.get())
        delegate->selectCityName(text);
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PositionViewController::PullRefreshData()
{
    if (m_cityPage < 2) {
        m_cityTable->reloadData();
        m_cityTable->setHidden(false);
        endRefreshing();
        return;
    }
    m_cityPage = 1;
    m_cityArray = {kNoPlace};
    getNearbySearch();
}

void PositionViewController::TheDrop_downRefreshData()
{
    ++m_cityPage;
    getNearbySearch();
}

void PositionViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}
