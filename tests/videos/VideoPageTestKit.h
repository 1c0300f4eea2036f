#pragma once

// What the tests of the video web pages share: waiting for the page, clicking its links and
// reading the share panel's action rows.

#include "kit/share/VKShareCell.h"
#include "kit/share/VKShareView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/web/WebView.h"

#include "TouchChecks.h"
#include "WebPageWaits.h"

#include <QTest>

namespace VideoPageTestKit {

inline bool waitLoaded(WebView *view) { return WebPageWaits::waitLoaded(view); }
inline void clickLink(WebView *view, const QString &id) { WebPageWaits::clickElement(view, id); }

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

// Waits for the delete alert ("提示", "确定删除该主题?"), runs beforeTap, taps the button with
// this title through the window and waits for the alert to go.
inline void answerDeleteAlert(QWidget *window, const QString &choice,
                              const std::function<void()> &beforeTap = {})
{
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = window->findChild<AlertView *>()));
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), QStringLiteral("确定删除该主题?"));
    int index = -1;
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == choice)
            index = i;
    QVERIFY(index >= 0);
    if (beforeTap)
        beforeTap();
    TouchChecks::tap(alert->buttonAtIndex(index));
    QTRY_VERIFY(!window->findChild<AlertView *>());
}

} // namespace VideoPageTestKit
