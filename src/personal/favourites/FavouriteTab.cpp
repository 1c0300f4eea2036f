/*
 * Holds what every favourites tab does around its PagedListHost. loadViewData builds the list on
 * first use and loads page 1. A long press on a row, wired by watchLongPress, records the row's
 * item and raises the removal alert. Confirming the alert checks that the item is still listed and
 * the user is signed in, then sends the removal through the tab's FavouriteRequests and reloads
 * page 1 on success. openOnSuper pushes a tapped item's screen on the favourites screen's
 * navigation stack.
 */
#include "FavouriteTab.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/list/PagedListHost.h"
#include "kit/ui/MyTapGesture.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QLabel>

FavouriteTab::FavouriteTab(FavouriteRequests::Kind kind, QWidget *parent)
    : BottomView(parent), m_kind(kind), m_requests(new FavouriteRequests(this))
{
}

QString FavouriteTab::signedInUser()
{
    return WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
}

bool FavouriteTab::networkUp()
{
    return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable;
}

void FavouriteTab::loadViewData()
{
    if (!m_built) {
        m_built = true;
        buildList();
    }
    PagedListHost *host = paging();
    if (!host)
        return;
    // Favourites are a signed-in user's: with nobody signed in nothing is asked for.
    if (signedInUser().isEmpty()) {
        host->clearToEmpty();
        return;
    }
    host->reload(false);
}

NoContentTipsView *FavouriteTab::makeTip(const QString &text, int top)
{
    // The tip is centred horizontally with integer division: a page 375 wide puts the 220-wide tip
    // at x 77.
    auto *tip = new NoContentTipsView(
        QRect((width() - Style::tipWidth) / 2, top, Style::tipWidth, Style::tipHeight), this);
    tip->tipsLabel()->setText(text);
    return tip;
}

void FavouriteTab::guardPulls(PagedListHost *paging) const
{
    paging->setPullDownCheck([] { return !signedInUser().isEmpty() && networkUp(); });
    paging->setPullUpCheck([] { return !signedInUser().isEmpty() && networkUp(); });
}

void FavouriteTab::watchLongPress(QWidget *cell, int row)
{
    // A reused cell already has its recogniser as a direct child, so only a fresh cell gets a new
    // one and no cell ever collects several.
    auto *press = cell->findChild<myLongPressGesture *>(QString(), Qt::FindDirectChildrenOnly);
    if (!press) {
        press = new myLongPressGesture(cell);
        QPointer<FavouriteTab> self(this);
        connect(press, &GestureRecognizer::triggered, this, [self, press](GestureRecognizer *) {
            // The row is read from press->index when the gesture begins, not captured at connect
            // time, so it is the row the cell shows at that moment. Other gesture states are
            // ignored.
            if (self && press->state() == GestureRecognizer::Began)
                self->longPressed(press->index);
        });
    }
    press->index = row;
}

void FavouriteTab::longPressed(int row)
{
    // The row and item are updated even while an alert is already up, so the confirmation acts on
    // the latest press.
    m_longIndex = row;
    m_longItem = itemIdAt(row);
    if (m_alert)
        return;
    m_alert = new AlertView(QStringLiteral("提示"), Style::removalQuestion, QStringLiteral("确定"),
                            {QStringLiteral("取消")});
    m_alert->setTag(666);
    connect(m_alert, &AlertView::clickedButtonAtIndex, this,
            [this](AlertView *, int index) { removalAnswered(index); });
    m_alert->show();
}

void FavouriteTab::removalAnswered(int index)
{
    // Index 0 goes on with the removal; any other index forgets the press.
    if (index != 0) {
        m_longIndex = -1;
        m_longItem.clear();
        return;
    }
    // The item pressed, not whatever the row shows now: a page that came in meanwhile may have
    // moved it, or taken it away.
    const QString item = m_longItem;
    // An empty item, or one no longer among the held rows, gets the "long press first" toast
    // instead of a request.
    if (item.isEmpty() || !holdsItem(item)) {
        CommonHelper::showAlertWithMsg(Style::pressFirst, Style::toastSeconds);
        return;
    }
    const QString user = signedInUser();
    if (user.isEmpty()) {
        if (ViewController *screen = superScreen())
            LoginGate::presentLogin(screen);
        return;
    }
    m_requests->remove(m_kind, user, item, [this](const FavouriteRequests::DoneResult &result) {
        if (!result.replied) {
            CommonHelper::showAlertWithMsg(Style::removalFailed, Style::toastSeconds);
            return;
        }
        // The row stays on screen until page 1 comes back without it.
        if (result.succeeded())
            if (PagedListHost *host = paging())
                host->reload(false);
    });
}

bool FavouriteTab::holdsItem(const QString &item) const
{
    const PagedListHost *host = paging();
    // Scans the held rows through itemIdAt. With no host there are no rows, and the answer is
    // false.
    const int rows = host ? host->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (itemIdAt(row) == item)
            return true;
    return false;
}

ViewController *FavouriteTab::superScreen() const
{
    return qobject_cast<ViewController *>(superController());
}

void FavouriteTab::openOnSuper(ViewController *screen)
{
    if (!screen)
        return;
    ViewController *owner = superScreen();
    if (NavigationController *nav = owner ? owner->navigationController() : nullptr)
        nav->pushViewController(screen, true);
    else
        screen->deleteLater();
}
