#pragma once

// What tests of web pages share: waiting for a page to load, clicking in it, reading it and
// finding its elements in the window.

#include "platform/web/WebView.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

namespace WebPageWaits {

// Waits until the view has finished one load successfully.
inline bool waitLoaded(WebView *view)
{
    QSignalSpy finished(view, &WebView::loadFinished);
    QDeadlineTimer deadline(20000);
    auto any = [&] {
        return std::any_of(finished.cbegin(), finished.cend(),
                           [](const QList<QVariant> &a) { return a.at(0).toBool(); });
    };
    while (!any() && !deadline.hasExpired())
        finished.wait(int(deadline.remainingTime()));
    return any();
}

// Clicks the element of the page with that id, as a finger on the link would.
inline void clickElement(WebView *view, const QString &id)
{
    view->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// What a script run in the page gives back (waits for it up to 10 s; invalid when none came).
inline QVariant valueOf(WebView *view, const QString &script)
{
    std::optional<QVariant> value;
    QObject context;
    QPointer<QObject> alive(&context);
    view->runJavaScript(script, [&value, alive](const QVariant &result) {
        if (alive)
            value = result;
    });
    (void)QTest::qWaitFor([&value] { return value.has_value(); }, 10000);
    return value.value_or(QVariant());
}

// Where the element with that id shows, in the window's coordinates (empty when the page has no
// such element).
inline QRect elementInWindow(WebView *view, const QString &id)
{
    const QString json =
        valueOf(view,
                QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return '{}';"
                               "var r=e.getBoundingClientRect();return JSON.stringify({x:r.left,y:r.top,"
                               "w:r.width,h:r.height});})()")
                    .arg(id))
            .toString();
    const QJsonObject box = QJsonDocument::fromJson(json.toUtf8()).object();
    if (box.isEmpty())
        return {};
    const QRectF inView(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble(),
                        box.value(QStringLiteral("w")).toDouble(), box.value(QStringLiteral("h")).toDouble());
    return inView.toAlignedRect().translated(view->mapTo(view->window(), QPoint(0, 0)));
}

} // namespace WebPageWaits
