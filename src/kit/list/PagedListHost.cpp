#include "PagedListHost.h"

#include "NoContentTipsView.h"

#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include <QLabel>

#include <algorithm>

PagedListHost::PagedListHost(const QString &pageSizeKey, QObject *parent)
    : QObject(parent), m_pageSizeKey(pageSizeKey)
{
}

void PagedListHost::setPageSize(int size)
{
    m_pageSize = std::max(size, 1);
}

QVariantMap PagedListHost::pageParameters(int pageIndex) const
{
    return {{QStringLiteral("PageIndex"), QString::number(pageIndex)},
            {m_pageSizeKey, QString::number(m_pageSize)}};
}

bool PagedListHost::hasMorePages() const
{
    // A short page means the server had no more; before the first page this asks for page 1.
    if (m_asksPastShortPages && m_pageIndex > 0)
        return true;
    return qsizetype(pagedRows()) >= qsizetype(m_pageIndex) * m_pageSize;
}

int PagedListHost::pagedRows() const
{
    return m_pagedRowCount ? m_pagedRowCount() : rowCount();
}

void PagedListHost::attach(MyTableview *table, NoContentTipsView *emptyTip)
{
    detach();
    m_table = table;
    m_emptyTip = emptyTip;
    if (table)
        table->setMyTableDelegate(this);
    setEmptyTipShown(m_emptyTipShown);
    if (!isLoading())
        endRefresh();
}

void PagedListHost::attach(MyCollectionView *grid, NoContentTipsView *emptyTip)
{
    detach();
    m_grid = grid;
    m_emptyTip = emptyTip;
    if (grid) {
        grid->setMyCollectionDelegate(this);
        grid->setAlwaysBounceVertical(true); // an empty or short grid must still take a pull
    }
    setEmptyTipShown(m_emptyTipShown);
    if (!isLoading())
        endRefresh();
}

void PagedListHost::detach()
{
    restoreTipText();
    if (m_table && m_table->myTableDelegate() == this)
        m_table->setMyTableDelegate(nullptr);
    if (m_grid && m_grid->myCollectionDelegate() == this)
        m_grid->setMyCollectionDelegate(nullptr);
    m_table = nullptr;
    m_grid = nullptr;
    m_emptyTip = nullptr;
}

void PagedListHost::reload(bool startHeader)
{
    ScrollView *view = m_table ? static_cast<ScrollView *>(m_table) : m_grid;
    RefreshHeader *header = view && startHeader ? view->refreshHeader() : nullptr;
    const quint64 before = m_lastTicket;
    // Starting the header raises the widget's flag and comes back here as a pull-down.
    if (header && !header->isRefreshing())
        header->beginRefreshing();
    if (m_lastTicket == before)
        requestPage(1);
}

void PagedListHost::pulledDown()
{
    if (m_pullDownCheck && !m_pullDownCheck()) {
        endRefresh();
        return;
    }
    requestPage(1);
}

void PagedListHost::loadNextPage()
{
    if (m_pullUpCheck && !m_pullUpCheck()) {
        endFooter();
        return;
    }
    if (isLoading()) {
        // A reload under way replaces every row, so a page fetched now would follow stale rows.
        if (m_pending.pageIndex == 1)
            endFooter();
        return;
    }
    if (!hasMorePages()) {
        endFooter();
        return;
    }
    requestPage(m_pageIndex + 1);
}

void PagedListHost::rowDeleted(int row)
{
    if (row >= 0 && row < m_rows.size()) {
        m_rows.removeAt(row);
        emit rowsTaken(0);
        reloadWidget();
        emit rowsChanged();
    }
    requestPage(1);
}

void PagedListHost::clearToEmpty()
{
    m_pending = {};
    m_rows.clear();
    m_pageIndex = 1; // an empty first page: a pull-up asks for nothing, a pull-down starts over
    reloadWidget();
    setEmptyTipShown(true);
    endRefresh();
    emit rowsChanged();
}

