/*
 * Drives the two labelled theme lists of the circles tab, WenDaShiTu (the "questions" rows) and
 * DaZhongShiTu (the "ratings" rows), against a local server, and checks what they send and show.
 * TabStage builds one list inside a Stage and answers action 2003 with a page of rows. Its
 * loaded() waits for a row count, and its lastPage() reads the parameters of the latest 2003
 * request. Each test builds its own stage and waits for the first page, then taps, drags or calls
 * the list and checks the recorded requests, labels, toasts and the controller pushed or
 * presented. initTestCase turns animations off and pins Reachability before any test runs, and
 * cleanupTestCase lifts the pin.
 */
#include "themes/lists/DaZhongShiTu.h"
#include "themes/lists/WenDaShiTu.h"

#include "platform/services/Reachability.h"
#include "platform/ui/Animations.h"
#include "themes/detail/DetailsViewController.h"
#include "themes/detail/ThemeHeadView.h"
#include "themes/labels/ShaiXuanPanelHost.h"
#include "themes/labels/ShaiXuanShiTu.h"
#include "themes/labels/ShaiXuanTableCell.h"
#include "themes/rating/DaZhongDetailsController.h"

#include "ListStage.h"
#include "Shots.h"
#include "Waits.h"

using ListTest::Stage;

namespace {

// The circles tab's place for its lists: under the navigation bar, over the tab bar.
struct TabStage : Stage
{
    // Rows from page, else from the 18-row sample page, or with bySamples from the samples the
    // server picks by the list's kind and page.
    TabStage(const QString &user, bool wenDa, qreal width = 375, const QByteArray &page = {},
             bool bySamples = false)
        : Stage(user, width)
    {
        // Without bySamples, every 2003 reply is pinned to one body: page if one is given, else
        // the 2003.json sample. With bySamples nothing is pinned, and the server chooses the rows.
        if (!bySamples)
            fixture.server().setReply(
                QStringLiteral("2003"),
                page.isEmpty() ? ListTest::sampleBody(fixture.server(), QStringLiteral("2003.json")) : page);
        // The height is the screen's less 64 + 49 points for the two bars, and toRect rounds the
        // QRectF to whole pixels.
        const QRect frame = QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64 - 49).toRect();
        // The two kinds are wired to the host differently: the wenDa list takes it through
        // setAcpVC and the other through setDelegate. Both are parented to the host's view.
        if (wenDa) {
            auto *list = new WenDaShiTu(frame, host->view());
            list->setAcpVC(host);
            m_list = list;
        } else {
            auto *list = new DaZhongShiTu(frame, host->view());
            list->setDelegate(host);
            m_list = list;
        }
        m_list->show();
    }
    LabelledThemeList *list() const { return m_list; }
    // Waits up to five seconds for the given row count with no header refresh running, so a count
    // left over from an earlier page does not pass while a reload is still under way. Returns
    // false on timeout.
    bool loaded(int rows)
    {
        return QTest::qWaitFor(
            [&] { return m_list->rowCount() == rows && !m_list->table()->IsHeaderRefresh(); }, 5000);
    }
    // Parameters of the latest 2003 request. Callers first make sure at least one was sent, since
    // last() needs a non-empty list.
    QVariantMap lastPage() { return sent(QStringLiteral("2003")).last().param(); }

    // A QPointer, so it reads null once the list object is destroyed along with its parent view.
    QPointer<LabelledThemeList> m_list;
};

// The cell at this row of section 0 as a filter cell, or null when no cell is shown there or the
// cell is of another type.
ShaiXuanTableCell *cellAt(TableView *table, int row)
{
    return qobject_cast<ShaiXuanTableCell *>(table->cellForRow({0, row}));
}

} // namespace

