#pragma once

// What the tests of the video web pages share: waiting for the page, clicking its links and
// reading the share panel's action rows.

#include "kit/share/VKShareCell.h"
#include "kit/share/VKShareView.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/web/WebView.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

#include <algorithm>

namespace VideoPageTestKit {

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

// Clicks the page's link with this element ID, as the page's reader would.
inline void clickLink(WebView *view, const QString &id)
{
    view->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

// The titles of the panel's action row, as drawn.
inline QStringList rowTitles(VKShareView *panel)
{
    QStringList titles;
    for (int i = 0; i < panel->collectionViewVK()->numberOfItems(0); ++i) {
        CollectionViewCell *cell = panel->collectionViewVK()->cellForItem({0, i});
        auto *content = cell ? cell->contentView()->findChild<VKShareCell *>() : nullptr;
        titles << (content ? content->lbl()->text() : QString());
    }
    return titles;
}

} // namespace VideoPageTestKit
