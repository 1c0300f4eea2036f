/*
 * Drives the circle member list against a local server. Paging goes through 2064 requests, and
 * removing a member through a 2064-1 request sent from a swipe-uncovered button. A test pushes
 * MemeberListVC for a club and waits, through answered, for an exact number of list requests to be
 * settled. It then pulls, swipes, taps or double-taps and checks the sections, the rows, the
 * header counts, the requests sent and the pages opened. page() builds replies with the
 * administrators first and then numbered members, so expected IDs follow from its arguments.
 */
#include "DetailStage.h"

#include "Shots.h"

#include "StandInScreen.h"
#include "circles/detail/MemeberCell.h"
#include "circles/detail/MemeberListVC.h"
#include "kit/form/RoundImageView.h"
#include "personal/PersonalHomepageController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/RowSwipe.h"

using namespace DetailTest;

namespace {

// One user entry: the ID as a string, an empty photo URL, a numbered name, and IsAdmin as "1" or
// "0".
QVariantMap member(int id, bool admin)
{
    return {{"ID", QString::number(id)},
            {"HeadPhotoUrl", ""},
            {"Name", QStringLiteral("成员%1").arg(id)},
            {"IsAdmin", admin ? "1" : "0"}};
}

// A page: the administrators' IDs first, then members from firstMember on.
QByteArray page(const QStringList &admins, int members, int firstMember = 30001)
{
    QVariantList list;
    // Administrators go first, in the order given, each flagged as admin.
    for (const QString &id : admins)
        list << member(id.toInt(), true);
    for (int i = 0; i < members; ++i)
        list << member(firstMember + i, false);
    // Wrapped as a successful reply under UserList.
    return LocalServer::successReply(QVariantMap{{"UserList", list}});
}

QString headerText(MemeberListVC *list, int section)
{
    // An empty string comes back when the section has no header or the header holds no Label.
    QWidget *header = list->tableView()->headerView(section);
    Label *label = header ? header->findChild<Label *>() : nullptr;
    return label ? label->text() : QString();
}

} // namespace

class TestMemeberListVC : public QObject
{
    Q_OBJECT

    static MemeberListVC *open(Stage &stage, const QString &club)
    {
        auto *list = new MemeberListVC;
        // The club is set before the push, so the first request carries it.
        list->setClubID(club);
        return stage.push(list);
    }
    static bool answered(Stage &stage, MemeberListVC *list, qsizetype requests)
    {
        // Waits up to 5 s for exactly requests list requests, both refreshes ended and all replies
        // handled. Because the count is exact, an extra request also fails the wait.
        return QTest::qWaitFor(
            [&] {
                return stage.sent("2064").size() == requests && !list->tableView()->IsHeaderRefresh() &&
                       !list->tableView()->IsFooterRefresh() && Waits::repliesHandled();
            },
            5000);
    }
    static MemeberCell *cell(MemeberListVC *list, int section, int row)
    {
        // Null for a row the table has not made. The static_cast takes every row to be a
        // MemeberCell.
        return static_cast<MemeberCell *>(list->tableView()->cellForRow(IndexPath{section, row}));
    }
    // A leftward drag across the row, as a finger swipes.
    static void swipe(Stage &stage, QWidget *row)
    {
        // The drag starts 40 px in from the row's right edge at mid-height and moves 160 px to the
        // left.
        const QPoint from = Touch::windowPoint(row, QPoint(row->width() - 40, row->height() / 2));
        Touch::drag(stage.window.get(), from, from - QPoint(160, 0), 10, 16);
    }

private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void theFirstPage()
    {
        Stage stage;
        auto *list = open(stage, QStringLiteral("12"));
        QVERIFY(answered(stage, list, 1));
        QCOMPARE(stage.sent("2064").first().param(),
                 (QVariantMap{{"ClubID", "12"}, {"PageIndex", "1"}, {"ShowIndexNum", "10"}}));
        // Section 0 holds the creator alone, section 1 ten members; the header shows the member
        // count.
        QCOMPARE(list->tableView()->numberOfSections(), 2);
        QCOMPARE(list->tableView()->numberOfRows(0), 1);
        QCOMPARE(list->tableView()->numberOfRows(1), 10);
        QCOMPARE(headerText(list, 0), QStringLiteral("创建者"));
        QCOMPARE(headerText(list, 1), QStringLiteral("#（10人）侧滑删除"));
        QCOMPARE(cell(list, 0, 0)->lblName()->text(), QStringLiteral("圈主"));
        QCOMPARE(cell(list, 1, 0)->height(), 60);
        QCOMPARE(navTitleOf(list), QStringLiteral("成员"));
    }

