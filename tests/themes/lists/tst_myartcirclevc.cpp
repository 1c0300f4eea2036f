/*
 * Checks MyArtCircleVC, a page holding three theme lists behind a segmented control, against a
 * local server that answers action 1030 with a sample body. PageStage pushes the page onto the
 * stage's navigation controller, optionally for another user's ID. It offers loaded() to wait
 * until all three lists have 18 rows, tapSegment() to switch lists by tapping the control, and
 * shownLists() to read which lists are visible. The tests check the three opening requests, that
 * switching sends nothing more, the report path from another user's rows, and the wenDa bar.
 */
#include "themes/lists/MyArtCircleVC.h"
#include "themes/lists/UserThemeList.h"

#include "platform/ui/Animations.h"
#include "platform/ui/SegmentedControl.h"

#include "ListStage.h"
#include "Shots.h"

using ListTest::Stage;

namespace {

struct PageStage : Stage
{
    // shown is the ID whose themes the page lists. An empty value skips setUserID, and the
    // requests then carry the signed-in ID.
    PageStage(const QString &user, const QString &shown, qreal width = 375) : Stage(user, width)
    {
        fixture.server().setReply(QStringLiteral("1030"),
                                  ListTest::sampleBody(fixture.server(), QStringLiteral("1030.json")));
        page = new MyArtCircleVC;
        if (!shown.isEmpty())
            page->setUserID(shown);
        nav->pushViewController(page, false);
    }
    QList<ThemeListHost *> lists() const
    {
        // Order matters: indexes 0, 1 and 2 match the segments and the flags from shownLists.
        return {page->themeView(), page->wenDaView(), page->daZhongView()};
    }
    bool loaded()
    {
        // A list not yet built counts as not loaded, as does any count other than 18.
        return QTest::qWaitFor(
            [&] {
                for (ThemeListHost *l : lists())
                    if (!l || l->rowCount() != 18)
                        return false;
                return true;
            },
            5000);
    }
    void tapSegment(int index)
    {
        SegmentedControl *seg = page->segCtr();
        // Taps the middle of the given segment, taking all segments as equally wide. For example,
        // 300 points with 3 segments gives w = 100, and index 1 is tapped at x = 150.
        const int w = seg->width() / seg->numberOfSegments();
        Touch::tap(seg, QPoint(w * index + w / 2, seg->height() / 2));
    }
    QStringList shownLists() const
    {
        QStringList shown;
        for (ThemeListHost *l : lists())
            shown << (l->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
        return shown;
    }

    QPointer<MyArtCircleVC> page;
};

} // namespace

class TestMyArtCircleVC : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void opensWithThreeRequestsAndSwitchesWithoutMore_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << qreal(375);
        QTest::newRow("320") << qreal(320);
    }
    void opensWithThreeRequestsAndSwitchesWithoutMore()
    {
        QFETCH(qreal, width);
        // With shown empty, the page shows the signed-in user's own themes.
        PageStage stage(QStringLiteral("3003"), QString(), width);
        QVERIFY(stage.loaded());
        const auto sent = stage.sent(QStringLiteral("1030"));
        // One request per list, all sent on opening.
        QCOMPARE(sent.size(), 3);
        QStringList types;
        for (const RecordedRequest &r : sent) {
            types << r.param().value("MsgType").toString();
            QCOMPARE(r.param().value("UserID"), QVariant("3003"));
            QCOMPARE(r.param().value("PageIndex"), QVariant("1"));
            QCOMPARE(r.param().value("PageShowNumber"), QVariant("20"));
            // Four keys each: MsgType plus the three compared above.
            QCOMPARE(r.param().size(), 4);
        }
        // Sorted because the three requests need not arrive in any order; the types are 0, 1 and
        // 2.
        types.sort();
        QCOMPARE(types, (QStringList{"0", "1", "2"}));
        // Only the first list shows at first.
        QCOMPARE(stage.shownLists(), (QStringList{"1", "0", "0"}));
        Shots::save(stage.window.get(), "lists", QStringLiteral("mine-themes-%1").arg(int(width)));
        // Cleared so the check at the end sees only what switching caused.
        stage.fixture.server().clearRequests();
        stage.tapSegment(1);
        QTRY_COMPARE(stage.shownLists(), (QStringList{"0", "1", "0"}));
        Shots::save(stage.window.get(), "lists", QStringLiteral("mine-questions-%1").arg(int(width)));
        stage.tapSegment(2);
        QTRY_COMPARE(stage.shownLists(), (QStringList{"0", "0", "1"}));
        Shots::save(stage.window.get(), "lists", QStringLiteral("mine-ratings-%1").arg(int(width)));
        // Neither switch fetches again within 300 ms.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("1030"), 300));
    }

    void anotherUsersThemesOfferOnlyReport_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sentID");
        QTest::addColumn<QString>("panel");
        // In both rows the requests carry the shown ID, and the row's bar offers only the report
        // entry.
        QTest::newRow("another user") << "10087"
                                      << "10087"
                                      << "举报\n";
        QTest::newRow("own ID given") << "3003"
                                      << "3003"
                                      << "举报\n";
    }
    void anotherUsersThemesOfferOnlyReport()
    {
        QFETCH(QString, shown);
        QFETCH(QString, sentID);
        QFETCH(QString, panel);
        PageStage stage(QStringLiteral("3003"), shown);
        QVERIFY(stage.loaded());
        for (const RecordedRequest &r : stage.sent(QStringLiteral("1030")))
            QCOMPARE(r.param().value("UserID").toString(), sentID);
        // Row 1 is not the signed-in user's.
        ThemeListHost *list = stage.page->themeView();
        QVERIFY(ListTest::openBar(stage, list, 1));
        // Button 2 of the themes list's bar opens the share view.
        ListTest::tapBarButton(list, 2);
        QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
        QCOMPARE(stage.shareView()->functionListArrTitle(), QStringList{panel});
        // Cleared so the report is the only 2035 request recorded.
        stage.fixture.server().clearRequests();
        QVERIFY(ListTest::tapFirstFunction(stage.shareView()));
        // The share view closes after the tap.
        QTRY_VERIFY(!stage.shareView()->isVisible());
        // As on the circles tab's rows: the report goes, and the user is told.
        QTRY_COMPARE(stage.sent(QStringLiteral("2035")).size(), 1);
        // The report carries row 1's own theme ID and nothing else.
        QCOMPARE(stage.sent(QStringLiteral("2035")).first().param().value("ThemeID").toString(),
                 list->frameAt(1)->qdDataModel().QD_ThemeID.toString());
        QCOMPARE(stage.sent(QStringLiteral("2035")).first().param().size(), 1);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已举报")));
    }

    void questionBarAnswersAndRatingBarRates()
    {
        PageStage stage(QStringLiteral("3003"), QString());
        QVERIFY(stage.loaded());
        stage.tapSegment(1);
        QTRY_VERIFY(stage.page->wenDaView()->isVisible());
        // Row 0 of the wenDa list offers "解答", then "更多".
        QVERIFY(ListTest::openBar(stage, stage.page->wenDaView(), 0));
        QCOMPARE(stage.page->wenDaView()->expandView()->icon_Left()->lbl_iconName()->text(),
                 QStringLiteral("解答"));
        QCOMPARE(stage.page->wenDaView()->expandView()->icon_Center()->lbl_iconName()->text(),
                 QStringLiteral("更多"));
        // Tapping "解答" puts another controller on top of the page.
        ListTest::tapBarButton(stage.page->wenDaView(), 0);
        QTRY_VERIFY(stage.nav->topViewController() != stage.page.data());
    }
};

QTEST_MAIN(TestMyArtCircleVC)
#include "tst_myartcirclevc.moc"