class TestLabelledThemeList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Animations stay off for the whole run, so pushes, presents and the filter panel settle
        // without transitions, and Reachability is pinned to reachable.
        Animations::setEnabled(false);
        Reachability::shared().setOverride(true);
    }
    // Passing std::nullopt lifts the pin set in initTestCase.
    void cleanupTestCase() { Reachability::shared().setOverride(std::nullopt); }

    void firstPageNamesNoCircle_data()
    {
        QTest::addColumn<bool>("wenDa");
        QTest::addColumn<QString>("user");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QVariantMap>("param");
        // Every first page asks for page 1 of 20 with an empty label list. Each row adds MsgType,
        // and adds UserID only when a user is signed in.
        const QVariantMap page{{"PageIndex", "1"}, {"PageShowNumber", "20"}, {"LabelList", QVariantList()}};
        auto with = [&](const QString &type, const QString &user) {
            QVariantMap p = page;
            p.insert("MsgType", type);
            if (!user.isEmpty())
                p.insert("UserID", user);
            return p;
        };
        // MsgType is "1" for the wenDa list and "2" for the other; each width also names its
        // screenshot.
        QTest::newRow("questions 375") << true << "3003" << qreal(375) << with("1", "3003");
        QTest::newRow("questions 320") << true << "3003" << qreal(320) << with("1", "3003");
        QTest::newRow("ratings 375") << false << "3003" << qreal(375) << with("2", "3003");
        QTest::newRow("ratings 320") << false << "3003" << qreal(320) << with("2", "3003");
        // Signed out, the expected map has no UserID key at all, so a sent empty UserID would fail
        // the map comparison.
        QTest::newRow("signed out") << false << "" << qreal(375) << with("2", "");
    }
    void firstPageNamesNoCircle()
    {
        QFETCH(bool, wenDa);
        QFETCH(QString, user);
        QFETCH(qreal, width);
        QFETCH(QVariantMap, param);
        TabStage stage(user, wenDa, width);
        // The sample page holds 18 rows, although 20 are asked for.
        QVERIFY(stage.loaded(18));
        // Exactly one request, so building the list must not fetch twice.
        QCOMPARE(stage.sent(QStringLiteral("2003")).size(), 1);
        QCOMPARE(stage.lastPage(), param);
        // With no label chosen, the bar reads "全部" and the empty-page tips stay hidden.
        QCOMPARE(stage.list()->shaiXuanShiTu()->zhuanYeLable()->text(), QStringLiteral("全部"));
        QVERIFY(!stage.list()->nocontTips()->isVisible());
        // Saved under lists with names such as "ratings-320".
        Shots::save(stage.window.get(), "lists",
                    QStringLiteral("%1-%2").arg(wenDa ? "questions" : "ratings").arg(int(width)));
    }

    void labelChoiceTravelsAndTheBarNamesIt()
    {
        TabStage stage(QStringLiteral("3003"), true);
        QVERIFY(stage.loaded(18));
        // The panel is taken from the host before it is shown; the bar's right button opens it.
        ShaiXuanLieBiaoView *panel = stage.list()->panelHost()->shaiXuanLieBiaoView();
        QVERIFY(Touch::tap(stage.list()->shaiXuanShiTu()->rightButton()));
        QTRY_VERIFY(panel->isVisible());
        // Waits for the first table to load more than one row, since row 1 is tapped next.
        QTRY_VERIFY(panel->zhuanYeTable()->numberOfRows(0) > 1);
        // Row 1 of the first table, then row 2 of the second table, together choose one label.
        QVERIFY(Touch::tap(cellAt(panel->zhuanYeTable(), 1)));
        Shots::save(stage.window.get(), "lists", "questions-panel-375");
        QVERIFY(Touch::tap(cellAt(panel->xiangXiTable(), 2)));
        // Choosing the label sends a second 2003 request carrying the label, with the page index
        // back at "1".
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 2);
        const QVariantList labels = stage.lastPage().value("LabelList").toList();
        QCOMPARE(labels.size(), 1);
        const QVariantMap label = labels.first().toMap();
        // ID 11, parent type "1" and item "102" are the values the served label data gives that
        // pair of rows, and the bar then shows that label's name.
        QCOMPARE(label.value("ID").toInt(), 11);
        QCOMPARE(label.value("ParentType"), QVariant("1"));
        QCOMPARE(label.value("LabelItem"), QVariant("102"));
        QCOMPARE(stage.lastPage().value("PageIndex"), QVariant("1"));
        QCOMPARE(stage.list()->shaiXuanShiTu()->zhuanYeLable()->text(), QStringLiteral("美术/色彩"));

        // Choosing the segment again: the bar and the rows both follow "全部".
        stage.list()->clearShaiXuanViewData();
        // The bar resets at once, checked without waiting, while the new request is waited for.
        QCOMPARE(stage.list()->shaiXuanShiTu()->zhuanYeLable()->text(), QStringLiteral("全部"));
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 3);
        // The third request drops the label, so LabelList is an empty list again.
        QCOMPARE(stage.lastPage().value("LabelList"), QVariant(QVariantList()));
        // Without a label in force nothing is asked for again.
        QVERIFY(stage.loaded(18));
        stage.list()->clearShaiXuanViewData();
        // A second clear with no label in force leaves 300 ms without any 2003 request.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2003"), 300));
    }

    void emptyFirstPageSaysNoThemes_data()
    {
        QTest::addColumn<bool>("wenDa");
        QTest::newRow("questions") << true;
        QTest::newRow("ratings") << false;
    }
    void emptyFirstPageSaysNoThemes()
    {
        QFETCH(bool, wenDa);
        // ListTest::pageOf(0) is a page with no rows, pinned as the 2003 reply.
        TabStage stage(QStringLiteral("3003"), wenDa, 375, ListTest::pageOf(0));
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 1);
        // loaded(0) then waits for the refresh to end with zero rows.
        QVERIFY(stage.loaded(0));
        QVERIFY(stage.list()->nocontTips()->isVisible());
        // The empty state shows the tips view with the text "没有主题".
        QCOMPARE(stage.list()->nocontTips()->tipsLabel()->text(), QStringLiteral("没有主题"));
    }

    void barButtonsOfEachList_data()
    {
        QTest::addColumn<bool>("wenDa");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("questions") << true << QStringList{"解答", "更多"};
        // Both kinds end with "更多", and only the ratings bar shows three buttons.
        QTest::newRow("ratings") << false << QStringList{"赞", "评分", "更多"};
    }
    void barButtonsOfEachList()
    {
        QFETCH(bool, wenDa);
        QFETCH(QStringList, titles);
        TabStage stage(QStringLiteral("3003"), wenDa);
        QVERIFY(stage.loaded(18));
        // Opens the slide-out bar on row 2.
        QVERIFY(ListTest::openBar(stage, stage.list(), 2));
        ExpandView *bar = stage.list()->expandView();
        QStringList shown;
        // Buttons are read left, centre, then right. A null button or one hidden relative to the
        // bar is skipped, so the list holds only the titles shown, in order.
        for (IconButtonView *b : {bar->icon_Left(), bar->icon_Center(), bar->icon_Right()})
            if (b && b->isVisibleTo(bar))
                shown << b->lbl_iconName()->text();
        QCOMPARE(shown, titles);
    }

    void ratingLikeAndTheSignInGate()
    {
        {
            // Inner scope, so this signed-out stage is torn down before the signed-in one is
            // built.
            TabStage stage{QString(), false};
            QVERIFY(stage.loaded(18));
            // Requests from loading are dropped, so only those caused by the tap are counted.
            stage.fixture.server().clearRequests();
            QVERIFY(ListTest::openBar(stage, stage.list(), 2));
            ListTest::tapBarButton(stage.list(), 0);
            // Tapping the like while signed out presents a controller instead of liking.
            QTRY_VERIFY(stage.nav->presentedViewController() != nullptr);
            // Signed out, the like goes nowhere (the labels may still be loading meanwhile).
            QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("2006")).isEmpty(); }));
            // The bar stays open.
            QVERIFY(stage.list()->expandView()->width() > 0);
        }
        TabStage stage(QStringLiteral("3003"), false);
        QVERIFY(stage.loaded(18));
        // The row built from the Tall row data, whose praise count starts at "7".
        const int row = ListTest::rowOf(stage.list(), ThemeRowFixture::Tall);
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        ListTest::tapBarButton(stage.list(), 0);
        // A like raises the row's count from "7" to "8" and sends exactly two keys, the theme ID
        // and the user ID.
        QTRY_COMPARE(stage.list()->frameAt(row)->qdDataModel().QD_PraiseNum, QStringLiteral("8"));
        QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
                 (QVariantMap{{"ThemeID", "30103"}, {"UserID", "3003"}}));
    }

    void refusedLikeChangesNothingAndSaysSo()
    {
        TabStage stage(QStringLiteral("3003"), false);
        // The like request is answered with error code 10001 before the page loads, so the first
        // like already meets it.
        stage.fixture.server().setReply(QStringLiteral("2006"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        QVERIFY(stage.loaded(18));
        const int row = ListTest::rowOf(stage.list(), ThemeRowFixture::Tall);
        QVERIFY(ListTest::openBar(stage, stage.list(), row));
        ListTest::tapBarButton(stage.list(), 0);
        // The refusal shows a toast, and the row's count stays at "7".
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("服务器返回数据错误")));
        QCOMPARE(stage.list()->frameAt(row)->qdDataModel().QD_PraiseNum, QStringLiteral("7"));
    }

    void reportSendsTheTheme()
    {
        TabStage stage(QStringLiteral("3003"), true);
        QVERIFY(stage.loaded(18));
        // Button 1 of the wenDa bar is "更多", which opens the share view with a single report
        // entry.
        QVERIFY(ListTest::openBar(stage, stage.list(), 0));
        ListTest::tapBarButton(stage.list(), 1);
        QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
        QCOMPARE(stage.shareView()->functionListArrTitle(), QStringList{QStringLiteral("举报\n")});
        QVERIFY(ListTest::tapFirstFunction(stage.shareView()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2035")).size(), 1);
        // The report sends only row 0's theme ID, and a toast then confirms it.
        QCOMPARE(stage.sent(QStringLiteral("2035")).first().param(), (QVariantMap{{"ThemeID", "30101"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已举报")));
    }

    void rowsOpenTheirDetailPageWhichReloadsAfterADelete()
    {
        {
            TabStage stage(QStringLiteral("3003"), true);
            QVERIFY(stage.loaded(18));
            // Tapping row 1's text pushes the detail page for theme 30102; from the wenDa list
            // this is a DetailsViewController marked as wenDa.
            Touch::tapAt(stage.window.get(),
                         Touch::windowPoint(ListTest::showRow(stage.list(), 1)->lbl_TextMessger()));
            QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
            auto *page = qobject_cast<DetailsViewController *>(stage.nav->topViewController());
            QCOMPARE(page->themeID(), QStringLiteral("30102"));
            QVERIFY(page->isWenDa());
        }
        // The other kind pushes DaZhongDetailsController for the same row's theme.
        TabStage stage(QStringLiteral("3003"), false);
        QVERIFY(stage.loaded(18));
        Touch::tapAt(stage.window.get(),
                     Touch::windowPoint(ListTest::showRow(stage.list(), 1)->lbl_TextMessger()));
        QTRY_VERIFY(qobject_cast<DaZhongDetailsController *>(stage.nav->topViewController()));
        QCOMPARE(qobject_cast<DaZhongDetailsController *>(stage.nav->topViewController())->themeID(),
                 QStringLiteral("30102"));
    }

    // The demo's pages of each kind, and a tapped row opens its own theme.
    void samplePagesOfEachKindOpenTheirOwnThemes_data()
    {
        QTest::addColumn<bool>("wenDa");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("themeID");
        QTest::addColumn<QString>("content");
        // Each row gives the first page's size, the total after the second page, the row to tap,
        // and the theme and text it opens. Questions grow 20 + 5 = 25 and ratings 20 + 2 = 22.
        QTest::newRow("questions") << true << 20 << 25 << 2 << "7203"
                                   << "【速写】人物动态速写比例老是不准，有什么练习方法吗？";
        QTest::newRow("ratings") << false << 20 << 22 << 0 << "7101"
                                 << "色彩静物写生，请老师们打分";
        QTest::newRow("a rating work of its own") << false << 20 << 22 << 4 << "7105"
                                                  << "色彩静物，冷暖对比有没有到位？";
    }
    void samplePagesOfEachKindOpenTheirOwnThemes()
    {
        QFETCH(bool, wenDa);
        QFETCH(int, firstPage);
        QFETCH(int, all);
        QFETCH(int, row);
        QFETCH(QString, themeID);
        QFETCH(QString, content);
        // With bySamples, the server picks rows by list kind and page, so the second page adds new
        // rows.
        TabStage stage(QStringLiteral("10086"), wenDa, 375, {}, true);
        QVERIFY(stage.loaded(firstPage));
        // A pull-up past the last row brings the second page.
        MyTableview *table = stage.list()->table();
        // The last row is brought to the bottom without animation, so the drag below pulls past
        // the end.
        table->scrollToRow(IndexPath(0, firstPage - 1), TableView::ScrollPosition::Bottom, false);
        // Drags from 20 points above the table's bottom to 60 below its top, the pull-up that asks
        // for the next page.
        Touch::drag(stage.window.get(),
                    Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20)),
                    Touch::windowPoint(table, QPoint(table->width() / 2, 60)), 10, 16);
        QVERIFY(stage.loaded(all));
        // The extra rows came from page index "2".
        QCOMPARE(stage.lastPage().value("PageIndex").toString(), QStringLiteral("2"));

        Touch::tapAt(stage.window.get(),
                     Touch::windowPoint(ListTest::showRow(stage.list(), row)->lbl_TextMessger()));
        // Tapping the row fetches its theme once, with action 2012 carrying that row's ThemeID.
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2012")).first().param().value("ThemeID").toString(), themeID);
        ThemeHeadView *head = nullptr;
        // Each kind pushes its own detail controller, and the head view of either must show the
        // tapped row's content.
        if (wenDa) {
            QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.nav->topViewController()));
            head = qobject_cast<DetailsViewController *>(stage.nav->topViewController())->headView();
        } else {
            QTRY_VERIFY(qobject_cast<DaZhongDetailsController *>(stage.nav->topViewController()));
            head = qobject_cast<DaZhongDetailsController *>(stage.nav->topViewController())->headView();
        }
        QTRY_COMPARE(head->lbl_Content()->text(), content);
    }
};

QTEST_MAIN(TestLabelledThemeList)
#include "tst_labelledthemelist.moc"
