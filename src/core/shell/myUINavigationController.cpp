/*
 * Builds the portrait-only stack by handing its root screen to NavigationController.
 */
#include "myUINavigationController.h"

myUINavigationController::myUINavigationController(ViewController *rootViewController, QObject *parent)
    : NavigationController(rootViewController, parent)
{
}
