/*
 * Shows the personal-centre screens' navigation bar again and keeps it opaque, after the shared
 * PublicController set-up.
 */
#include "MasterForMyController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

void MasterForMyController::viewDidLoad()
{
    PublicController::viewDidLoad();
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(false, true);
        nav->navigationBar()->setTranslucent(false);
    }
}
