#pragma once

// What the search tests share: the circle lists' stage (a phone window with a navigation stack,
// the local server answering with the sample replies, the demo user signed in or nobody, circle
// pages recorded), the pages a result opens recorded by what they were given, a search screen
// opened, and pulls on its grids and tables.

#include "core/shell/DiscoverPages.h"
#include "discover/KSearchResultViewController.h"
#include "discover/KSearchViewController.h"
#include "kit/list/MyCollectionView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "videos/TeachingVideoScreens.h"

#include "../circles/find/FindStage.h"

#include <QLineEdit>

namespace SearchTest {

using FindTest::demoUser;

struct Stage : FindTest::Stage
{
    explicit Stage(const QString &user, qreal width = 375) : FindTest::Stage(user, width)
    {
        savedPages = DiscoverPages::shared();
        savedVideos = TeachingVideoScreens::shared();
        DiscoverPages &pages = DiscoverPages::shared();
        pages.tutoriaPage = [this](const QString &id, const QString &url) {
            return record(QStringLiteral("tutorial %1 %2").arg(id, url));
        };
        pages.academyPage = [this](const QString &id, const QString &url) {
            return record(QStringLiteral("academy %1 %2").arg(id, url));
        };
        pages.imageTextPage = [this](const QString &url) {
            return record(QStringLiteral("material %1").arg(url));
        };
        TeachingVideoScreens::shared().videoModelPage = [this](const KVideoModel &video, const QUrl &url) {
            return record(QStringLiteral("video %1 %2").arg(video.MsgID, url.toString()));
        };
    }
    ~Stage()
    {
        DiscoverPages::shared() = savedPages;
        TeachingVideoScreens::shared() = savedVideos;
    }

    ViewController *record(const QString &what)
    {
        pagesOpened << what;
        return new StandInScreen(what, QString());
    }
    // The address of a server page as the lists form it.
    QString page(const QString &path) { return fixture.server().serverUrl() + path; }

    // Opens the screen as the home or discover tab does: the root of its own stack, presented.
    template <class Screen> Screen *open(Screen *screen)
    {
        searchNav = new NavigationController(screen);
        host->presentViewController(searchNav, false);
        QTest::qWaitFor([&] { return screen->view()->isVisible() && screen->inputField()->isVisible(); },
                        3000);
        return screen;
    }
    // Types the word and taps the search glyph (or presses the keyboard's search key).
    void search(KSearchScreen *screen, const QString &word, bool returnKey = false)
    {
        screen->inputField()->clear();
        if (!word.isEmpty())
            Touch::commit(screen->inputField(), word);
        if (returnKey) {
            screen->inputField()->setFocus();
            Touch::key(Qt::Key_Return);
        } else {
            Touch::tap(screen->searchButton());
        }
    }

    // The list view has stopped moving.
    bool settledView(ScrollView *list)
    {
        return QTest::qWaitFor(
            [&] {
                const QPointF at = list->contentOffset();
                return Waits::holdsFor(150, [&] { return list->contentOffset() == at; });
            },
            5000);
    }
    // A pull on a grid or table, down (reload) or up past its end (next page).
    void pullList(ScrollView *list, bool down)
    {
        QTest::qWaitFor([] { return Waits::repliesHandled(); }, 3000);
        settledView(list);
        const qreal end = qMax<qreal>(0, list->contentSize().height() - list->height());
        list->setContentOffset(QPointF(0, down ? 0 : end));
        const QPoint mid = Touch::windowPoint(list);
        const QPoint from =
            down ? QPoint(mid.x(), Touch::windowPoint(list, QPoint(0, 40)).y())
                 : QPoint(mid.x(), Touch::windowPoint(list, QPoint(0, list->height() - 40)).y());
        Touch::drag(window.get(), from, from + QPoint(0, down ? 260 : -260), 20, 16);
    }
    // Pulls up and waits until the page asked for has its answer.
    void pullUp(ScrollView *list, const QString &action)
    {
        const qsizetype before = sent(action).size();
        pullList(list, false);
        QTest::qWaitFor([&] { return sent(action).size() == before + 1; }, 5000);
        QTest::qWaitFor([] { return Waits::repliesHandled(); }, 5000);
    }
    QString pageAsked(const QString &action) { return lastParam(action).value("PageIndex").toString(); }

    // The grid item of an index, scrolled into view.
    template <class Cell> Cell *item(CollectionView *grid, int index)
    {
        grid->scrollToItem(IndexPath{0, index}, false);
        Cell *found = nullptr;
        QTest::qWaitFor(
            [&] {
                found = qobject_cast<Cell *>(grid->cellForItem(IndexPath{0, index}));
                return found && found->isVisible();
            },
            2000);
        return found;
    }

    NavigationController *searchNav = nullptr;
    QStringList pagesOpened;
    DiscoverPages savedPages;
    TeachingVideoScreens savedVideos;
};

// A reply of one search list.
inline QByteArray listReply(const QString &key, const QVariantList &rows)
{
    return LocalServer::successReply(QVariantMap{{key, rows}});
}

// Rows whose repeat key (key) takes the given texts.
inline QVariantList rowsNamed(const QString &key, const QStringList &names)
{
    QVariantList rows;
    int id = 1;
    for (const QString &name : names)
        rows << QVariantMap{{key, name}, {QStringLiteral("ID"), QString::number(id++)}};
    return rows;
}

} // namespace SearchTest
