/*
 * Shows teaching videos in a waterfall grid whose rows a PagedListHost owns. The host asks for
 * pages through send, which picks the search or the filter request by the current mode. take turns
 * each reply into shared frame records and hands them back with the request's ticket. The grid
 * reads its row count, cells and heights from those records, and a tap passes the row's record to
 * InstructionalCollectionBlock. setTypeDic and searchInstructionData set the mode before
 * reloading, so the first page is requested with the new values.
 */
#include "InstructionalScrollerView.h"

#include "InstructionalCollectionCell.h"
#include "InstructionalStyle.h"
#include "VideoGrid.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/NoContentTipsView.h"

#include <QLabel>

InstructionalScrollerView::InstructionalScrollerView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_requests(new VideoRequests(this))
{
    setGeometry(frame);
    const QRect inside(0, 0, frame.width(), frame.height());
    // Behind the transparent grid.
    m_tip = new NoContentTipsView(
        QRectF((inside.width() - 220) * 0.5, (inside.height() - 49 - 110) * 0.5, 220, 110).toRect(), this);
    m_tip->tipsLabel()->setText(InstructionalStyle::emptyTip);
    m_tip->hide();

    m_grid = VideoGrid::makeWaterfall(this, inside, this);
    m_grid->registerCellClass<InstructionalCollectionCell>(InstructionalCollectionCell::reuseIdentifier());
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);

    m_host = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_host->setPageSize(InstructionalStyle::pageSize);
    m_host->setSender([this](const PageRequest &request) { send(request); });
    // Pull-down refresh is allowed only when the reachability check does not report the host as
    // unreachable.
    m_host->setPullDownCheck(
        [] { return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable; });
    m_host->attach(m_grid, m_tip);
    m_grid->show();
}

const InstructionalCollectionFrame &InstructionalScrollerView::frameAt(int row) const
{
    // A row that is out of range or holds no frame gives this empty frame, whose height is 0 and
    // whose record is empty.
    static const InstructionalCollectionFrame none;
    const InstructionalFrameRef frame = m_host->rows().value(row).value<InstructionalFrameRef>();
    return frame ? *frame : none;
}

void InstructionalScrollerView::setTypeDic(const QVariantMap &typeDic, int adaptationType, int orderByType)
{
    m_isSearch = false;
    // The filter is reset on every call, so a label left out here does not carry over from an
    // earlier call.
    m_filter = {};
    if (!typeDic.isEmpty()) {
        m_filter.parentLabelId = typeDic.value(QStringLiteral("ID")).toString();
        m_filter.labelId = typeDic.value(QStringLiteral("LabelItem")).toString();
    }
    m_filter.adaptationType = adaptationType;
    m_filter.orderByType = orderByType;
    m_host->reload();
}

void InstructionalScrollerView::searchInstructionData(const QString &word)
{
    m_isSearch = true;
    m_word = word;
    m_host->reload();
}

void InstructionalScrollerView::clearSearchData()
{
    m_host->clearToEmpty();
}

void InstructionalScrollerView::send(const PageRequest &request)
{
    const quint64 ticket = request.ticket;
    // The ticket travels with the reply so the host can tell which request it answers.
    auto answer = [this, ticket](const VideoRequests::TeachingPageResult &result) { take(ticket, result); };
    const bool sent = m_isSearch ? m_requests->teachingSearch(m_word, request.parameters, answer)
                                 : m_requests->teachingPage(m_filter, request.parameters, answer);
    // A request that could not be sent is failed at once with its ticket, so the host does not
    // wait for a reply.
    if (!sent)
        m_host->pageFailed(ticket);
}

void InstructionalScrollerView::take(quint64 ticket, const VideoRequests::TeachingPageResult &result)
{
    if (!result.succeeded()) {
        // The alert depends on pageFailed's answer for this ticket, so a failure the host sets
        // aside stays silent.
        if (m_host->pageFailed(ticket))
            CommonHelper::showAlertWithMsg(InstructionalStyle::requestFailed, 1);
        return;
    }
    if (!result.payload) {
        if (m_host->pageFailed(ticket))
            CommonHelper::showAlertWithMsg(InstructionalStyle::loadFailed, 1);
        return;
    }
    QVariantList rows;
    rows.reserve(result.payload->size());
    for (const InstructionalCollectionModel &model : *result.payload)
        rows.append(QVariant::fromValue(std::make_shared<const InstructionalCollectionFrame>(model)));
    m_host->pageArrived(ticket, rows);
}

int InstructionalScrollerView::numberOfItems(CollectionView *, int)
{
    return m_host->rowCount();
}

CollectionViewCell *InstructionalScrollerView::cellForItem(CollectionView *collectionView,
                                                           const IndexPath &indexPath)
{
    auto *cell = static_cast<InstructionalCollectionCell *>(
        collectionView->dequeueReusableCell(InstructionalCollectionCell::reuseIdentifier(), indexPath));
    cell->setQdInstructionalFrame(frameAt(indexPath.row));
    return cell;
}

qreal InstructionalScrollerView::heightForItemAtIndexPath(CollectionView *, FQWaterflowLayout *,
                                                          const IndexPath &indexPath)
{
    return frameAt(indexPath.row).cellHeight();
}

void InstructionalScrollerView::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    if (InstructionalCollectionBlock && indexPath.row < count())
        InstructionalCollectionBlock(frameAt(indexPath.row).qdInstructionalModel());
}
