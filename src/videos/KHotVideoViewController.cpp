#include "KHotVideoViewController.h"

#include "EntertainmentVideoWebController.h"
#include "VideoGrid.h"

#include "kit/ui/Palette.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

KHotVideoViewController::KHotVideoViewController(QObject *parent)
    : KHotVideoViewController(QStringLiteral("热门视频"), QStringLiteral("6010"), parent)
{
}

KHotVideoViewController::KHotVideoViewController(const QString &title, const QString &action, QObject *parent)
    : PublicController(parent), m_action(action)
{
    setTitle(title);
}

QVariantMap KHotVideoViewController::listParams() const
{
    return {{QStringLiteral("LabelID"), QStringLiteral("0")}};
}

void KHotVideoViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(title(), Palette::textGrey, QColor(), QStringLiteral("<"), Palette::accentRed, QColor(),
                     QString(), QColor(), QColor(), false);
    const QRect frame = QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect();
    m_grid = new VideoGrid(view(), frame, m_action, listParams(), VideoGrid::Transport::Session, this);
    m_grid->onSelect = [this](const QDVideoCollectionModel &model) {
        EntertainmentVideoWebController::push(navigationController(), model);
    };
    // The first page comes without the pull-down indicator.
    m_grid->host()->CollectionPullRefreshData();
}

void KHotVideoViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
}

MyVideoViewControler::MyVideoViewControler(QObject *parent)
    : KHotVideoViewController(QStringLiteral("我的视频"), QStringLiteral("1140"), parent)
{
}

QVariantMap MyVideoViewControler::listParams() const
{
    return {{QStringLiteral("UserID"), MyMessageObject::MySelfInfoUser()->MySelfUserID()}};
}
