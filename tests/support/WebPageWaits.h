#pragma once

// What tests of web pages share: waiting for a page to load and clicking in it.

#include "platform/web/WebView.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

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

} // namespace WebPageWaits