    void pagesAddUp()
    {
        Stage stage;
        auto *list = open(stage, QStringLiteral("12"));
        QVERIFY(answered(stage, list, 1));
        // The first pull-up asks for page 2.
        QVERIFY(stage.pullUp(list->tableView(), "2064"));
        QCOMPARE(stage.sent("2064").last().param().value("PageIndex"), QVariant("2"));
        QVERIFY(answered(stage, list, 2));
        QCOMPARE(list->tableView()->numberOfRows(1), 20);
        QCOMPARE(list->tableView()->numberOfRows(0), 1);
        // 21201 is the first member in the default reply.
        QCOMPARE(list->members().first()->BF_ID, QStringLiteral("21201"));
        QVERIFY(Stage::settled(list->tableView()));
        QVERIFY(stage.pullUp(list->tableView(), "2064"));
        QVERIFY(answered(stage, list, 3));
        // The third page adds only 4 rows, 24 in all.
        QCOMPARE(list->tableView()->numberOfRows(1), 24);
        // 24 is under three full pages: nothing more is asked.
        QVERIFY(Stage::settled(list->tableView()));
        QVERIFY(!stage.pullUp(list->tableView(), "2064"));
    }

    void aFurtherPageKeepsThePlaceAndCountsTheMembers()
    {
        Stage stage;
        auto *list = open(stage, QStringLiteral("12"));
        QVERIFY(answered(stage, list, 1));
        // A name is taken from row 5 before the next page arrives.
        MemeberCell *held = cell(list, 1, 5);
        QVERIFY(held);
        const QString name = held->lblName()->text();
        QVERIFY(stage.pullUp(list->tableView(), "2064"));
        QVERIFY(answered(stage, list, 2));
        QVERIFY(Stage::settled(list->tableView()));
        // The new members follow the held ones, the held ones keep their rows.
        QCOMPARE(list->tableView()->numberOfRows(1), 20);
        // Scrolled back to the top, so row 5 is made again and can be read.
        list->tableView()->setContentOffset({0, 0});
        QCOMPARE(cell(list, 1, 5)->lblName()->text(), name);
        // The header count follows the total rows, now 20.
        QCOMPARE(headerText(list, 1), QStringLiteral("#（20人）侧滑删除"));
    }

