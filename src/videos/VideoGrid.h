#pragma once

#include "QDVideoCollectionFrame.h"

#include "VideoRequests.h"
#include "kit/list/PagedListHost.h"
#include "kit/waterfall/FQWaterflowLayout.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include <functional>
#include <memory>

class MyCollectionView;
class NoContentTipsView;

// The two-column waterfall of entertainment videos that the label pages and the hot and own
// screens share: the grid, its empty tip "暂无内容" and paging of 20 by "ShowIndexNum". Each reply's
// "VideoList" becomes frame records once; a failed or refused further page gives its page number
// back, so the next pull-up asks for it again. A failed first page shows the tip saying so.
class VideoGrid : public QObject, public FQWaterflowLayoutDelegate, public CollectionViewDataSource
{
    Q_OBJECT
public:
    // How strictly the list reads a reply: any whole reply, or only a 2xx one with a JSON object.
    enum class Transport
    {
        Form,
        Session
    };

    // Builds the grid at frame in page; list is the video list it pages (VideoRequests builds it).
    VideoGrid(QWidget *page, const QRect &frame, const OutgoingAction &list, Transport transport,
              QObject *parent = nullptr);
    ~VideoGrid() override;

    // A two-column waterfall at frame in page with insets and gaps of 5, its heights asked of delegate.
    static MyCollectionView *makeWaterfall(QWidget *page, const QRect &frame,
                                           FQWaterflowLayoutDelegate *delegate);

    MyCollectionView *grid() const { return m_grid; }
    NoContentTipsView *emptyTip() const { return m_tip; }
    PagedListHost *host() const { return m_host; }
    int count() const { return m_host->rowCount(); }
    const QDVideoCollectionFrame &frameAt(int row) const;

    // Page 1 again, starting the pull-down indicator; a request under way is dropped.
    void reload();

    std::function<void(const QDVideoCollectionModel &)> onSelect;
    std::function<void(const QDVideoCollectionModel &)> onHeader;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    qreal heightForItemAtIndexPath(CollectionView *collectionView, FQWaterflowLayout *layout,
                                   const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void send(const PageRequest &request);
    void take(quint64 ticket, const VideoRequests::PageResult &result);

    OutgoingAction m_list;
    Transport m_transport;
    MyCollectionView *m_grid = nullptr;
    NoContentTipsView *m_tip = nullptr;
    PagedListHost *m_host = nullptr;
    VideoRequests *m_requests = nullptr;
};

using VideoFrameRef = std::shared_ptr<const QDVideoCollectionFrame>;
Q_DECLARE_METATYPE(VideoFrameRef)
