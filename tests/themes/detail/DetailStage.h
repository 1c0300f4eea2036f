#pragma once

// A window with a navigation stack, the local server answering with the sample replies, a
// signed-in user (or none) and the theme detail page pushed as the lists open it.

#include "themes/detail/DetailsViewController.h"

#include "core/base/PublicController.h"
#include "core/shell/MyWindow.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include "ScreenStage.h"
#include "ServerFixture.h"
#include "Touch.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include <functional>
#include <memory>

namespace DetailTest {

// A signed-in user (or not), a window with a stack, and the page for a theme pushed as a list does.
struct Stage : ScreenStage
{
    using ScreenStage::ScreenStage;

    DetailsViewController *open(const QString &themeID, std::function<void()> deleted = {},
                                bool isWenDa = false)
    {
        ThemeDetailOpening opening;
        opening.themeID = themeID;
        opening.isWenDa = isWenDa;
        opening.deleteDataUpdate = std::move(deleted);
        page = qobject_cast<DetailsViewController *>(ThemeDetailScreens::shared().themeDetail(opening));
        nav->pushViewController(page, false);
        return page;
    }
    // Waits until the theme and its first comment page are on screen.
    bool loaded(int rows)
    {
        return QTest::qWaitFor(
            [&] { return page && page->commentCount() == rows && page->detailTableView()->isVisible(); },
            5000);
    }
    AlertView *alert(const QString &message) const
    {
        for (AlertView *a : window->findChildren<AlertView *>())
            if (a->message() == message && !a->isDismissing())
                return a;
        return nullptr;
    }
    QDShareView *shareView() const { return window->findChild<QDShareView *>(); }

    QPointer<DetailsViewController> page;
};

// Types text as an input method commits it (Chinese is not typed key by key): taps the field, then
// commits the text to whatever took the focus.
inline void commit(QWidget *field, const QString &text)
{
    Touch::tap(field);
    if (QWidget *focus = QApplication::focusWidget()) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(focus, &event);
    }
    QCoreApplication::processEvents();
}

} // namespace DetailTest
