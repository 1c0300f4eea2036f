#pragma once

// What the circle list tests share: a phone window with a navigation stack, the local server
// answering with the sample replies, the demo user signed in (or nobody), the circle pages that
// the lists open recorded by title, and taps on rows.

#include "StandInScreen.h"
#include "account/LoginViewController.h"
#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/find/CircleHeadView.h"
#include "circles/join/passwordAlertView.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/TableViewCell.h"

#include "../join/JoinStage.h"
#include "ScreenStage.h"
#include "Touch.h"
#include "Waits.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace FindTest {

const QString demoUser = QStringLiteral("10086");

// The circle pages opened: "Art:<ClubID>" or "Hot:<ClubID>", and "create" for the creator.
struct Opened
{
    QStringList pages;
    std::vector<std::shared_ptr<ArtCircleSearchCellModel>> records;
};

struct Stage : ScreenStage
{
    explicit Stage(const QString &user, qreal width = 375) : ScreenStage(user, width)
    {
        storeProfile(user);
        // The current user object as sign-in fills it.
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(user);
        saved = CirclePages::shared();
        CirclePages::shared().detail = [this](const std::shared_ptr<ArtCircleSearchCellModel> &record,
                                              CirclePages::DetailKind kind) -> ViewController * {
            const QString name =
                kind == CirclePages::DetailKind::Art ? QStringLiteral("Art") : QStringLiteral("Hot");
            opened.pages << name + QLatin1Char(':') + record->circleID.value_or(QString());
            opened.records.push_back(record);
            return new StandInScreen(record->circleName.value_or(QString()), QString());
        };
        CirclePages::shared().creation = [this](const std::shared_ptr<ArtCircleSearchCellModel> &editing) {
            opened.pages << (editing ? QStringLiteral("edit") : QStringLiteral("create"));
            return new StandInScreen(QStringLiteral("创建圈子"), QString());
        };
    }
    ~Stage()
    {
        // A push under way finishes before the stack goes.
        QTest::qWaitFor([&] { return !nav->isInTransition(); }, 3000);
        if (ViewController *presented = nav->presentedViewController()) {
            // The sign-in screen has slid up before it goes.
            QTest::qWaitFor([&] { return presented->view()->y() == 0; }, 3000);
            QTest::qWait(50);
            nav->dismissViewController(false);
        }
        CirclePages::shared() = saved;
    }

    // The password prompt on screen, if any.
    passwordAlertView *prompt() const
    {
        for (passwordAlertView *shown : window->findChildren<passwordAlertView *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    }

    // Pushes the screen as its opener does and waits until it stands on top.
    template <class Screen> Screen *push(Screen *screen)
    {
        nav->pushViewController(screen, false);
        QTest::qWaitFor([&] { return nav->topViewController() == screen && screen->view()->isVisible(); },
                        3000);
        return screen;
    }

    QVariantMap lastParam(const QString &action)
    {
        const auto list = sent(action);
        return list.isEmpty() ? QVariantMap() : list.last().param();
    }

    // The cell of a row, scrolled into view.
    template <class Cell> Cell *cell(MyTableview *table, int row)
    {
        const QRectF rect = table->rectForRow(IndexPath{0, row});
        const qreal top = table->contentOffset().y();
        if (rect.top() < top || rect.bottom() > top + table->height())
            table->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Top, false);
        Cell *found = nullptr;
        QTest::qWaitFor(
            [&] {
                found = qobject_cast<Cell *>(table->cellForRow(IndexPath{0, row}));
                return found && found->isVisible();
            },
            2000);
        return found;
    }

    // Taps a row where the user sees it, once every reply is handled.
    template <class Cell> bool tapRow(MyTableview *table, int row)
    {
        QTest::qWaitFor([] { return Waits::repliesHandled(); }, 3000);
        Cell *target = cell<Cell>(table, row);
        settled(table);
        return target && Touch::tap(target);
    }

    // The list has stopped moving (a pull springs back before it rests).
    bool settled(MyTableview *table)
    {
        return QTest::qWaitFor(
            [&] {
                const QPointF at = table->contentOffset();
                return Waits::holdsFor(150, [&] { return table->contentOffset() == at; });
            },
            5000);
    }

    // A pull on the list, down (reload) or up past its end (next page).
    void pull(MyTableview *table, bool down)
    {
        QTest::qWaitFor([] { return Waits::repliesHandled(); }, 3000);
        settled(table);
        const qreal end = qMax<qreal>(0, table->contentSize().height() - table->height());
        table->setContentOffset(QPointF(0, down ? 0 : end));
        const QPoint mid = Touch::windowPoint(table);
        const QPoint from =
            down ? QPoint(mid.x(), Touch::windowPoint(table, QPoint(0, 40)).y())
                 : QPoint(mid.x(), Touch::windowPoint(table, QPoint(0, table->height() - 40)).y());
        const QPoint to = from + QPoint(0, down ? 260 : -260);
        Touch::drag(window.get(), from, to, 20, 16);
    }

    // The table shows n rows, no pull is under way and every reply is handled.
    bool rowsSettled(MyTableview *table, int n)
    {
        return QTest::qWaitFor(
            [&] {
                return table->numberOfRows(0) == n && !table->IsHeaderRefresh() &&
                       !table->IsFooterRefresh() && Waits::repliesHandled();
            },
            5000);
    }

    // Pulls up, waits for the list's next request of action and for its answer.
    void pullUpAsking(MyTableview *table, const QString &action)
    {
        const int before = sent(action).size();
        pull(table, false);
        QTRY_VERIFY_WITH_TIMEOUT(sent(action).size() == before + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!table->IsFooterRefresh() && Waits::repliesHandled(), 5000);
    }

    // The sign-in screen is presented over the stack.
    bool loginShown() const
    {
        auto *presented = qobject_cast<NavigationController *>(nav->presentedViewController());
        return presented && qobject_cast<LoginViewController *>(presented->viewControllers().value(0));
    }

    FindTest::Opened opened;
    CirclePages saved;
};

// The texts of a label, empty when it is hidden.
inline QString shown(const Label *label)
{
    return label && label->isVisible() ? label->text() : QString();
}

// The colour in the middle of a head picture as drawn now.
inline QColor middleOf(CircleHeadView *head)
{
    const QImage image = head->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// One "ClubList" reply body.
inline QByteArray clubList(const QVariantList &circles)
{
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ClubList"), circles}});
}

inline QVariantMap circle(const QString &id, const QString &name, const QVariantMap &more = {})
{
    QVariantMap entry{{QStringLiteral("ClubID"), id},
                      {QStringLiteral("ClubName"), name},
                      {QStringLiteral("ClubType"), QStringLiteral("2")},
                      {QStringLiteral("ThemeCount"), 3},
                      {QStringLiteral("UserCount"), 4},
                      {QStringLiteral("CreateUserID"), QStringLiteral("10001")},
                      {QStringLiteral("UserInClub"), 0},
                      {QStringLiteral("IsPrivate"), 0}};
    for (auto it = more.begin(); it != more.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

} // namespace FindTest
