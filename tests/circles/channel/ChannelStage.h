#pragma once

// A window with a circle page as the circles tab hosts it (under the navigation bar, above the
// channel bar and the tab bar), the local server answering with the sample replies, and a signed-in
// user (or none). The host's side of the page is recorded as text.

#include "circles/channel/TrendsView.h"

#include "kit/list/MyTableview.h"

#include "ScreenStage.h"
#include "Touch.h"
#include "Waits.h"
#include "platform/ui/AlertView.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace ChannelTest {

// The tab's side of the page: the header picture's circle, as "circle:<ClubID>".
class Host : public QObject, public TrendsViewDelegate
{
public:
    QStringList calls;
    QVariantMap circle;
    void ArtBriefIntroductionControllerClick(const QVariantMap &c) override
    {
        circle = c;
        calls << QStringLiteral("circle:") + c.value(QStringLiteral("ClubID")).toString();
    }
};

struct Stage : ScreenStage
{
    explicit Stage(const QString &user, qreal width = 375) : ScreenStage(user, width)
    {
        // The page asks with the ID of the signed-in user's stored profile.
        storeProfile(user);
    }

    // The page of a channel, made as the tab makes it and shown as current.
    TrendsView *open(const QString &name, const std::optional<QString> &clubID)
    {
        const qreal w = ScreenMetrics::W();
        const qreal h = ScreenMetrics::H() - 64 - 49 - 40;
        page = new TrendsView(QRectF(0, 40, w, h).toRect(), name, clubID, host->view());
        page->setDelegate(&tab);
        // What the rows open is pushed on the stage's screen, as on the circles tab.
        page->setScreen(host);
        page->show();
        page->LoadView();
        return page;
    }
    bool loaded(int rows)
    {
        return QTest::qWaitFor(
            [&] { return page && int(page->rows().size()) == rows && !page->tableView()->IsHeaderRefresh(); },
            5000);
    }
    // The list has stopped moving (a pull springs back before it rests): true once it holds still.
    bool settled()
    {
        return QTest::qWaitFor(
            [&] {
                const QPointF at = page->tableView()->contentOffset();
                return Waits::holdsFor(150, [&] { return page->tableView()->contentOffset() == at; });
            },
            5000);
    }
    bool toastShown() const { return !shownToasts().isEmpty(); }
    // The screen on top of the stage's navigation, when it is a T.
    template <typename T> T *pushed() const
    {
        return nav->viewControllers().size() > 1 ? dynamic_cast<T *>(nav->viewControllers().last()) : nullptr;
    }
    // The cell of a row, scrolled into view.
    QDTableCell *cell(int row)
    {
        MyTableview *table = page->tableView();
        const QRectF rect = table->rectForRow(IndexPath{0, row});
        const qreal top = table->contentOffset().y();
        if (rect.top() < top || rect.bottom() > top + table->height())
            table->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Top, false);
        // Until the row's cell stands where the row is shown.
        QTest::qWaitFor(
            [&] {
                TableViewCell *c = table->cellForRow(IndexPath{0, row});
                return c && c->isVisible() &&
                       c->mapTo(table, QPoint(0, 0)).y() ==
                           qRound(table->rectForRow(IndexPath{0, row}).y() - table->contentOffset().y());
            },
            2000);
        return static_cast<QDTableCell *>(table->cellForRow(IndexPath{0, row}));
    }
    void pullDown()
    {
        MyTableview *table = page->tableView();
        Touch::drag(window.get(), Touch::windowPoint(table, QPoint(table->width() / 2, 30)),
                    Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20)), 14, 16);
    }
    // Drags the list up until a new "2003" request goes, at most a few times; true when one did.
    bool pullUp()
    {
        MyTableview *table = page->tableView();
        const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
        const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
        const qsizetype before = sent(QStringLiteral("2003")).size();
        for (int k = 0; k < 10; ++k) {
            Touch::drag(window.get(), bottom, top, 10, 16);
            if (QTest::qWaitFor([&] { return sent(QStringLiteral("2003")).size() > before; }, 300))
                return true;
        }
        return false;
    }

    Host tab;
    QPointer<TrendsView> page;
};

} // namespace ChannelTest
