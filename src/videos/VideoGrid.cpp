#include "VideoGrid.h"

#include "QDVideoCollectionCell.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/NoContentTipsView.h"
#include "net/request/FormRequest.h"
#include "net/request/ParsedReply.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "net/request/postRequest.h"
#include "platform/util/VariantText.h"

#include <QLabel>

namespace {
const QString kLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
} // namespace

VideoGrid::VideoGrid(QWidget *page, const QRect &frame, const QString &action, const QVariantMap &params,
                     Transport transport, QObject *parent)
    : QObject(parent), m_action(action), m_params(params), m_transport(transport)
{
    auto *layout = new FQWaterflowLayout;
    layout->setDelegate(this);
    layout->setFQWaterInsets(QMarginsF(5, 5, 5, 5));
    layout->setInterItemRowSpacing(5);
    layout->setInterItemColumnSpacing(5);
    layout->setNumberOfColumns(2);
    m_grid = new MyCollectionView(frame, layout, page);
    m_grid->registerCellClass<QDVideoCollectionCell>(QDVideoCollectionCell::reuseIdentifier());
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);

    m_tip = new NoContentTipsView(
        QRectF((frame.width() - 220) * 0.5, (frame.height() - 49 - 110) * 0.5, 220, 110).toRect(), page);
    m_tip->tipsLabel()->setText(QStringLiteral("暂无内容"));

    m_host = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_host->setSender([this](const PageRequest &request) { send(request); });
    m_host->setPullDownCheck(
        [] { return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable; });
    m_host->attach(m_grid, m_tip);
    m_host->setFailureTip(NoContentTipsStyle::failureText());
    // Shown only now: a grid shown on a visible page asks for its items at once.
    m_grid->show();
    if (transport == Transport::Session)
        m_client = new SessionClient(this);
}

VideoGrid::~VideoGrid()
{
    // A reply that arrives later has no grid to fill.
    for (auto it = m_forms.keyBegin(); it != m_forms.keyEnd(); ++it)
        (*it)->cancel();
}

const QDVideoCollectionFrame &VideoGrid::frameAt(int row) const
{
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
    QVariantMap param = m_params;
    param.insert(request.parameters);
    if (m_transport == Transport::Session) {
        const quint64 ticket = request.ticket;
        m_client->post(
            SessionLinkPostRequest::getSessionLinkParametersAction(m_action, param),
            [this, ticket](const ParsedReply &reply) { take(ticket, reply); },
            [this, ticket](const ParsedReply &) { m_host->pageFailed(ticket); });
        return;
    }
    // Only the newest request's reply applies; an older one is not waited for.
    if (m_lastForm) {
        m_forms.remove(m_lastForm);
        m_lastForm->cancel();
    }
    FormRequest *form = postRequest::postWithDictionaryParams(param, m_action, this, 0);
    if (!form) {
        m_host->pageFailed(request.ticket);
        return;
    }
    m_lastForm = form;
    m_forms.insert(form, request.ticket);
}

void VideoGrid::requestFinished(FormRequest *request)
{
    const quint64 ticket = m_forms.take(request);
    take(ticket, request->reply());
}

void VideoGrid::requestFailed(FormRequest *request)
{
    m_host->pageFailed(m_forms.take(request));
}

void VideoGrid::take(quint64 ticket, const ParsedReply &reply)
{
    if (!reply.isSuccess()) {
        m_host->pageFailed(ticket);
        return;
    }
    const std::optional<QVariantMap> value = reply.valueObject();
    if (!value) {
        CommonHelper::showAlertWithMsg(kLoadFailed, 1);
        m_host->pageFailed(ticket);
        return;
    }
    QVariantList rows;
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
    if (onSelect && indexPath.row < count())
        onSelect(frameAt(indexPath.row).qdVideoModel());
}
