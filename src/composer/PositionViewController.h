#pragma once

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"
#include "platform/kits/MapKit.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QPointer>
#include <QStringList>

class PositionViewControllerDelegate
{
public:
    virtual ~PositionViewControllerDelegate() = default;
    // The chosen row's text, "不显示" included.
    virtual void selectCityName(const QString &name) = 0;
};

// The place picker "地点": takes the phone's position once, lists the residential places nearby
// ("小区") page by page under a first row "不显示", and hands the chosen name back.
class PositionViewController : public PublicController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kNoPlace = QStringLiteral("不显示");
    static constexpr int kPageCapacity = 20;
    static constexpr int kRadius = 1000;

    explicit PositionViewController(QObject *parent = nullptr);
    ~PositionViewController() override;

    void setDelegate(PositionViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    QString selectCityName() const { return m_selectCityName; }
    // The current choice; reloads the list when it already holds places.
    void setSelectCityName(const QString &name);

    QStringList cityArray() const { return m_cityArray; }
    // The page last asked for.
    int cityPage() const;
    PagedListHost *paging() const { return m_paging; }
    MyTableview *cityTable() const { return m_cityTable; }

    void NavButtonClick(Button *sender) override;

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void didUpdateLocation(const GeoCoordinate &coordinate);
    void getNearbySearch(const PageRequest &request);
    void onSearchResult(quint64 ticket, const QList<MapPlace> &places, int error);
    void takePlaces(int first);
    bool pullDownSearches();

    WeakDelegate<PositionViewControllerDelegate> m_delegate;
    QString m_selectCityName = kNoPlace;
    QStringList m_cityArray{kNoPlace};
    PagedListHost *m_paging = nullptr;
    bool m_fristLocation = false;
    GeoCoordinate m_fristMyLocation;
    // Results of a search are taken only while its object is the current one.
    QPointer<QObject> m_searcher;
    MyTableview *m_cityTable = nullptr;
};
