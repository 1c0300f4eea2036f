/*
 * A screen that shows only a navigation bar titled "更多工具". It hides the bottom bar when pushed,
 * and its left bar button pops it.
 */
#include "KMoreToolsViewController.h"

#include "platform/ui/NavigationController.h"

KMoreToolsViewController::KMoreToolsViewController(QObject *parent) : PublicController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void KMoreToolsViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QStringLiteral("更多工具"), Qt::black, QStringLiteral("<"), Qt::red, Qt::red,
                        QString(), Qt::transparent, Qt::transparent, false);
}

void KMoreToolsViewController::NavButtonClick(Button *sender)
{
    // Only the left-tagged button acts, and only while the screen is on a navigation stack.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
