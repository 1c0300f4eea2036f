/*
 * Tests ArtBriefIntroductionController, pushed onto a DetailTest::Stage with a circle record. It
 * checks the two requests the page sends to the local server, the member strip, and the edit and
 * resign controls shown only to the creator. It also checks navigation to the member list, the
 * resign screen and a member's home page, and the layout at two widths. open() hands the record
 * over through clubModel before the push, so the requests go once the page is shown. One test
 * swaps the shared CirclePages creation factory to catch the record handed to the edit screen,
 * then puts the saved factory back.
 */
#include "DetailStage.h"

#include "Shots.h"

#include "StandInScreen.h"
#include "Waits.h"
#include "circles/CirclePages.h"
#include "circles/detail/ArtBriefIntroductionController.h"
#include "circles/detail/ArtCircleDetailController.h"
#include "circles/detail/BriefIntroductionCell.h"
#include "circles/detail/MemeberListVC.h"
#include "circles/detail/ResignAdminVC.h"
#include "kit/form/RoundImageView.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "personal/PersonalHomepageController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionView.h"

using namespace DetailTest;

namespace {

// Gives an empty string when the screen has no title button, so a title comparison fails instead
// of dereferencing null.
QString navTitle(PublicController *screen)
{
    return screen->navTitleViewButton() ? screen->navTitleViewButton()->title() : QString();
}

// Builds a full circle reply with the given ID, name, creator and member count, plus a fixed
// description. The edit test uses it to answer the reload that follows leaving the edit screen.
QByteArray circleReply(const QString &id, const QString &name, const QString &creator, const QVariant &users)
{
    return LocalServer::successReply(QVariantMap{{"ClubID", id},
                                                 {"ClubName", name},
                                                 {"Info", QStringLiteral("新的简介")},
                                                 {"ClubType", 2},
                                                 {"UserInClub", 1},
                                                 {"CreateUserID", creator},
                                                 {"CreateDate", "2026-03-01 09:30:00"},
                                                 {"BgImageUrl", ""},
                                                 {"ThemeCount", 3},
                                                 {"UserCount", users}});
}

} // namespace

class TestArtBriefIntroductionController : public QObject
{
    Q_OBJECT

