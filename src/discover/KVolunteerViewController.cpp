#include "KVolunteerViewController.h"

#include "platform/ui/NavigationController.h"

KVolunteerViewController::KVolunteerViewController(QObject *parent) : PublicController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void KVolunteerViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QStringLiteral("院校推荐"), Qt::black, QStringLiteral("<"), Qt::red, Qt::red,
                        QString(), Qt::transparent, Qt::transparent, false);
}

void KVolunteerViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
