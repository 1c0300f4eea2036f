/*
 * Connects a result list to PagedListHost, which decides which page to ask for, and to
 * SearchRequests, which fetches it. The host calls sendPage through its sender. sendPage tags the
 * request with the host's ticket and reports back pageArrived or pageFailed. Before taking a page
 * the host calls pageIsNew, which compares the page's repeat keys with those of the page taken
 * last. Once rows are taken, the new keys are stored and takeRows lets the subclass build its
 * models. viewDidLoad must make the tip before setupListView, because subclasses attach it there.
 */
#include "KSearchResultViewController.h"

#include "kit/list/NoContentTipsView.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/ScreenMetrics.h"

#include <QDebug>
#include <QLabel>

KSearchResultViewController::KSearchResultViewController(const QString &action, const QString &searchKey,
                                                         const Kind &kind, QObject *parent)
    : PublicController(parent), m_action(action), m_searchKey(searchKey), m_kind(kind),
      m_paging(new PagedListHost(SearchRequests::pageSizeKey, this)), m_requests(new SearchRequests(this))
{
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });
    m_paging->setAsksPastShortPages(true);
    // A page the host is offered is taken only when pageIsNew accepts it.
    m_paging->setPageAcceptance([this](const QVariantList &page) { return pageIsNew(page); });
    m_paging->setFailureTip();
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) {
        // Keys are stored before takeRows, so the next page is compared with the one just taken.
        m_lastKeys = repeatKeys(m_paging->rows().mid(first));
        takeRows(first);
    });
    // A later page after an empty first one: the rows cover the tip.
    connect(m_paging, &PagedListHost::rowsChanged, this, [this] {
        if (m_paging->rowCount() > 0 && m_noContentTipsView)
            m_noContentTipsView->hide();
    });
}

void KSearchResultViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    makeTip();
    setupListView();
    // The tip was made before the list view, so it is raised to sit above it.
    m_noContentTipsView->raise();
}

void KSearchResultViewController::makeTip()
{
    // The tip is made only once, however often this is called.
    if (m_noContentTipsView)
        return;
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    // The tip starts a quarter of the screen width down and is 30% of the screen height tall; at
    // width 375 its top is 93.75.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, 0.25 * w, w, 0.3 * h).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(m_kind.emptyText);
    m_noContentTipsView->hide();
}

void KSearchResultViewController::loadData()
{
    m_paging->loadNextPage();
}

void KSearchResultViewController::headerLoadData()
{
    m_paging->reload();
}

void KSearchResultViewController::sendPage(const PageRequest &request)
{
    // The ticket travels with the reply so the host can match it to its request.
    const quint64 ticket = request.ticket;
    m_requests->page(
        m_action, request.parameters, m_searchKey,
        [this, ticket](const SearchRequests::PageResult &result) {
            // Success needs both a reply and a payload; anything else falls to pageFailed.
            if (result.replied && result.payload) {
                m_paging->pageArrived(ticket, *result.payload);
                return;
            }
            // Logs the reply's code when the server answered, or the failure text when it did not.
            if (m_kind.logsFailures)
                qInfo().noquote() << QStringLiteral("请求错误:%1")
                                         .arg(result.replied ? QStringLiteral("Code ") + result.code
                                                             : result.failure);
            m_paging->pageFailed(ticket);
        },
        materialKind());
}

QStringList KSearchResultViewController::repeatKeys(const QVariantList &page) const
{
    QStringList keys;
    keys.reserve(page.size());
    // Each row's key is read as text from its map under Kind::repeatKey, in row order. The same
    // keys in a new order therefore make a new page.
    for (const QVariant &row : page)
        keys << StringFrame::ToString(row.toMap().value(m_kind.repeatKey));
    return keys;
}

bool KSearchResultViewController::pageIsNew(const QVariantList &page) const
{
    // An empty page is never new.
    return !page.isEmpty() && repeatKeys(page) != m_lastKeys;
}
