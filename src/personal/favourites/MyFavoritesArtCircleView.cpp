/*
 * Builds the three theme favourites tabs on ThemeListHost. The tab's key picks a favourites kind,
 * and favouriteListKind turns that kind into the theme list's settings. FavouriteThemeList pages
 * with the favourites parameters instead of the list's own. The list passes every cell back
 * through onCell so the tab can wire the long press, and a removal names the theme ID of the row's
 * frame.
 */
#include "MyFavoritesArtCircleView.h"

#include "kit/list/NoContentTipsView.h"
#include "platform/util/VariantText.h"
#include "themes/row/QDTableCell.h"

#include <QLabel>

namespace {

using FavouriteButton = ThemeListKind::Button;

FavouriteRequests::Kind favouriteThemeKindOf(const QString &key)
{
    if (key == QLatin1String("2"))
        return FavouriteRequests::Kind::Questions;
    if (key == QLatin1String("3"))
        return FavouriteRequests::Kind::Ratings;
    // Key "1", and any key not matched above, gives the collected themes.
    return FavouriteRequests::Kind::Themes;
}

ThemeListKind favouriteListKind(FavouriteRequests::Kind kind)
{
    ThemeListKind list;
    list.action = FavouriteRequests::listAction(kind);
    list.emptyText = MyFavoritesArtCircleView::Style::emptyText;
    list.lowTip = true;
    // A theme deleted on its page leaves this list at once.
    list.reloadAfterDetailDelete = true;
    switch (kind) {
    case FavouriteRequests::Kind::Questions:
        list.msgType = QStringLiteral("1");
        // Each kind's msgType matches the "0", "1" and "2" that FavouriteRequests::pageParam
        // sends, so the list settings and the request agree.
        list.buttons = {FavouriteButton::Answer, FavouriteButton::More};
        break;
    case FavouriteRequests::Kind::Ratings:
        list.msgType = QStringLiteral("2");
        list.buttons = {FavouriteButton::Like, FavouriteButton::Rate, FavouriteButton::More};
        list.detail = ThemeListKind::Detail::Rating;
        break;
    default:
        list.msgType = QStringLiteral("0");
        list.buttons = {FavouriteButton::Like, FavouriteButton::Comment, FavouriteButton::More};
        break;
    }
    return list;
}

} // namespace

FavouriteThemeList::FavouriteThemeList(const QRect &frame, FavouriteRequests::Kind kind, QWidget *parent)
    : ThemeListHost(frame, favouriteListKind(kind), 0, parent), m_favouriteKind(kind)
{
}

QVariantMap FavouriteThemeList::pageParam(const QVariantMap &pageKeys) const
{
    // When nobody is signed in, "UserID" is sent empty.
    return FavouriteRequests::pageParam(m_favouriteKind, signedInUser().value_or(QString()), pageKeys);
}

TableViewCell *FavouriteThemeList::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = ThemeListHost::cellForRow(tableView, indexPath);
    // A null cell, or an onCell left unset, passes through unchanged.
    if (cell && onCell)
        onCell(cell, indexPath.row);
    return cell;
}

MyFavoritesArtCircleView::MyFavoritesArtCircleView(const QString &key, QWidget *parent)
    : FavouriteTab(favouriteThemeKindOf(key), parent)
{
}

PagedListHost *MyFavoritesArtCircleView::paging() const
{
    return m_list ? m_list->paging() : nullptr;
}

void MyFavoritesArtCircleView::buildList()
{
    m_list = new FavouriteThemeList(rect(), kind(), this);
    m_list->setSuperController(superScreen());
    m_list->onCell = [this](QWidget *cell, int row) { watchLongPress(cell, row); };
    // The pulls get the same signed-in and network checks as the other tabs.
    guardPulls(m_list->paging());
    // Shown while the first page is on its way; the first page decides.
    m_list->nocontTips()->setVisible(true);
    m_list->show();
}

QString MyFavoritesArtCircleView::itemIdAt(int row) const
{
    const auto frame = m_list ? m_list->frameAt(row) : nullptr;
    // Gives an empty ID when the list is not built or the row has no frame; removalAnswered then
    // treats it as nothing pressed.
    return frame ? VariantText::text(frame->qdDataModel().QD_ThemeID) : QString();
}

void MyFavoritesArtCircleView::opanButtonWithdraw()
{
    if (m_list)
        m_list->withdrawActionBar();
}

void MyFavoritesArtCircleView::stopAudioPlay()
{
    if (m_list)
        m_list->stopAudioPlay();
}
