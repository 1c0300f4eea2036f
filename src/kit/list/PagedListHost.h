#pragma once

#include "MyCollectionView.h"
#include "MyTableview.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class NoContentTipsView;

// One page the host asks for. The sender hands the ticket back with the reply.
struct PageRequest
{
    quint64 ticket = 0;
    int pageIndex = 0; // counted from 1
    // "PageIndex" and the page size, both as text, the size under the host's size key.
    QVariantMap parameters;
};

// Paging for a list screen: which page to ask for, what to do with the reply, and the list's
// pull indicators and empty tip. It knows nothing of the server; a sender sends each page
// request and the screen feeds the outcome back by ticket. Only the newest request's outcome
// applies, so a late reply of an older request is dropped.
//
// Attached to a MyTableview or MyCollectionView it becomes the widget's refresh delegate: a
// pull-down reloads page 1, a pull-up asks for the next page only while the rows held are at
// least page index x page size. The host alone knows whether a page is loading: once the newest
// request has its outcome (or a pull is refused) both controls end and the table's flags follow
// them. The empty tip shows exactly when page 1 brought no rows.
//
// A later page is appended: the table is told of the new rows only, so the rows it holds keep
// their heights (a row is measured once) and the list stays where it was scrolled.
class PagedListHost : public QObject, public MyTableViewDelegate, public MyCollectionViewDelegate
{
    Q_OBJECT
public:
    static constexpr int defaultPageSize = 20;
    using Sender = std::function<void(const PageRequest &request)>;