    void pageShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("admins");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("more");
        // One administrator and 9 members is short of a page, so nothing more is asked. Ten
        // members with no administrators keep two sections and ask for more. An empty list has one
        // section with no rows.
        QTest::newRow("creator plus 9") << page({"10086"}, 9) << 2 << 1 << 9 << false;
        QTest::newRow("no administrators") << page({}, 10) << 2 << 0 << 10 << true;
        QTest::newRow("nobody") << page({}, 0) << 1 << 0 << 0 << false;
    }
    void pageShapes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, sections);
        QFETCH(int, admins);
        QFETCH(int, members);
        QFETCH(bool, more);
        Stage stage;
        stage.fixture.server().setReply("2064", reply);
        auto *list = open(stage, QStringLiteral("12"));
        QVERIFY(answered(stage, list, 1));
        QCOMPARE(list->tableView()->numberOfSections(), sections);
        QCOMPARE(list->tableView()->numberOfRows(0), admins);
        if (sections > 1)
            QCOMPARE(list->tableView()->numberOfRows(1), members);
        QCOMPARE(stage.pullUp(list->tableView(), "2064"), more);
    }

    void onlyTheFirstAdministratorSwipes_data()
    {
        QTest::addColumn<QStringList>("admins");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("uncovers");
        // In club 15, with "10086" as the only administrator, a member row uncovers the button and
        // the administrator's row does not. With "10021" listed first, a member row does not
        // uncover it.
        QTest::newRow("the creator, a member") << QStringList{"10086"} << 1 << true;
        QTest::newRow("the creator, an administrator") << QStringList{"10086"} << 0 << false;
        QTest::newRow("a second administrator") << QStringList{"10021", "10086"} << 1 << false;
    }
    void onlyTheFirstAdministratorSwipes()
    {
        QFETCH(QStringList, admins);
        QFETCH(int, section);
        QFETCH(bool, uncovers);
        Stage stage;
        stage.fixture.server().setReply("2064", page(admins, 5));
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        swipe(stage, cell(list, section, 0));
        RowSwipe *rowSwipe = list->tableView()->rowSwipe();
        // The wait's outcome must equal the expectation, so a button appearing where none should
        // fails too.
        QCOMPARE(QTest::qWaitFor([&] { return rowSwipe->confirmButton() != nullptr; }, 600), uncovers);
        if (!uncovers)
            return;
        Button *remove = rowSwipe->confirmButton();
        QCOMPARE(remove->title(), QStringLiteral("移除"));
        QVERIFY(remove->isVisible());
        Shots::save(stage.window.get(), QStringLiteral("circle-members"), QStringLiteral("swiped-375"));
        QVERIFY(Touch::tap(remove));
        QTRY_COMPARE(stage.sent("2064-1").size(), 1);
        // The removal names row 0's member, 30001, the first ID page() gives.
        QCOMPARE(stage.sent("2064-1").first().param(),
                 (QVariantMap{{"ClubID", "15"}, {"UserID", kUser}, {"MemberUserID", "30001"}}));
        // Removed: the list is asked for from its first page again.
        QTRY_COMPARE(stage.sent("2064").size(), 2);
        // After the removal, the list is fetched again from page 1.
        QCOMPARE(stage.sent("2064").last().param().value("PageIndex"), QVariant("1"));
    }

    void aTapElsewherePutsTheButtonAway()
    {
        Stage stage;
        stage.fixture.server().setReply("2064", page({"10086"}, 5));
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        swipe(stage, cell(list, 1, 2));
        RowSwipe *rowSwipe = list->tableView()->rowSwipe();
        QTRY_VERIFY(rowSwipe->confirmButton());
        // The swiped row, 2, is the one uncovered.
        QCOMPARE(rowSwipe->uncoveredRow()->row, 2);
        QVERIFY(Touch::tap(cell(list, 1, 4)));
        QTRY_VERIFY(!rowSwipe->confirmButton());
        // No removal is sent within 300 ms of the tap elsewhere.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent("2064-1").isEmpty(); }));
        // That tap only put the button away.
        QCOMPARE(stage.top(), list);
    }

    void aDoubleTapOnRemoveSendsOnceAndOpensNobody_data()
    {
        // The removal reply comes either at once or after 1.5 s.
        QTest::addColumn<int>("replyDelay");
        QTest::newRow("answered at once") << 0;
        QTest::newRow("answered after 1.5 s") << 1500;
    }
    void aDoubleTapOnRemoveSendsOnceAndOpensNobody()
    {
        QFETCH(int, replyDelay);
        Stage stage;
        stage.fixture.server().setReply("2064", page({"10086"}, 5));
        if (replyDelay > 0) {
            // The slow delay applies only to the removal request, which gets the Slow fault.
            stage.fixture.server().setSlowDelay(replyDelay);
            stage.fixture.server().setFault("2064-1", LocalServer::Fault::Slow);
        }
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        swipe(stage, cell(list, 1, 1));
        QTRY_VERIFY(list->tableView()->rowSwipe()->confirmButton());
        QVERIFY(Touch::doubleTap(list->tableView()->rowSwipe()->confirmButton()));
        // Two list requests means exactly one reload after the removal; the second tap sent no
        // second removal.
        QVERIFY(answered(stage, list, 2));
        QCOMPARE(stage.sent("2064-1").size(), 1);
        // Row 1 of section 1 is member 30002.
        QCOMPARE(stage.sent("2064-1").first().param().value("MemberUserID"), QVariant("30002"));
        // The second tap fell on the row under the button: it opened nobody's page.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.top() == list; }));
        QVERIFY(!list->presentedViewController() && !stage.nav->presentedViewController());
    }

    void theReloadedListNoLongerHoldsTheRemovedMember()
    {
        // The demo samples and their server as they are: 书法圈 is the demo user's own circle.
        Stage stage;
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        // The ID at index 1 of the members is the one removed.
        const QString removed = list->members().at(1)->BF_ID;
        swipe(stage, cell(list, 1, 1));
        QTRY_VERIFY(list->tableView()->rowSwipe()->confirmButton());
        QVERIFY(Touch::tap(list->tableView()->rowSwipe()->confirmButton()));
        QVERIFY(answered(stage, list, 2));
        QCOMPARE(stage.sent("2064-1").first().param().value("MemberUserID").toString(), removed);
        QStringList shown;
        for (const auto &member : list->members())
            shown << member->BF_ID;
        QVERIFY(!shown.contains(removed));
        // The page is still full: the first member of page 2 moved up.
        QCOMPARE(shown.size(), 10);
        // 21511 is expected last, moved up from page 2.
        QCOMPARE(shown.last(), QStringLiteral("21511"));
    }

    void removalRefusals_data()
    {
        // Each refusing code must show its own toast.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toast");
        QTest::newRow("not an administrator") << "10050"
                                              << "不是管理员没有权限";
        QTest::newRow("other") << "10001"
                               << "移除失败";
    }
    void removalRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, toast);
        Stage stage;
        stage.fixture.server().setReply("2064", page({"10086"}, 5));
        stage.fixture.server().setReply("2064-1", LocalServer::codeReply(code));
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        swipe(stage, cell(list, 1, 0));
        QTRY_VERIFY(list->tableView()->rowSwipe()->confirmButton());
        QVERIFY(Touch::tap(list->tableView()->rowSwipe()->confirmButton()));
        QTRY_VERIFY(stage.toasts().contains(toast));
        // The rows stay at 5, and no reload follows within 300 ms.
        QCOMPARE(list->tableView()->numberOfRows(1), 5);
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent("2064").size() == 1; }));
    }

    void aTapOpensTheMember_data()
    {
        QTest::addColumn<QString>("user");
        // Signed out, a tap presents something and the list stays on top. Signed in, it opens the
        // member's homepage.
        QTest::newRow("signed in") << kUser;
        QTest::newRow("signed out") << QString();
    }
    void aTapOpensTheMember()
    {
        QFETCH(QString, user);
        Stage stage(user);
        auto *list = open(stage, QStringLiteral("12"));
        QVERIFY(answered(stage, list, 1));
        QVERIFY(Touch::tap(cell(list, 1, 1)));
        if (user.isEmpty()) {
            QTRY_VERIFY(stage.nav->presentedViewController() || stage.host->presentedViewController() ||
                        list->presentedViewController());
            QCOMPARE(stage.top(), list);
            return;
        }
        QTRY_VERIFY(qobject_cast<PersonalHomepageController *>(stage.top()));
        // Row 1 of section 1 is user 21202 in the default reply.
        QCOMPARE(qobject_cast<PersonalHomepageController *>(stage.top())->userid(), QStringLiteral("21202"));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("375") << 375;
        QTest::newRow("320") << 320;
    }
    void pictures()
    {
        QFETCH(int, width);
        Stage stage(kUser, width);
        auto *list = open(stage, QStringLiteral("15"));
        QVERIFY(answered(stage, list, 1));
        MemeberCell *first = cell(list, 1, 0);
        QTRY_VERIFY(!first->headImgView()->image().isNull());
        // The head picture sits at (15, 5) and is 50 px square.
        QCOMPARE(first->headImgView()->geometry(), QRect(15, 5, 50, 50));
        // The name's right edge sits 15 px in from the screen edge.
        QCOMPARE(first->lblName()->geometry().right() + 1, width - 15);
        Shots::save(stage.window.get(), QStringLiteral("circle-members"),
                    QStringLiteral("members-%1").arg(width));
    }

private:
    static QString navTitleOf(PublicController *screen)
    {
        // Empty when the screen has no title button.
        return screen->navTitleViewButton() ? screen->navTitleViewButton()->title() : QString();
    }
};

QTEST_MAIN(TestMemeberListVC)
#include "tst_memeberlistvc.moc"
