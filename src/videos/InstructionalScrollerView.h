#pragma once

#include "InstructionalCollectionFrame.h"
#include "VideoRequests.h"

#include "kit/list/PagedListHost.h"
#include "kit/waterfall/FQWaterflowLayout.h"

#include <QWidget>

#include <functional>
#include <memory>

class MyCollectionView;
class NoContentTipsView;

// The two-column waterfall of teaching videos, twenty a page by "ShowIndexNum", in filter mode
// (label, audience and order) or search mode (a word). Each reply's items become frame records
// once. A change of filter, a new search and a clear drop the replies of earlier requests, so an
// old reply never replaces the new rows; a failed further page gives its number back.
class InstructionalScrollerView : public QWidget,
                                  public FQWaterflowLayoutDelegate,
                                  public CollectionViewDataSource
{
    Q_OBJECT
public:
    explicit InstructionalScrollerView(const QRect &frame, QWidget *parent = nullptr);

    // Filter mode with these values; page 1 at once. An empty label dictionary means every label;
    // otherwise "ID" is the parent label and "LabelItem" the label.
    void setTypeDic(const QVariantMap &typeDic, int adaptationType, int orderByType);
    // Search mode with the word as typed; page 1 at once.
    void searchInstructionData(const QString &word);
    // No rows and the tip; mode and word stay.
    void clearSearchData();

    bool isSearch() const { return m_isSearch; }
    QString selectSearchString() const { return m_word; }
    int count() const { return m_host->rowCount(); }
    const InstructionalCollectionFrame &frameAt(int row) const;
    MyCollectionView *instructionalCollection() const { return m_grid; }
    NoContentTipsView *instructionalNocontTips() const { return m_tip; }
    PagedListHost *host() const { return m_host; }

    // Runs with the tapped item.
    std::function<void(const InstructionalCollectionModel &)> InstructionalCollectionBlock;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    qreal heightForItemAtIndexPath(CollectionView *collectionView, FQWaterflowLayout *layout,
                                   const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void send(const PageRequest &request);
    void take(quint64 ticket, const VideoRequests::TeachingPageResult &result);

    bool m_isSearch = false;
    QString m_word;
    VideoRequests::TeachingFilter m_filter;
    MyCollectionView *m_grid = nullptr;
    NoContentTipsView *m_tip = nullptr;
    PagedListHost *m_host = nullptr;
    VideoRequests *m_requests = nullptr;
};

using InstructionalFrameRef = std::shared_ptr<const InstructionalCollectionFrame>;
Q_DECLARE_METATYPE(InstructionalFrameRef)
