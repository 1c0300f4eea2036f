/*
 * Declares the three search result lists. The video list serves its collection view as its own
 * data source and delegate. The tutorial and academy lists share KSearchTextListController, which
 * answers the table callbacks through four hooks: cellIdentifier, rowCount, rowText and open. Each
 * subclass fills these hooks from its own model list. Each list passes its emptyText into the base
 * Kind in its constructor, and dataArr exposes the held models read-only.
 */
#pragma once

#include "KSearchResultViewController.h"
#include "SearchModels.h"

#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/TableView.h"
#include "videos/KVideoModel.h"

#include <QList>
#include <QPointer>

class MyCollectionView;
class MyTableview;

// The teaching videos found for a word ("6208"), two squares a row; a tap opens the video's page.
class KSearchVideoViewController : public KSearchResultViewController,
                                   public CollectionViewDataSource,
                                   public CollectionViewDelegate
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有搜索到教学视频");
    // The same identifier registers the cell class and dequeues it, so the two uses must match.
    static inline const QString cellID = QStringLiteral("VideoCell");

    KSearchVideoViewController(const QString &action, const QString &searchKey, QObject *parent = nullptr);

    MyCollectionView *collectionView() const { return m_collectionView; }
    ScrollView *listView() const override;
    // Read-only view of the models built by takeRows, in the order the pages arrived.
    const QList<KVideoModel> &dataArr() const { return m_rows; }

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void setupListView() override;
    void takeRows(int first) override;

private:
    // QPointer turns null once the grid is destroyed along with the view it belongs to.
    QPointer<MyCollectionView> m_collectionView;
    // Kept in step with paging()->rows() by takeRows; the grid's item count is its size.
    QList<KVideoModel> m_rows;
};

// The shared table of the tutorial and academy lists: one text row per result.
class KSearchTextListController : public KSearchResultViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    using KSearchResultViewController::KSearchResultViewController;
    MyTableview *tableView() const { return m_tableView; }
    ScrollView *listView() const override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void setupListView() override;
    // Registered in setupListView and dequeued in cellForRow, so it must return the same text on
    // every call.
    virtual QString cellIdentifier() const = 0;
    // The table's row count; cellForRow and didSelectRow compare rows against it before calling
    // rowText or open.
    virtual int rowCount() const = 0;
    // Called only with row below rowCount().
    virtual QString rowText(int row) const = 0;
    // Called only with row in [0, rowCount()).
    virtual void open(int row) = 0;

private:
    // Null once the table is destroyed with its parent view.
    QPointer<MyTableview> m_tableView;
};

// The image-text tutorials found for a word ("4806"); a tap opens the tutorial's page.
class KSearchTutoriaViewController : public KSearchTextListController
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有搜索到教程");

    KSearchTutoriaViewController(const QString &action, const QString &searchKey, QObject *parent = nullptr);
    const QList<KTutoriaModel> &dataArr() const { return m_rows; }

protected:
    void takeRows(int first) override;
    QString cellIdentifier() const override { return QStringLiteral("tCell"); }
    int rowCount() const override { return int(m_rows.size()); }
    // Uses at() without a check; callers keep row below rowCount().
    QString rowText(int row) const override { return m_rows.at(row).Title; }
    void open(int row) override;

private:
    // Tutorial models appended page by page by takeRows.
    QList<KTutoriaModel> m_rows;
};

// The academies found for a word ("2510"); a tap opens the academy's page.
class KSearchAcademyViewController : public KSearchTextListController
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有搜索到院校");

    KSearchAcademyViewController(const QString &action, const QString &searchKey, QObject *parent = nullptr);
    const QList<KAcademyModel> &dataArr() const { return m_rows; }

protected:
    void takeRows(int first) override;
    QString cellIdentifier() const override { return QStringLiteral("cell"); }
    int rowCount() const override { return int(m_rows.size()); }
    // Uses at() without a check; callers keep row below rowCount().
    QString rowText(int row) const override { return m_rows.at(row).Name; }
    void open(int row) override;

private:
    // Academy models appended page by page by takeRows.
    QList<KAcademyModel> m_rows;
};