    // pageSizeKey names the size parameter of the list's operation ("PageShowNumber",
    // "ShowIndexNum" or "ShowIndexNumber").
    explicit PagedListHost(const QString &pageSizeKey, QObject *parent = nullptr);

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Asked when the user pulls down; false ends the pull and asks for nothing (a list that
    // first checks the network, which alerts on its own).
    void setPullDownCheck(std::function<bool()> check) { m_pullDownCheck = std::move(check); }
    // Asked when the user pulls up, before the paging rule; false ends the pull.
    void setPullUpCheck(std::function<bool()> check) { m_pullUpCheck = std::move(check); }
    // The rows that count towards full pages, when not every row held does (a list that shows
    // some of a page's rows apart); the paging rule compares it with page index x page size.
    void setPagedRowCount(std::function<int()> count) { m_pagedRowCount = std::move(count); }
    // A pull-up asks for the next page even after a short one (a server whose pages may come
    // short before its list ends).
    void setAsksPastShortPages(bool asks) { m_asksPastShortPages = asks; }
    // Whether a later page is taken: a page refused brings nothing, as if it had not been asked
    // for (the page index stays, so the next pull-up asks for it again). Page 1 is always taken.
    void setPageAcceptance(std::function<bool(const QVariantList &page)> accepts)
    {
        m_pageAccepted = std::move(accepts);
    }
    // An empty page leaves the rows held as they are (page 1 included); it still counts as the
    // page held.
    void setKeepsRowsOnEmptyPage(bool keeps) { m_keepsRowsOnEmptyPage = keeps; }
    // An empty page 1 shows the empty tip but is not held, so the next pull-up asks for page 1
    // again (a list whose rows only grow by new pages, with no first-page replacement).
    void setHoldsEmptyFirstPage(bool holds) { m_holdsEmptyFirstPage = holds; }
    // Where a held row stands in the attached table, for a screen that lays one page's rows out
    // over several sections; section 0, the same row, unless set. Called after rowsTaken.
    void setRowPlacement(std::function<IndexPath(int row)> place) { m_rowPlacement = std::move(place); }

    // After a failed request that leaves the list empty the tip is shown (off by default), saying
    // text (the tip's own text when text is empty) until a page arrives. A pull asks again, even
    // one started on the tip, which then lets touches through unless it has a delegate.
    void setFailureTip(const QString &text = QString()) { m_failureText = text; }

    QString pageSizeKey() const { return m_pageSizeKey; }
    int pageSize() const { return m_pageSize; }
    // Sizes below 1 are taken as 1.
    void setPageSize(int size);
    // Pages held: 0 before the first page arrived, 1 after a reload.
    int pageIndex() const { return m_pageIndex; }
    QVariantMap pageParameters(int pageIndex) const;

    const QVariantList &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    // A pull-up would ask for the next page.
    bool hasMorePages() const;
    // A request is under way.
    bool isLoading() const { return m_pending.ticket != 0; }
    // The page under way, 0 when none is.
    int loadingPage() const { return m_pending.pageIndex; }

    // The widget's pulls drive the host and the host reloads the widget, ends its indicators and
    // shows or hides emptyTip. One widget at a time; the host stays the widget's refresh
    // delegate. A grid is made pullable even while it is shorter than its view. Attached while
    // nothing loads, the host ends the widget's indicators (several hosts may take turns on one
    // widget, each with its own pages).
    void attach(MyTableview *table, NoContentTipsView *emptyTip = nullptr);
    void attach(MyCollectionView *grid, NoContentTipsView *emptyTip = nullptr);
    // Leaves the widget; its indicators stay as they are.
    void detach();

    // Asks for page 1; attached, it starts the header as a pull does unless startHeader is false
    // (a first load that shows its own activity). A reload supersedes any request under way.
    void reload(bool startHeader = true);
    // The pull-up rule: the next page while the rows held are at least page index x page size,
    // else the footer ends at once. Nothing new while a reload is under way.
    void loadNextPage();
    // The row was deleted on the server: it leaves the list at once and page 1 is asked for
    // again, so the pages after it are never fetched shifted (or twice).
    void rowDeleted(int row);
    // Drops every row and any request under way (its reply no longer applies), ends the
    // indicators and shows the empty tip, as an empty first page would.
    void clearToEmpty();

    // Drops every row held and any request under way, as before the first page (the widget
    // shows no rows; the indicators stay for the next page's outcome).
    void clear();

    // Outcomes of a sent request. False (and nothing changes) unless ticket is the newest
    // request's and that request has no outcome yet.
    bool pageArrived(quint64 ticket, const QVariantList &rows);
    bool pageFailed(quint64 ticket);
    // The page answered but brings nothing to take (the screen found it holds the whole list
    // already): the rows and the page index stay, the indicators end.
    bool pageRefused(quint64 ticket);

    // The widget's refresh calls.
    void PullRefreshData() override { pulledDown(); }
    void TheDrop_downRefreshData() override { loadNextPage(); }
    void CollectionPullRefreshData() override { pulledDown(); }
    void CollectionTheDrop_downRefreshData() override { loadNextPage(); }

signals:
    // The rows held from first on are new (0: every row was replaced) and the attached widget
    // has not been told yet: a screen that derives its own rows from the host's does it here.
    void rowsTaken(int first);
    // The rows held were replaced, extended or cut; the attached widget shows them already.
    void rowsChanged();
    // A request failed; rows held and page index stay as they were.
    void pageLoadFailed(int pageIndex);

private:
    void requestPage(int pageIndex);
    void pulledDown();
    void reloadWidget();
    void appendToWidget(int first);
    void endRefresh();
    void endFooter();
    int pagedRows() const;
    void setEmptyTipShown(bool shown);
    void showFailureTip();
    void restoreTipText();

    QString m_pageSizeKey;
    int m_pageSize = defaultPageSize;
    int m_pageIndex = 0;
    QVariantList m_rows;
    Sender m_sender;
    std::function<bool()> m_pullDownCheck;
    std::function<bool()> m_pullUpCheck;
    std::function<int()> m_pagedRowCount;
    std::function<IndexPath(int)> m_rowPlacement;
    std::function<bool(const QVariantList &)> m_pageAccepted;
    bool m_asksPastShortPages = false;
    bool m_keepsRowsOnEmptyPage = false;
    bool m_holdsEmptyFirstPage = true;
    quint64 m_lastTicket = 0;
    PageRequest m_pending; // ticket 0: nothing under way
    QPointer<MyTableview> m_table;
    QPointer<MyCollectionView> m_grid;
    QPointer<NoContentTipsView> m_emptyTip;
    bool m_emptyTipShown = false;
    std::optional<QString> m_failureText;
    bool m_showingFailure = false;
    QString m_tipText; // the tip's own text while it shows the failure
};
