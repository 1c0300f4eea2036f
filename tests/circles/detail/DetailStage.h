#pragma once

// A phone window whose stack holds a circle's own page (or another circle screen) over a bare
// root, the local server answering with the samples, and the demo user signed in (or none).

#include "circles/ArtCircleSearchCellModel.h"
#include "kit/list/MyTableview.h"
#include "platform/ui/NavigationController.h"

#include "../../themes/row/ThemeRowFixture.h"
#include "ScreenStage.h"
#include "Touch.h"
#include "Waits.h"

#include <QtTest>

#include <memory>

namespace DetailTest {

const QString kUser = QStringLiteral("10086");

// The circle as a circle list hands it over (the list's own fields only).
inline std::shared_ptr<ArtCircleSearchCellModel> record(const QString &id, int type = 2, int isPrivate = 0,
                                                        const QString &name = QStringLiteral("素描圈"))
{
    auto r = std::make_shared<ArtCircleSearchCellModel>();
    r->circleID = id;
    r->circleName = name;
    r->circleType = type;
    r->circleIsPrivate = isPrivate;
    return r;
}

// A theme page of n plain rows, IDs from firstID on.
inline QByteArray themeRows(const QString &server, int n, int firstID)
{
    const QVariantMap plain = ThemeRowFixture::row(ThemeRowFixture::rows(server), ThemeRowFixture::Plain);
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QVariantMap row = plain;
        row.insert(QStringLiteral("ThemeID"), firstID + i);
        list << row;
    }
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ThemeList"), list}});
}

struct Stage : ScreenStage
{
    explicit Stage(const QString &user = kUser, qreal width = 375) : ScreenStage(user, width)
    {
        storeProfile(user);
    }

    // Pushes the screen and waits until it is shown and takes touches.
    template <class Screen> Screen *push(Screen *screen)
    {
        nav->pushViewController(screen, false);
        if (!QTest::qWaitFor([&] { return !nav->isInTransition() && screen->view()->isVisible(); }, 5000))
            qWarning("the screen did not come up");
        QTest::qWait(0);
        return screen;
    }
    ViewController *top() const { return nav->topViewController(); }
    // Taps the navigation bar's back button of the screen on top.
    bool back()
    {
        auto *screen = qobject_cast<PublicController *>(top());
        return screen && screen->leftBarButton() && Touch::tap(screen->leftBarButton());
    }
    bool toastShown(const QString &text) const
    {
        for (QDAlerterView *tip : shownToasts())
            if (tip->lableMessage()->text() == text)
                return true;
        return false;
    }
    bool noToast()
    {
        return QTest::qWaitFor([&] { return shownToasts().isEmpty(); }, 5000);
    }
    // Holds still after a pull.
    static bool settled(ScrollView *list)
    {
        return QTest::qWaitFor(
            [&] {
                const QPointF at = list->contentOffset();
                return Waits::holdsFor(150, [&] { return list->contentOffset() == at; });
            },
            5000);
    }
    void pullDown(ScrollView *list)
    {
        Touch::drag(window.get(), Touch::windowPoint(list, QPoint(list->width() / 2, 30)),
                    Touch::windowPoint(list, QPoint(list->width() / 2, list->height() - 20)), 14, 16);
    }
    // Drags the list up until a new request of the action goes, a few times at most.
    bool pullUp(ScrollView *list, const QString &action)
    {
        const QPoint top = Touch::windowPoint(list, QPoint(list->width() / 2, 40));
        const QPoint bottom = Touch::windowPoint(list, QPoint(list->width() / 2, list->height() - 20));
        const qsizetype before = sent(action).size();
        for (int k = 0; k < 10; ++k) {
            Touch::drag(window.get(), bottom, top, 10, 16);
            if (QTest::qWaitFor([&] { return sent(action).size() > before; }, 300))
                return true;
        }
        return false;
    }
};

} // namespace DetailTest
