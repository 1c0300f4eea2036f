#pragma once

// Helpers shared by the account screens' tests: a shown window with the sign-in stack, the
// alerts and toasts on it, typing into fields, the kits' call log and grabs.

#include "ServerFixture.h"
#include "Shots.h"

#include "core/base/PublicController.h"
#include "core/shell/LoginGate.h"
#include "core/shell/MyWindow.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace AccountTestKit {

// The screen under the sign-in stack.
class HostScreen : public PublicController
{
};

// A window showing a navigation stack of root, at the given width (375 or 320).
struct Stage
{
    explicit Stage(qreal width = 375)
    {
        ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        window = std::make_unique<MyWindow>();
        host = new HostScreen;
        rootNav = new NavigationController(host);
        window->setRootViewController(rootNav);
        window->makeKeyAndVisible();
        // Focus moves (and editing ends) only in the active window.
        QApplication::setActiveWindow(window.get());
        activated = QTest::qWaitForWindowActive(window.get());
    }
    ~Stage()
    {
        window.reset();
        ScreenMetrics::reset();
    }

    // Presents a screen inside its own stack over the host, as the sign-in gate does.
    NavigationController *present(ViewController *screen)
    {
        auto *nav = new NavigationController(screen);
        host->presentViewController(nav, true);
        return nav;
    }
    // What is presented over the host's stack (the sign-in stack), or nothing.
    ViewController *presented() const { return rootNav->presentedViewController(); }
    // Pushes a screen on the host's stack.
    void push(ViewController *screen) { rootNav->pushViewController(screen, true); }

    QStringList alerts() const
    {
        QStringList texts;
        for (AlertView *alert : window->findChildren<AlertView *>()) {
            if (!alert->isDismissing())
                texts << alert->title() + QLatin1Char('|') + alert->message();
        }
        return texts;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
            texts << tip->lableMessage()->text();
        return texts;
    }
    void closeOverlays()
    {
        qDeleteAll(window->findChildren<AlertView *>());
        qDeleteAll(window->findChildren<QDAlerterView *>());
    }
    // Taps button index of the alert that shows message.
    bool answerAlert(const QString &message, int index)
    {
        for (AlertView *alert : window->findChildren<AlertView *>()) {
            if (alert->message() == message && alert->buttonAtIndex(index)) {
                QTest::mouseClick(alert->buttonAtIndex(index), Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<MyWindow> window;
    HostScreen *host = nullptr;
    NavigationController *rootNav = nullptr;
    bool activated = false;
};

// Types text into a field as a user would (typing limits apply).
inline void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Every test starts from fresh kits, a fresh clock state and a reachable network.
inline void resetWorld()
{
    Kits::reset();
    Reachability::shared().setOverride(true);
}

inline QVariantMap readPlist(const QString &documentName)
{
    return PlistIO::readDictionary(AppPaths::documentFile(documentName));
}

inline bool documentExists(const QString &documentName)
{
    return QFile::exists(AppPaths::documentFile(documentName));
}

inline QStringList kitCalls(const QString &prefix)
{
    return KitCallLog::shared().linesStartingWith(prefix);
}

// Saves a picture for looking at; never part of an assertion.
inline void shot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "account", name);
}

} // namespace AccountTestKit
