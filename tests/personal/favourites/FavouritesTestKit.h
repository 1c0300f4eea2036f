#pragma once

// What the favourites tests share: the favourites page pushed over the stage for the sample user,
// a tab brought on screen through its title, long presses on rows and the removal question.

#include "../../themes/ThemePageStage.h"

#include "kit/list/NoContentTipsView.h"
#include "kit/list/PagedListHost.h"
#include "kit/menu/QDTopMenuItem.h"
#include "kit/pager/BottomScrollerSuperView.h"
#include "personal/favourites/FavouriteTab.h"
#include "personal/favourites/MyFavoritesVC.h"

#include "Touch.h"
#include "Waits.h"

#include <QLabel>
#include <QtTest>

namespace FavouritesTest {

inline const QString kUser = QStringLiteral("10086");

struct Stage : ThemePageTest::Stage
{
    explicit Stage(const QString &user = kUser, qreal width = 375) : ThemePageTest::Stage(user, width) {}

    MyFavoritesVC *open()
    {
        screen = new MyFavoritesVC;
        nav->pushViewController(screen, false);
        return screen;
    }
    FavouriteTab *tab(int index) const { return screen ? screen->tabs().value(index) : nullptr; }
    template <typename Tab> Tab *tabAs(int index) const { return qobject_cast<Tab *>(tab(index)); }

    // Taps titles until the tab's page rests on screen (a title beyond the menu's right edge is
    // reached by tapping the last one shown, which slides the menu along).
    bool showTab(int index)
    {
        BottomScrollerSuperView *pager = screen->tabbarView()->bottomScrollerView();
        QDTopMenuView *menu = screen->tabbarView()->topView();
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (qRound(pager->contentOffset().x()) == index * pager->width() && tab(index)->isVisible())
                return true;
            // The title nearest to the tab that shows within the window.
            const int current = qRound(pager->contentOffset().x() / pager->width());
            const int step = index > current ? -1 : 1;
            int target = index;
            const auto hidden = [&](int i) {
                const int x = Touch::windowPoint(menu->item(i)).x();
                return x < 5 || x >= window->width() - 5;
            };
            while (target != current && hidden(target))
                target += step;
            Touch::tap(menu->item(target));
            // The result is read once the loop ends, below.
            (void)QTest::qWaitFor(
                [&] { return qRound(pager->contentOffset().x()) == target * pager->width(); }, 2000);
            QCoreApplication::processEvents();
        }
        return qRound(pager->contentOffset().x()) == index * pager->width();
    }

    // Holds a finger on the widget long enough for a long press.
    void longPress(QWidget *widget) { Touch::longPress(window.get(), Touch::windowPoint(widget), 900); }

    // The removal question, once it is on screen.
    AlertView *removalQuestion() const { return alert(FavouriteTab::Style::removalQuestion); }
    // Answers the removal question: 0 "确定", 1 "取消".
    bool answerRemoval(int index)
    {
        if (!QTest::qWaitFor([&] { return removalQuestion() != nullptr; }, 3000))
            return false;
        return Touch::tap(removalQuestion()->buttonAtIndex(index));
    }

    QPointer<MyFavoritesVC> screen;
};

// A favourite list reply of the kind's list key holding entries.
inline QByteArray listReply(const QString &listKey, const QVariantList &entries)
{
    return LocalServer::successReply(QVariantMap{{listKey, entries}});
}

inline bool tipShown(NoContentTipsView *tip, const QString &text)
{
    return tip && tip->isVisible() && tip->tipsLabel()->text() == text;
}

} // namespace FavouritesTest
