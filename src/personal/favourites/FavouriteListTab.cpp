/*
 * Loads a favourites tab's list through a PagedListHost. The host decides which page to ask for,
 * and sendPage turns each request into a favourites request. The reply goes back to the host under
 * the request's ticket, either as rows or as a failure. Subclasses attach their table or grid,
 * which also makes the empty tip and shows it at once, and they turn each reply entry into a row
 * with rowFor.
 */
#include "FavouriteListTab.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/util/VariantText.h"

FavouriteListTab::FavouriteListTab(FavouriteRequests::Kind kind, QWidget *parent)
    : FavouriteTab(kind, parent), m_host(new PagedListHost(FavouriteRequests::pageSizeKey(kind), this))
{
    m_host->setSender([this](const PageRequest &request) { sendPage(request); });
    guardPulls(m_host);
}

NoContentTipsView *FavouriteListTab::makeListTip()
{
    // The tip is centred vertically in the height left above a tab bar's space: a page 600 high
    // puts it at (600 - 49 - 110) / 2 = 220.
    m_tip = makeTip(Style::emptyText, (height() - Style::tabBarSpace - Style::tipHeight) / 2);
    return m_tip;
}

void FavouriteListTab::showTipUntilFirstPage()
{
    // The first page decides; until then the list holds nothing and says so.
    m_tip->setVisible(true);
    m_tip->raise();
}

void FavouriteListTab::attachList(MyTableview *table)
{
    m_host->attach(table, makeListTip());
    showTipUntilFirstPage();
}

void FavouriteListTab::attachList(MyCollectionView *grid)
{
    m_host->attach(grid, makeListTip());
    showTipUntilFirstPage();
}

void FavouriteListTab::sendPage(const PageRequest &request)
{
    // The ticket is copied into the callback so the reply names the page it answers.
    const quint64 ticket = request.ticket;
    const bool sent = requests()->page(
        kind(), signedInUser(), request.parameters,
        [this, ticket](const FavouriteRequests::PageResult &result) {
            if (result.replied && !result.succeeded()) {
                m_host->pageFailed(ticket);
                return;
            }
            if (result.replied && !result.payload.readable) {
                CommonHelper::showAlertWithMsg(Style::loadFailed, Style::toastSeconds);
                m_host->pageFailed(ticket);
                return;
            }
            if (!result.replied) {
                m_host->pageFailed(ticket);
                return;
            }
            QVariantList rows;
            // An entry that rowFor turns into an invalid QVariant is dropped. A missing list gives
            // a page with no rows, which still counts as arrived.
            for (const QVariant &entry : result.payload.entries.value_or(QVariantList()))
                if (const QVariant row = rowFor(VariantText::normalised(entry).toMap()); row.isValid())
                    rows << row;
            m_host->pageArrived(ticket, rows);
        });
    if (!sent)
        m_host->pageFailed(ticket);
}