bool PagedListHost::pageArrived(quint64 ticket, const QVariantList &rows)
{
    if (ticket == 0 || ticket != m_pending.ticket)
        return false;
    const int page = m_pending.pageIndex;
    m_pending = {};
    if (page > 1 && m_pageAccepted && !m_pageAccepted(rows)) {
        endRefresh();
        return true;
    }
    if (rows.isEmpty() && m_keepsRowsOnEmptyPage) {
        m_pageIndex = page;
        restoreTipText();
        endRefresh();
        emit rowsChanged();
        return true;
    }
    const int first = page == 1 ? 0 : rowCount();
    if (page == 1)
        m_rows = rows;
    else
        m_rows += rows;
    // An empty later page counts as held too: the rows then fall short of index x size and
    // no further page is asked for.
    m_pageIndex = page == 1 && rows.isEmpty() && !m_holdsEmptyFirstPage ? 0 : page;
    emit rowsTaken(first);
    if (first == 0)
        reloadWidget();
    else
        appendToWidget(first);
    restoreTipText();
    if (page == 1)
        setEmptyTipShown(rows.isEmpty());
    endRefresh();
    emit rowsChanged();
    return true;
}

bool PagedListHost::pageRefused(quint64 ticket)
{
    if (ticket == 0 || ticket != m_pending.ticket)
        return false;
    m_pending = {};
    endRefresh();
    return true;
}

void PagedListHost::clear()
{
    m_pending = {};
    m_pageIndex = 0;
    m_rows.clear();
    emit rowsTaken(0);
    reloadWidget();
    emit rowsChanged();
}

bool PagedListHost::pageFailed(quint64 ticket)
{
    if (ticket == 0 || ticket != m_pending.ticket)
        return false;
    const int page = m_pending.pageIndex;
    m_pending = {};
    endRefresh();
    if (m_failureText && m_rows.isEmpty())
        showFailureTip();
    emit pageLoadFailed(page);
    return true;
}

void PagedListHost::showFailureTip()
{
    if (m_emptyTip && !m_showingFailure) {
        m_tipText = m_emptyTip->tipsLabel()->text();
        if (!m_failureText->isEmpty())
            m_emptyTip->tipsLabel()->setText(*m_failureText);
        // The retry is a pull: a tip nobody answers taps on lets the finger through to the list.
        m_emptyTip->setAttribute(Qt::WA_TransparentForMouseEvents, !m_emptyTip->delegate());
        m_showingFailure = true;
    }
    setEmptyTipShown(true);
}

void PagedListHost::restoreTipText()
{
    if (!m_showingFailure)
        return;
    m_showingFailure = false;
    if (m_emptyTip) {
        m_emptyTip->tipsLabel()->setText(m_tipText);
        m_emptyTip->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
}

void PagedListHost::requestPage(int pageIndex)
{
    m_pending = {++m_lastTicket, pageIndex, pageParameters(pageIndex)};
    // A copy: the sender may answer at once, which clears m_pending.
    const PageRequest request = m_pending;
    if (m_sender)
        m_sender(request);
}

void PagedListHost::reloadWidget()
{
    if (m_table)
        m_table->reloadData();
    if (m_grid)
        m_grid->reloadData();
}

void PagedListHost::appendToWidget(int first)
{
    if (m_grid)
        m_grid->reloadData();
    if (!m_table || first >= rowCount())
        return;
    QList<IndexPath> added;
    added.reserve(rowCount() - first);
    for (int row = first; row < rowCount(); ++row)
        added << (m_rowPlacement ? m_rowPlacement(row) : IndexPath{0, row});
    // A table that disagrees with its data source reloads on its own.
    m_table->insertRows(added);
}

// Nothing is loading any more: the controls end and the widget's flags follow them, whichever
// of them was started by a pull or from code.
void PagedListHost::endRefresh()
{
    if (m_table) {
        if (auto *control = m_table->refreshHeader())
            control->endRefreshing();
        m_table->setIsHeaderRefresh(false);
    }
    if (m_grid) {
        if (auto *control = m_grid->refreshHeader())
            control->endRefreshing();
        m_grid->setIsCollectionHeaderRefresh(false);
    }
    endFooter();
}

void PagedListHost::endFooter()
{
    if (m_table) {
        if (auto *control = m_table->refreshFooter())
            control->endRefreshing();
        m_table->setIsFooterRefresh(false);
    }
    if (m_grid) {
        if (auto *control = m_grid->refreshFooter())
            control->endRefreshing();
        m_grid->setIsCollectionFooterRefresh(false);
    }
}

void PagedListHost::setEmptyTipShown(bool shown)
{
    m_emptyTipShown = shown;
    if (!m_emptyTip)
        return;
    m_emptyTip->setVisible(shown);
    if (shown)
        m_emptyTip->raise();
}
