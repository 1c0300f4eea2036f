/*
 * Drives another user's album grid. A PagedListHost holds the photo rows and the paging state; it
 * calls sendPage for each page, and the reply comes back as pageArrived or pageFailed with the
 * request's ticket. viewDidLoad builds the collection view and the empty tip, attaches both to the
 * host and starts loading with reload. The data-source callbacks read the host's rows, so the
 * controller keeps no list of its own. sendPage reads m_userID on every request, so the ID in
 * place when a page is sent is the one asked for.
 */
#include "KPersonPhotoViewController.h"

#include "PersonalPhotoCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/list/MyCollectionView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/list/PagedListHost.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QLabel>

namespace {
// NavButtonClick pops the controller only for a sender carrying this tag.
constexpr int kPersonPhotoLeftTag = 110;
const QString kPersonPhotoCell = QStringLiteral("personPhoto");

// A row that is not a map reads as if the field were absent.
QString personPhotoField(const QVariant &photo, const char *key)
{
    return VariantText::text(photo.toMap().value(QString::fromLatin1(key)));
}
} // namespace

KPersonPhotoViewController::KPersonPhotoViewController(QObject *parent)
    : PublicController(parent), m_requests(new PersonalRequests(this)),
      m_host(new PagedListHost(QStringLiteral("ShowIndexNum"), this))
{
    setTitle(Style::titleText);
    m_host->setPageSize(Style::pageSize);
    m_host->setSender([this](const PageRequest &request) { sendPage(request); });
    // There is no end of the list: a pull-up always asks for the next page, and a page that is
    // empty or ends with the photo already held last is dropped.
    m_host->setAsksPastShortPages(true);
    // Example: if the held list ends with PhotoAlID "57" and a new page also ends with "57", the
    // page is dropped; so is any empty page.
    m_host->setPageAcceptance([this](const QVariantList &page) {
        const QVariantList &held = m_host->rows();
        return !page.isEmpty() && (held.isEmpty() || personPhotoField(page.last(), "PhotoAlID") !=
                                                         personPhotoField(held.last(), "PhotoAlID"));
    });
    // A failure shows the same text as the empty album.
    m_host->setFailureTip(Style::empty);
}

const QVariantList &KPersonPhotoViewController::photoArray() const
{
    return m_host->rows();
}

void KPersonPhotoViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(Style::titleText, QStringLiteral("<"), QString(), false);
    const qreal w = ScreenMetrics::W();
    // Three square items per row: a 375-point-wide screen gives 115-point items, and 3×115 plus
    // the two 5-point insets and two 2.5-point gaps comes to 360, which fits.
    const qreal side = (w - 30) / 3;
    auto *layout = new CollectionViewFlowLayout;
    layout->setItemSize(QSizeF(side, side));
    layout->setMinimumInteritemSpacing(Style::itemSpacing);
    layout->setMinimumLineSpacing(Style::lineSpacing);
    layout->setSectionInset(QMarginsF(Style::inset, Style::inset, Style::inset, Style::inset));
    m_collectionView =
        new MyCollectionView(QRectF(0, 0, w, ScreenMetrics::H() - 64).toRect(), layout, view());
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setAlwaysBounceVertical(true);
    m_collectionView->registerCellClass<PersonalPhotoCell>(kPersonPhotoCell);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    const QWidget *window = view()->window();
    // Before the view is in a window, the screen size stands in for the window size.
    const qreal ww = window ? window->width() : w;
    const qreal wh = window ? window->height() : ScreenMetrics::H();
    // The tip starts a quarter of the window width down and is 30% of the window height tall.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, ww * 0.25, ww, wh * 0.3).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(Style::empty);
    m_noContentTipsView->hide();
    // Both views are attached before reload, so the host can fill the grid and show or hide the
    // tip from the first page on.
    m_host->attach(m_collectionView, m_noContentTipsView);
    m_collectionView->show();
    // Keeps the tip drawn above the grid.
    m_noContentTipsView->raise();
    m_host->reload();
}

void KPersonPhotoViewController::sendPage(const PageRequest &request)
{
    // The ticket travels with the callback so the host can match the reply to this request.
    const quint64 ticket = request.ticket;
    const bool sent = m_requests->albumPage(
        m_userID, request.parameters, [this, ticket](const PersonalRequests::PhotoPageResult &result) {
            // No reply at all counts as a failed page.
            if (!result.replied) {
                m_host->pageFailed(ticket);
                return;
            }
            // Whatever the code, a reply without a photo list is an empty page.
            m_host->pageArrived(ticket, result.payload.value_or(QVariantList()));
        });
    // A request that could not be sent is reported as failed at once, the same as a failed reply.
    if (!sent)
        m_host->pageFailed(ticket);
}

void KPersonPhotoViewController::NavButtonClick(Button *sender)
{
    // A null sender, another tag or no navigation controller does nothing.
    if (sender && sender->tag() == kPersonPhotoLeftTag && navigationController())
        navigationController()->popViewController(true);
}

int KPersonPhotoViewController::numberOfItems(CollectionView *, int)
{
    return int(m_host->rows().size());
}

CollectionViewCell *KPersonPhotoViewController::cellForItem(CollectionView *collectionView,
                                                            const IndexPath &indexPath)
{
    auto *cell =
        static_cast<PersonalPhotoCell *>(collectionView->dequeueReusableCell(kPersonPhotoCell, indexPath));
    // value() gives an empty variant for an index beyond the rows, so a stale index yields an
    // empty thumbnail address instead of an out-of-range read.
    cell->setAddress(personPhotoField(m_host->rows().value(indexPath.item()), "ThumPath"), indexPath.item());
    return cell;
}

void KPersonPhotoViewController::didSelectItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    // The browser gets every row's full-size "Path" and opens at the tapped item.
    PhotoBrowser::present(
        this, PersonalPhotoCell::browserItems(collectionView, m_host->rows(), QStringLiteral("Path")),
        indexPath.item());
}
