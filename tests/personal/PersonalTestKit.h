#pragma once

// What the personal centre's tests share: waiting for a web page and clicking in it. (The shared GL
// contexts the web engine wants are set for every test program, as the app's main sets them.)

#include "platform/web/WebView.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace PersonalTestKit {

// Waits until the view has finished one load successfully.
inline bool waitPageLoaded(WebView *view)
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

} // namespace PersonalTestKit
