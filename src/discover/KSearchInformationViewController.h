#pragma once

#include "KSearchResultViewController.h"
#include "SearchModels.h"

#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/TableView.h"

#include <QList>
#include <QPointer>

class MyCollectionView;
class MyTableview;
class SegmentedControl;

// The study materials found for a word ("2620") in two kinds, switched at the top: pictures in a
// four-column grid that opens the photo browser, and image-text or video items in a table that
// open the item's own page. A switch empties the list, drops the other kind's replies and asks
// for page 1 of the chosen kind. There is no pull-down.
class KSearchInformationViewController : public KSearchResultViewController,
                                         public CollectionViewDataSource,
                                         public CollectionViewDelegate,
                                         public TableViewDataSource,
                                         public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有搜索到资料");
    static inline const QString pictureCellID = QStringLiteral("PicCell");
    static inline const QString imageTextCellID = QStringLiteral("ImageTextCell");
    struct Style
    {
        static constexpr qreal segmentHeight = 44;
        static constexpr qreal imageTextRowHeight = 70;
        static inline const QColor background{0xEF, 0xEF, 0xEF};
        static inline const QColor segmentBorder{0xE0, 0xE0, 0xE0};
    };

    KSearchInformationViewController(const QString &action, const QString &searchKey,
                                     QObject *parent = nullptr);

    // 2 pictures, 1 image-text or video.
    int typeCode() const { return m_typeCode; }
    SegmentedControl *segment() const { return m_segment; }
    MyCollectionView *leftCollectionView() const { return m_leftCollectionView; }
    MyTableview *rightTableView() const { return m_rightTableView; }
    ScrollView *listView() const override;
    const QList<KInformationImageTextModel> &dataArr() const { return m_rows; }

    void switchView(int kind);

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void setupListView() override;
    void takeRows(int first) override;
    SearchRequests::MaterialKind materialKind() const override;

private:
    void prepareSegment();
    void prepareCollectionView();
    void prepareTableView();
    void didClickSegmentedControlAction(int index);
    QRect listFrame() const;
    void showPictures(int index);

    int m_typeCode = 2;
    SegmentedControl *m_segment = nullptr;
    QPointer<MyCollectionView> m_leftCollectionView;
    QPointer<MyTableview> m_rightTableView;
    QList<KInformationImageTextModel> m_rows;
};
