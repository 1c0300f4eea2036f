#pragma once

// What the theme page tests share: a window with a navigation stack, the local server answering
// with the sample replies, a signed-in user (or none), either theme page pushed as the lists open
// it, and the share panel opened and tapped through the window.

#include "themes/detail/DetailsViewController.h"
#include "themes/rating/DaZhongDetailsController.h"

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
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "ScreenStage.h"
#include "ServerFixture.h"
#include "Touch.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include <functional>
#include <memory>

namespace ThemePageTest {

struct Stage : ScreenStage
{
    using ScreenStage::ScreenStage;

    // The ordinary page for a theme, pushed as a list does.
    DetailsViewController *open(const QString &themeID, std::function<void()> deleted = {},
                                bool isWenDa = false)
    {
        ThemeDetailOpening how = opening(themeID, false, std::move(deleted));
        how.isWenDa = isWenDa;
        page = qobject_cast<DetailsViewController *>(ThemeDetailScreens::shared().themeDetail(how));
        nav->pushViewController(page, false);
        return page;
    }
    // Waits until the theme and its first comment page are on screen.
    bool loaded(int rows)
    {
        return QTest::qWaitFor(
            [&] { return page && page->commentCount() == rows && page->detailTableView()->isVisible(); },
            15000); // a busy machine's replies and first layout
    }

    // The public-rating page for a theme (opened to rate when toRate), pushed as a list does.
    QPointer<DaZhongDetailsController> openRating(const QString &themeID, bool toRate = false,
                                                  std::function<void()> deleted = {})
    {
        ratingPage = qobject_cast<DaZhongDetailsController *>(
            ThemeDetailScreens::shared().ratingDetail(opening(themeID, toRate, std::move(deleted))));
        nav->pushViewController(ratingPage, false);
        return ratingPage;
    }
    // Theme on screen (the tabs exist) and both first rating pages in.
    bool ratingLoaded(const QPointer<DaZhongDetailsController> &rating)
    {
        return QTest::qWaitFor(
            [&] {
                return rating && rating->teacherButton() && !rating->detailsBottomButton()->isHidden() &&
                       sent(QStringLiteral("2033")).size() >= 2 && fixture.server().requestCount() >= 3 &&
                       !rating->daZhongTable()->IsFooterRefresh();
            },
            5000);
    }

    QDShareView *shareView() const { return window->findChild<QDShareView *>(); }
    // Taps the page's share button and waits for the panel.
    bool openSharePanel(PublicController *themePage)
    {
        if (!Touch::tap(themePage->rightBarButton()))
            return false;
        return QTest::qWaitFor([&] { return shareView() && shareView()->isVisible(); }, 3000);
    }
    // Taps the panel's function at index (collect first, then delete or report).
    bool tapPanelFunction(int index) const
    {
        return Touch::tap(shareView()->collectionViewFunction()->cellForItem(IndexPath(0, index)));
    }

    QPointer<DetailsViewController> page;
    QPointer<DaZhongDetailsController> ratingPage;

private:
    static ThemeDetailOpening opening(const QString &themeID, bool toRate, std::function<void()> deleted)
    {
        ThemeDetailOpening opening;
        opening.themeID = themeID;
        opening.isRespons = toRate;
        opening.deleteDataUpdate = std::move(deleted);
        return opening;
    }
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

} // namespace ThemePageTest
