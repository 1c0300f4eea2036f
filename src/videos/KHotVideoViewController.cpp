/*
 * Shows a pushed grid of entertainment videos whose request comes from the virtual listAction. The
 * base lists label 0, and MyVideoViewControler lists the signed-in user's own videos. The grid is
 * built in viewDidLoad, and a tap pushes EntertainmentVideoWebController for the chosen model.
 */
#include "KHotVideoViewController.h"

#include "EntertainmentVideoWebController.h"
#include "VideoGrid.h"
#include "VideoRequests.h"

#include "kit/ui/Palette.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

KHotVideoViewController::KHotVideoViewController(QObject *parent)
    : KHotVideoViewController(QStringLiteral("热门视频"), parent)
{
}

KHotVideoViewController::KHotVideoViewController(const QString &title, QObject *parent)
    : PublicController(parent)
{
    setTitle(title);
}

OutgoingAction KHotVideoViewController::listAction() const
{
    return VideoRequests::labelListAction(QStringLiteral("0"));
}

void KHotVideoViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(title(), Palette::textGrey, QColor(), QStringLiteral("<"), Palette::accentRed, QColor(),
                     QString(), QColor(), QColor(), false);
    const QRect frame = QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect();
    // listAction is called here, after construction, so the subclass override takes effect.
    m_grid = new VideoGrid(view(), frame, listAction(), VideoGrid::Transport::Session, this);
    m_grid->onSelect = [this](const QDVideoCollectionModel &model) {
        EntertainmentVideoWebController::push(navigationController(), model);
    };
    // The first page comes without the pull-down indicator.
    m_grid->host()->CollectionPullRefreshData();
}

void KHotVideoViewController::NavButtonClick(Button *sender)
{
    // Only the left button acts; other buttons and a missing stack do nothing.
    if (sender && sender->tag() == kLeftTag)
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
}

MyVideoViewControler::MyVideoViewControler(QObject *parent)
    : KHotVideoViewController(QStringLiteral("我的视频"), parent)
{
}

OutgoingAction MyVideoViewControler::listAction() const
{
    // Called once when viewDidLoad builds the grid, so the ID is that of the user signed in at
    // that point.
    return VideoRequests::ownListAction(MyMessageObject::MySelfInfoUser()->MySelfUserID());
}