    static ArtBriefIntroductionController *open(Stage &stage,
                                                const std::shared_ptr<ArtCircleSearchCellModel> &r)
    {
        // The record must be set before the push, because the page reads it once it is shown.
        auto *intro = new ArtBriefIntroductionController;
        intro->clubModel(r);
        return stage.push(intro);
    }
    // Counts the items in section 0 of the member strip, which holds both placeholders and loaded
    // heads.
    static int stripCount(ArtBriefIntroductionController *intro)
    {
        return intro->memberView()->strip()->numberOfItems(0);
    }

private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void onlyTheCreatorMayEditAndResign_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<bool>("creator");
        QTest::newRow("created by the user") << "15" << true;
        QTest::newRow("another's circle") << "12" << false;
    }
    // The user is made the creator only by setting circleCreateUser to kUser; the circle ID alone
    // does not decide it. The member request asks for page 1 with ShowIndexNum "4", which matches
    // the four items the strip ends with. The description label must equal the record's circleInfo
    // after the circle reply, and that text is not empty.
    void onlyTheCreatorMayEditAndResign()
    {
        QFETCH(QString, club);
        QFETCH(bool, creator);
        Stage stage;
        auto r = record(club);
        r->circleCreateUser = creator ? kUser : QStringLiteral("10021");
        auto *intro = open(stage, r);
        QTRY_COMPARE(stage.sent("2064").size(), 1);
        QCOMPARE(stage.sent("2064").first().param(),
                 (QVariantMap{{"ClubID", club}, {"PageIndex", "1"}, {"ShowIndexNum", "4"}}));
        QTRY_COMPARE(stage.sent("2063").size(), 1);
        QCOMPARE(stage.sent("2063").first().param(), (QVariantMap{{"ClubID", club}, {"UserID", kUser}}));
        QTRY_COMPARE(stripCount(intro), 4);
        // The circle's own reply fills the page again (its date among the rest).
        QTRY_COMPARE(intro->dateRow()->rightLable()->text(), QStringLiteral("2026-03-01"));
        QCOMPARE(intro->rightBarButton() && intro->rightBarButton()->isVisible(), creator);
        if (creator)
            QCOMPARE(intro->rightBarButton()->title(), QStringLiteral("编辑"));
        QCOMPARE(intro->resignButton()->isVisible(), creator);
        QCOMPARE(intro->descriptionView()->descriptionLabel()->text(),
                 intro->acscm()->circleInfo.value_or(QString()));
        QVERIFY(!intro->descriptionView()->descriptionLabel()->text().isEmpty());
    }

    // A count that already carries the prefix and a bare two-character count both end up as the
    // same title, with the number in parentheses.
    void theMemberRowCountsTheMembers_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("title");
        QTest::newRow("prefixed") << "成员128"
                                  << "成员 (128)";
        QTest::newRow("two characters") << "12"
                                        << "成员 (12)";
    }
    void theMemberRowCountsTheMembers()
    {
        QFETCH(QString, count);
        QFETCH(QString, title);
        Stage stage;
        // Stalling 2063 keeps the circle reply from refilling the page, so the member row title
        // comes only from the record's count string.
        stage.fixture.server().setFault("2063", LocalServer::Fault::Stall);
        auto r = record("12");
        r->circleMemberNumStr = count;
        auto *intro = open(stage, r);
        QTRY_COMPARE(stripCount(intro), 4);
        QCOMPARE(intro->memberView()->memberRow()->leftLable()->text(), title);
        // The first strip cell is the creator's, labelled with that fixed name instead of a
        // user's.
        auto *first = static_cast<BriefIntroductionCell *>(intro->memberView()->strip()->cellForItem({0, 0}));
        QVERIFY(first);
        QCOMPARE(first->nameLabel()->text(), QStringLiteral("圈主"));
    }

    // An empty UserList counts as a failure: a toast appears, the strip keeps its 7 placeholder
    // items and the member row title stays empty.
    void anEmptyMemberListKeepsThePlaceholders()
    {
        Stage stage;
        stage.fixture.server().setReply("2064",
                                        LocalServer::successReply(QVariantMap{{"UserList", QVariantList()}}));
        auto *intro = open(stage, record("12"));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("获取数据失败，请在良好的网络环境下重试")));
        QCOMPARE(stripCount(intro), 7);
        QVERIFY(intro->memberView()->memberRow()->leftLable()->text().isEmpty());
    }

    // Each screen is left with the back button, and the test waits until the intro page is on top
    // again before the next tap. Cell (0, 1) is the first loaded member head, whose user ID comes
    // from the server samples.
    void theRowsLeadOn()
    {
        Stage stage;
        auto r = record("15");
        r->circleCreateUser = kUser;
        auto *intro = open(stage, r);
        QTRY_COMPARE(stripCount(intro), 4);
        // A reply still on its way rebuilds the rows and drops a touch under way.
        QTRY_VERIFY(Waits::repliesHandled());
        QVERIFY(Touch::tap(intro->memberView()->memberRow()));
        QTRY_VERIFY(qobject_cast<MemeberListVC *>(stage.top()));
        QCOMPARE(qobject_cast<MemeberListVC *>(stage.top())->clubID(), QStringLiteral("15"));
        QVERIFY(stage.back());
        QTRY_COMPARE(stage.top(), intro);
        QVERIFY(Touch::tap(intro->resignButton()));
        QTRY_VERIFY(qobject_cast<ResignAdminVC *>(stage.top()));
        QVERIFY(stage.back());
        QTRY_COMPARE(stage.top(), intro);
        // A member's head opens that member's home page.
        CollectionViewCell *head = intro->memberView()->strip()->cellForItem({0, 1});
        QVERIFY(Touch::tap(head));
        QTRY_VERIFY(stage.top() != intro);
        QVERIFY(qobject_cast<PersonalHomepageController *>(stage.top()));
        QCOMPARE(qobject_cast<PersonalHomepageController *>(stage.top())->userid(), QStringLiteral("21501"));
    }

    // The swapped factory records the record it is given and returns a plain screen. The same
    // shared record as the intro page's acscm() must reach it. Changing the 2063 reply before
    // going back makes the reload that follows the third request, and that reply renames both the
    // intro page and the detail page beneath it.
    void afterAnEditBothPagesShowTheNewName()
    {
        Stage stage;
        auto &creation = CirclePages::shared().creation;
        const auto kept = creation;
        std::shared_ptr<ArtCircleSearchCellModel> editing;
        creation = [&editing](const std::shared_ptr<ArtCircleSearchCellModel> &r) -> ViewController * {
            editing = r;
            return new StandInScreen(QStringLiteral("编辑圈子"), QString());
        };
        auto *page = qobject_cast<ArtCircleDetailController *>(CirclePages::shared().detail(
            record("15", 2, 0, QStringLiteral("书法圈")), CirclePages::DetailKind::Art));
        stage.push(page);
        QTRY_VERIFY(page->loaded());
        QVERIFY(Touch::tap(page->headerView()->backImage()));
        QTRY_VERIFY(qobject_cast<ArtBriefIntroductionController *>(stage.top()));
        auto *intro = qobject_cast<ArtBriefIntroductionController *>(stage.top());
        QTRY_VERIFY(intro->rightBarButton() && intro->rightBarButton()->isVisible());
        QTRY_COMPARE(stage.sent("2063").size(), 2);

        QVERIFY(Touch::tap(intro->rightBarButton()));
        QTRY_VERIFY(qobject_cast<StandInScreen *>(stage.top()));
        QCOMPARE(editing, intro->acscm());
        stage.fixture.server().setReply("2063", circleReply("15", QStringLiteral("新书法圈"), kUser, 24));
        QVERIFY(stage.back());
        QTRY_COMPARE(stage.sent("2063").size(), 3);
        QTRY_COMPARE(navTitle(intro), QStringLiteral("新书法圈"));
        QCOMPARE(navTitle(page), QStringLiteral("新书法圈"));
        QCOMPARE(intro->descriptionView()->descriptionLabel()->text(), QStringLiteral("新的简介"));
        // The creator's page still shows no join button.
        QVERIFY(!page->headerView()->joinButton()->isVisible());
        creation = kept;
    }

    // A 400-character description must grow the view past 150 points. QRect::bottom() is top +
    // height - 1, so a view spanning y 0 to 199 has bottom() 199 and puts the member view at 199 +
    // 1 + 10 = 210.
    void aLongDescriptionPushesTheRowsDown()
    {
        Stage stage;
        auto r = record("12");
        r->circleInfo = QString(400, QChar(0x5b66));
        auto *intro = open(stage, r);
        QDBriefIntroductionView *text = intro->descriptionView();
        QVERIFY(text->height() > 150);
        QCOMPARE(intro->memberView()->y(), text->geometry().bottom() + 1 + 10);
        QVERIFY(intro->dateRow()->y() > intro->memberView()->geometry().bottom());
    }

    void pictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("375") << 375;
        QTest::newRow("320") << 320;
    }
    // At both widths, the resign button's y is the screen height minus 115, rounded. For example,
    // a height of 667 gives 552. A screenshot is saved per width once the banner image is loaded
    // and no toast is showing.
    void pictures()
    {
        QFETCH(int, width);
        Stage stage(kUser, width);
        auto *page = qobject_cast<ArtCircleDetailController *>(CirclePages::shared().detail(
            record("15", 2, 0, QStringLiteral("书法圈")), CirclePages::DetailKind::Art));
        stage.push(page);
        QTRY_VERIFY(page->loaded());
        QVERIFY(Touch::tap(page->headerView()->backImage()));
        QTRY_VERIFY(qobject_cast<ArtBriefIntroductionController *>(stage.top()));
        auto *intro = qobject_cast<ArtBriefIntroductionController *>(stage.top());
        QTRY_COMPARE(stripCount(intro), 4);
        QTRY_VERIFY(!intro->banner()->image().isNull());
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        QCOMPARE(intro->resignButton()->y(), qRound(ScreenMetrics::H() - 115));
        Shots::save(stage.window.get(), QStringLiteral("circle-intro"),
                    QStringLiteral("intro-%1").arg(width));
    }
};

QTEST_MAIN(TestArtBriefIntroductionController)
#include "tst_artbriefintroductioncontroller.moc"
