/*
 * Builds and feeds a two-column video waterfall. PagedListHost keeps the rows and paging and calls
 * send for each page. send asks VideoRequests, and take turns the reply's "VideoList" into shared
 * frame records that it hands back to the host. The grid's data source and layout delegate read
 * those records by row for counts, heights, cells and taps.
 */
#include "VideoGrid.h"

#include "QDVideoCollectionCell.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/util/VariantText.h"

#include <QLabel>

namespace {
// Shown when a reply succeeded but carried no readable payload.
const QString kLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
} // namespace

VideoGrid::VideoGrid(QWidget *page, const QRect &frame, const OutgoingAction &list, Transport transport,
                     QObject *parent)
    : QObject(parent), m_list(list), m_transport(transport), m_requests(new VideoRequests(this))
{
    m_grid = makeWaterfall(page, frame, this);
    m_grid->registerCellClass<QDVideoCollectionCell>(QDVideoCollectionCell::reuseIdentifier());
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);

    // The tip is centred in the grid's frame after 49 is taken off its height. For a 375 by 667
    // frame it sits at x 77.5, y 254.
    m_tip = new NoContentTipsView(
        QRectF((frame.width() - 220) * 0.5, (frame.height() - 49 - 110) * 0.5, 220, 110).toRect(), page);
    m_tip->tipsLabel()->setText(QStringLiteral("暂无内容"));

    // The host writes its page number under "ShowIndexNum" in each request.
    m_host = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_host->setSender([this](const PageRequest &request) { send(request); });
    // A pull-down is refused while the host is unreachable, and the check shows its own alert.
    m_host->setPullDownCheck(
        [] { return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable; });
    m_host->attach(m_grid, m_tip);
    m_host->setFailureTip(NoContentTipsStyle::failureText());
    // Shown only now: a grid shown on a visible page asks for its items at once.
    m_grid->show();
}

MyCollectionView *VideoGrid::makeWaterfall(QWidget *page, const QRect &frame,
                                           FQWaterflowLayoutDelegate *delegate)
{
    auto *layout = new FQWaterflowLayout;
    layout->setDelegate(delegate);
    layout->setFQWaterInsets(QMarginsF(5, 5, 5, 5));
    layout->setInterItemRowSpacing(5);
    layout->setInterItemColumnSpacing(5);
    layout->setNumberOfColumns(2);
    return new MyCollectionView(frame, layout, page);
}

VideoGrid::~VideoGrid()
{
    delete m_requests; // a reply that arrives later has no grid to fill
}

const QDVideoCollectionFrame &VideoGrid::frameAt(int row) const
{
    // A row out of range, or one not holding a VideoFrameRef, gives this empty frame: height 0 and
    // an empty model.
    static const QDVideoCollectionFrame none;
    const VideoFrameRef frame = m_host->rows().value(row).value<VideoFrameRef>();
    return frame ? *frame : none;
}

void VideoGrid::reload()
{
    m_host->reload();
}

void VideoGrid::send(const PageRequest &request)
{
    // Only the newest request's reply applies; an older one is not waited for.
    const quint64 ticket = request.ticket;
    // When the request cannot even start, its page fails at once, because no reply will ever come.
    if (!m_requests->page(m_list, request.parameters, m_transport == Transport::Session,
                          [this, ticket](const VideoRequests::PageResult &result) { take(ticket, result); }))
        m_host->pageFailed(ticket);
}

void VideoGrid::take(quint64 ticket, const VideoRequests::PageResult &result)
{
    // A reply that did not succeed fails its page without an alert. A succeeded reply with no
    // payload also alerts.
    if (!result.succeeded()) {
        m_host->pageFailed(ticket);
        return;
    }
    const std::optional<QVariantMap> &value = result.payload;
    if (!value) {
        CommonHelper::showAlertWithMsg(kLoadFailed, 1);
        m_host->pageFailed(ticket);
        return;
    }
    QVariantList rows;
    // A "VideoList" that is not a list turns into an empty QVariantList, so the page arrives with
    // no rows instead of failing.
    const QVariant list = VariantText::normalised(value->value(QStringLiteral("VideoList")));
    const QList<QDVideoCollectionModel> models = QDVideoCollectionModel::modelsWithArray(list.toList());
    rows.reserve(models.size());
    for (const QDVideoCollectionModel &model : models)
        rows.append(QVariant::fromValue(std::make_shared<const QDVideoCollectionFrame>(model)));
    m_host->pageArrived(ticket, rows);
}

int VideoGrid::numberOfItems(CollectionView *, int)
{
    return m_host->rowCount();
}

CollectionViewCell *VideoGrid::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell = static_cast<QDVideoCollectionCell *>(
        collectionView->dequeueReusableCell(QDVideoCollectionCell::reuseIdentifier(), indexPath));
    cell->setQdVideoFrame(frameAt(indexPath.row));
    // onHeader is read at tap time, so setting it after the cells exist still takes effect.
    cell->setHeaderClick([this](const QDVideoCollectionModel &model) {
        if (onHeader)
            onHeader(model);
    });
    return cell;
}

qreal VideoGrid::heightForItemAtIndexPath(CollectionView *, FQWaterflowLayout *, const IndexPath &indexPath)
{
    return frameAt(indexPath.row).cellHeight();
}

void VideoGrid::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    // The row is checked against the host's count, and nothing happens without an onSelect.
    if (onSelect && indexPath.row < count())
        onSelect(frameAt(indexPath.row).qdVideoModel());
}
