/*
 * Presents the hot-theme list under a navigation bar titled "热门主题", whose left "<" button pops
 * this controller. The bottom bar is hidden while the controller is pushed.
 */
#include "KHotThemeViewController.h"

#include "KHotThemeView.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

KHotThemeViewController::KHotThemeViewController(QObject *parent) : PublicController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void KHotThemeViewController::loadView()
{
    // The list is sized to the screen's width and to its height less 64, and becomes the
    // controller's view once it knows this controller as its super controller.
    m_list = new KHotThemeView(QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect());
    m_list->setSuperController(this);
    setView(m_list);
}

void KHotThemeViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QStringLiteral("热门主题"), Qt::black, QStringLiteral("<"), Qt::red, Qt::red,
                        QString(), Qt::transparent, Qt::transparent, false);
}

void KHotThemeViewController::NavButtonClick(Button *sender)
{
    // Only the left-tagged button does anything: it pops with animation, and only when a
    // navigation controller exists.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
