#pragma once

#include "platform/ui/NavigationController.h"

// The navigation stack of the older tab set: portrait only, and its top screen chooses the
// status-bar style.
class myUINavigationController : public NavigationController
{
    Q_OBJECT
public:
    explicit myUINavigationController(ViewController *rootViewController = nullptr,
                                      QObject *parent = nullptr);

    ViewController *childViewControllerForStatusBarStyle() const { return topViewController(); }
    bool shouldAutorotate() const { return false; }
    Qt::ScreenOrientations supportedInterfaceOrientations() const { return Qt::PortraitOrientation; }
    bool shouldAutorotateToInterfaceOrientation(Qt::ScreenOrientation orientation) const
    {
        return orientation == Qt::PortraitOrientation;
    }
};
