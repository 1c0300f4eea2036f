#pragma once

// A phone window with a navigation stack over a bare screen, the local server answering with the
// sample replies (and serving their media), and a signed-in user (or none, for empty text).

#include "core/base/PublicController.h"
#include "core/shell/MyWindow.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include "ServerFixture.h"

#include <QApplication>
#include <QStringList>

#include <memory>

class ScreenStageHost : public PublicController
{
};

struct ScreenStage
{
    explicit ScreenStage(const QString &user, qreal width = 375)
    {
        fixture.server().setSamplesFolder(ServerFixture::samplesFolder());
        fixture.server().setMediaFolder(ServerFixture::samplesFolder() + QStringLiteral("/files/media"));
        if (!user.isEmpty())
            WriteHelper::writeUserIDToFile(user, QStringLiteral("1"));
        ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        window = std::make_unique<MyWindow>();
        host = new ScreenStageHost;
        nav = new NavigationController(host);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window.get());
    }
    ~ScreenStage()
    {
        // What the case left moving (a page it opened last, still sliding in) ends while its
        // window is still there: the next case starts with nothing running and no touch refused.
        Animations::finishAll();
        window.reset();
        ScreenMetrics::reset();
    }
    ScreenStage(const ScreenStage &) = delete;
    ScreenStage &operator=(const ScreenStage &) = delete;

    // The stored profile sign-in leaves for user (nothing for no user), which screens read the
    // signed-in user's ID and name from.
    static void storeProfile(const QString &user)
    {
        if (!user.isEmpty())
            WriteHelper::writeUserInfosToFileWithDictionary(
                {{QStringLiteral("UserID"), user},
                 {QStringLiteral("NickName"), QStringLiteral("画画的小林")}});
    }

    QList<RecordedRequest> sent(const QString &action) { return fixture.server().requestsFor(action); }
    // The Actions of the envelopes the server received, in order (picture and clip fetches left out).
    QStringList envelopes()
    {
        QStringList actions;
        for (const RecordedRequest &request : fixture.server().requests())
            if (!request.action().isEmpty())
                actions << request.action();
        return actions;
    }
    // The texts of every tip shown so far, and those on screen now.
    QStringList toasts() const
    {
        QStringList texts;
        for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
            texts << tip->lableMessage()->text();
        return texts;
    }
    // The alert with the message that is on screen (not on its way out), or nullptr.
    AlertView *alert(const QString &message) const
    {
        for (AlertView *a : window->findChildren<AlertView *>())
            if (a->message() == message && !a->isDismissing())
                return a;
        return nullptr;
    }
    QList<QDAlerterView *> shownToasts() const
    {
        QList<QDAlerterView *> shown;
        for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
            if (tip->isVisible())
                shown << tip;
        return shown;
    }

    ServerFixture fixture;
    std::unique_ptr<MyWindow> window;
    ScreenStageHost *host = nullptr;
    NavigationController *nav = nullptr;
};
