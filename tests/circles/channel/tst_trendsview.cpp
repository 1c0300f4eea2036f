#include "ChannelStage.h"

#include "../../themes/row/ThemeRowFixture.h"
#include "Shots.h"
#include "Waits.h"

#include "kit/form/RoundImageView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/IconButtonView.h"
#include "platform/media/AudioStandIns.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QLabel>

using ChannelTest::Stage;

namespace {

const QString kUser = QStringLiteral("10086");

// A reply of n theme rows made from the plain sample row, IDs from firstID on.
QByteArray themeRows(const QString &server, int n, int firstID, const QVariantMap &change = {})
{
    const QVariantMap plain = ThemeRowFixture::row(ThemeRowFixture::rows(server), ThemeRowFixture::Plain);
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QVariantMap row = plain;
        row.insert(QStringLiteral("ThemeID"), firstID + i);
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            row.insert(it.key(), it.value());
        list << row;
    }
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ThemeList"), list}});
}

QVariantMap listParam(const QString &page, const QString &user, const std::optional<QString> &club)
{
    QVariantMap p{{"PageIndex", page}, {"PageShowNumber", "20"}, {"MsgType", "0"}};
    if (!user.isEmpty())
        p.insert("UserID", user);
    if (club)
        p.insert("ClubID", *club);
    return p;
}

int barWidth(TrendsView *page)
{
    return page->actionBar() ? page->actionBar()->width() : 0;
}

} // namespace

class TestTrendsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void firstLoad_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("club"); // "-": a name the circle cache does not know
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("asksCircle");
        QTest::addColumn<bool>("header");
        QTest::newRow("recommended, ID 1") << kUser << "1" << 20 << false << false;
        QTest::newRow("ID 0") << kUser << "0" << 18 << false << false;
        QTest::newRow("one character, ID 3") << kUser << "3" << 18 << true << false;
        QTest::newRow("a circle, ID 12") << kUser << "12" << 20 << true << true;
        QTest::newRow("unknown name") << kUser << "-" << 18 << false << false;
        QTest::newRow("signed out, ID 12") << QString() << "12" << 20 << false << true;
    }
    void firstLoad()
    {
        QFETCH(QString, user);
        QFETCH(QString, club);
        QFETCH(int, rows);
        QFETCH(bool, asksCircle);
        QFETCH(bool, header);
        Stage stage(user);
        const std::optional<QString> id = club == QLatin1String("-") ? std::nullopt : std::optional(club);
        stage.open(QStringLiteral("素描圈"), id);
        QVERIFY(stage.loaded(rows));
        const auto list = stage.sent(QStringLiteral("2003"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().param(), listParam("1", user, id));
        if (asksCircle) {
            QTRY_COMPARE(stage.sent(QStringLiteral("2063")).size(), 1);
            QCOMPARE(stage.sent(QStringLiteral("2063")).first().param(),
                     (QVariantMap{{"ClubID", club}, {"UserID", user}}));
        } else {
            QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("2063")).isEmpty(); }));
        }
        QCOMPARE(stage.page->tableView()->tableHeaderView() == stage.page->headerView(), header);
        QVERIFY(!stage.page->emptyTip()->isVisible());
    }

    void headerShowsTheCircle_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("button"); // empty: hidden
        QTest::addColumn<bool>("privateMark");
        QTest::addColumn<QString>("themes");
        QTest::addColumn<bool>("members");
        QTest::newRow("member") << "12"
                                << "退出" << false << "主题128" << true;
        QTest::newRow("not a member") << "13"
                                      << "加入" << false << "主题96" << true;
        QTest::newRow("private member") << "14"
                                        << "退出" << true << "主题37" << true;
        QTest::newRow("the creator") << "15"
                                     << "" << false << "主题64" << true;
        QTest::newRow("type 1, no members") << "16"
                                            << "" << false << "主题45" << false;
    }
    void headerShowsTheCircle()
    {
        QFETCH(QString, club);
        QFETCH(QString, button);
        QFETCH(bool, privateMark);
        QFETCH(QString, themes);
        QFETCH(bool, members);
        Stage stage(kUser);
        stage.open(QStringLiteral("圈"), club);
        QVERIFY(stage.loaded(20));
        TMClubHeaderView *header = stage.page->headerView();
        QTRY_COMPARE(header->themeLabel()->text(), themes);
        QCOMPARE(header->memberLabel()->width() > 0, members);
        QCOMPARE(header->joinButton()->isVisible(), !button.isEmpty());
        if (!button.isEmpty())
            QCOMPARE(header->joinButton()->title(), button);
        QCOMPARE(header->privateMark()->isVisible(), privateMark);
        QTRY_VERIFY(!header->backImage()->image().isNull());

        // The header picture hands the circle to the tab.
        QVERIFY(Touch::tap(header->backImage()));
        QTRY_COMPARE(stage.tab.calls.value(0), QStringLiteral("circle:") + club);
    }

    void joinThenQuit()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2070"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.fixture.server().setReply(QStringLiteral("2073"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("header-join-375"));

        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2070")).first().param(),
                 (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("退出"));
        QVERIFY(stage.toasts().contains(QStringLiteral("您已加入")));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("1"));

        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        QTRY_VERIFY(!stage.toastShown()); // the tip holds the screen while it shows
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2073")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2073")).first().param(),
                 (QVariantMap{{"ClubID", "13"}, {"UserID", kUser}}));
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        QVERIFY(stage.toasts().contains(QStringLiteral("您已退出")));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("1"));
    }

    void quittingAPrivateCircleSendsItsPassword()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2073"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("声乐圈"), QStringLiteral("14"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("退出"));
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2073")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2073")).first().param(),
                 (QVariantMap{{"ClubID", "14"}, {"UserID", kUser}, {"Password", "2468"}}));
    }

    void refusedJoinChangesNothing()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2070"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        UserDefaults::standard().setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("0"));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
        QVERIFY(Waits::holdsFor(300, [&] { return button->title() == QStringLiteral("加入"); }));
        QVERIFY(stage.toasts().isEmpty());
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("needRefreshEditView")),
                 QStringLiteral("0"));
    }

    void joinWhileTheListLoadsSendsNothing()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        stage.fixture.server().setFault(QStringLiteral("2003"), LocalServer::Fault::Stall);
        stage.pullDown();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 2);
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        QVERIFY(Waits::holdsFor(400, [&] { return stage.sent(QStringLiteral("2070")).isEmpty(); }));
    }

    void emptyCircleInformationTellsTheUser()
    {
        Stage stage(kUser);
        stage.fixture.server().setReply(QStringLiteral("2063"),
                                        LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("获取数据失败，请在良好的网络环境下重试")));
        QVERIFY(!stage.page->headerView()->joinButton()->isVisible());
        QVERIFY(stage.page->headerView()->themeLabel()->text().isEmpty());
    }

    void aLostRequestKeepsTheHeaderWaiting()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2070"), LocalServer::codeReply(QStringLiteral("10000")));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        Button *button = stage.page->headerView()->joinButton();
        QTRY_COMPARE(button->title(), QStringLiteral("加入"));
        server.setFault(QStringLiteral("2003"), LocalServer::Fault::CloseWithoutReply);
        stage.pullDown();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 2);
        QTRY_VERIFY(!stage.page->tableView()->IsHeaderRefresh());
        QCOMPARE(stage.page->rows().size(), size_t(20)); // the rows stay
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("2070")).isEmpty(); }));
        // The next reply frees it.
        server.setFault(QStringLiteral("2003"), LocalServer::Fault::None);
        stage.pullDown();
        QTRY_COMPARE(stage.sent(QStringLiteral("2003")).size(), 3);
        QTRY_VERIFY(!stage.page->tableView()->IsHeaderRefresh());
        QVERIFY(stage.settled());
        QVERIFY(Touch::tap(button));
        QTRY_COMPARE(stage.sent(QStringLiteral("2070")).size(), 1);
    }

    void pullUpAsksWhileThePagesAreFull_data()
    {
        QTest::addColumn<int>("secondPage");
        QTest::addColumn<bool>("third");
        QTest::newRow("40 rows held") << 20 << true;
        QTest::newRow("39 rows held") << 19 << false;
    }
    void pullUpAsksWhileThePagesAreFull()
    {
        QFETCH(int, secondPage);
        QFETCH(bool, third);
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 20, 50001));
        stage.open(QStringLiteral("色彩圈"), QStringLiteral("13"));
        QVERIFY(stage.loaded(20));
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), secondPage, 50101));
        QVERIFY(stage.pullUp());
        QVERIFY(stage.loaded(20 + secondPage));
        QCOMPARE(stage.sent(QStringLiteral("2003")).last().param(),
                 listParam("2", kUser, QStringLiteral("13")));
        QTRY_VERIFY(!stage.page->tableView()->IsFooterRefresh());
        QCOMPARE(stage.pullUp(), third);
        if (third)
            QCOMPARE(stage.sent(QStringLiteral("2003")).last().param().value("PageIndex"), QVariant("3"));
    }

    void theSamplePagesEndAfterTwo()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        QVERIFY(stage.pullUp());
        QVERIFY(stage.loaded(27));
        QTRY_VERIFY(!stage.page->tableView()->IsFooterRefresh());
        QVERIFY(!stage.pullUp());
    }

    void anEmptyFirstPageShowsTheTip()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        QVERIFY(!stage.page->emptyTip()->isVisible());
        stage.fixture.server().setReply(
            QStringLiteral("2003"), LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList()}}));
        stage.pullDown();
        QVERIFY(stage.loaded(0));
        QTRY_VERIFY(stage.page->emptyTip()->isVisible());
        QCOMPARE(stage.page->emptyTip()->tipsLabel()->text(), QStringLiteral("暂无内容"));
        QCOMPARE(stage.page->tableView()->numberOfRows(0), 0);
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("empty-375"));
    }

    void likeAndUnlikeFromTheActionBar()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"),
                        themeRows(server.serverUrl(), 3, 50001, {{"PraiseNum", 7}, {"IsPraise", "0"}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        QDTableCell *cell = stage.cell(1);
        QVERIFY(cell);
        QCOMPARE(cell->lbl_zambiaCount()->text(), QStringLiteral("7"));

        QVERIFY(Touch::tap(cell->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 100);
        ExpandView *bar = stage.page->actionBar();
        QCOMPARE(bar->icon_Left()->lbl_icon()->textColor(), QColor(Qt::white));
        QVERIFY(Touch::tap(bar->icon_Left()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2006")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
                 (QVariantMap{{"ThemeID", "50002"}, {"UserID", kUser}}));
        QCOMPARE(stage.tab.calls, QStringList{QStringLiteral("action:50002,97")});
        QCOMPARE(barWidth(stage.page), 0);
        QTRY_COMPARE(stage.cell(1)->lbl_zambiaCount()->text(), QStringLiteral("8"));

        cell = stage.cell(1);
        QVERIFY(Touch::tap(cell->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 100);
        QCOMPARE(bar->icon_Left()->lbl_icon()->textColor(), QColor(231, 111, 122));
        QVERIFY(Touch::tap(bar->icon_Left()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2007")).size(), 1);
        QTRY_COMPARE(stage.cell(1)->lbl_zambiaCount()->text(), QStringLiteral("7"));
    }

    void theActionBarOpensClosesAndMoves()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        server.setReply(QStringLiteral("2003"), themeRows(server.serverUrl(), 3, 50001));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(3));
        const qreal w = ScreenMetrics::W();
        QVERIFY(Touch::tap(stage.cell(0)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        ExpandView *bar = stage.page->actionBar();
        QCOMPARE(bar->geometry().x(), qRound(w * 2.3 / 20 + 20));
        QCOMPARE(bar->width(), qRound(w * 14.7 / 20 - 20));
        const int firstY = bar->y();
        // Another row's button moves the bar there.
        QVERIFY(Touch::tap(stage.cell(1)->lbl_OpenBtn()));
        QTRY_VERIFY(bar->y() > firstY);
        QVERIFY(barWidth(stage.page) > 0);
        QVERIFY(!stage.cell(0)->lbl_OpenBtn()->isSelected());
        // Its own button again closes it.
        QVERIFY(Touch::tap(stage.cell(1)->lbl_OpenBtn()));
        QTRY_COMPARE(barWidth(stage.page), 0);
        // Comment and more go to the tab.
        QVERIFY(Touch::tap(stage.cell(2)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        QVERIFY(Touch::tap(bar->icon_Right()));
        QTRY_COMPARE(stage.tab.calls, QStringList{QStringLiteral("action:50003,99")});
        QVERIFY(stage.sent(QStringLiteral("2006")).isEmpty());
    }

    void rowTapsGoToTheTab()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("推荐"), QStringLiteral("0"));
        QVERIFY(stage.loaded(18));
        using namespace ThemeRowFixture;
        const QVariantList rows = ThemeRowFixture::rows(stage.fixture.server().serverUrl());
        const int wide = 1; // one wide picture
        QVERIFY(Touch::tap(stage.cell(wide)->imgV_ImageView()));
        const QVariantMap wideRow = rows.at(wide).toMap();
        const QString hd = wideRow.value("MediaList").toList().first().toMap().value("HDImageUrl").toString();
        QTRY_COMPARE(stage.tab.calls.value(0), QStringLiteral("picture:%1,0,%2").arg(hd).arg(Wide));
        // The picture alone answers: the theme does not open as well.
        QVERIFY(Waits::holdsFor(200, [&] { return stage.tab.calls.size() == 1; }));

        QVERIFY(Touch::tap(stage.cell(0)->img_Head()));
        QTRY_COMPARE(stage.tab.calls.value(1), QStringLiteral("head:%1,%2")
                                                   .arg(rows.at(0).toMap().value("UserID").toString(),
                                                        rows.at(0).toMap().value("PostUserName").toString()));
        QDTableCell *cell = stage.cell(0);
        QVERIFY(Touch::tap(cell, QPoint(cell->width() - 30, cell->height() - 8)));
        QTRY_COMPARE(stage.tab.calls.value(2), QStringLiteral("open:%1").arg(Plain));

        const int video = 10; // a video cover opens the theme
        QVERIFY(Touch::tap(stage.cell(video)->imgV_ImageView()));
        QTRY_COMPARE(stage.tab.calls.value(3), QStringLiteral("open:%1").arg(Video));
    }

    void aVoiceThemePlaysAndStops()
    {
        Stage stage(kUser);
        stage.open(QStringLiteral("推荐"), QStringLiteral("0"));
        QVERIFY(stage.loaded(18));
        const int voice = 9;
        QDTableCell *cell = stage.cell(voice);
        QVERIFY(Touch::tap(cell->img_pictureAudio()));
        QTRY_VERIFY(stage.page->player() && stage.page->player()->isPlaying());
        QVERIFY(stage.page->rows()[voice]->qdDataModel().QD_isAnimation);
        QVERIFY(Touch::tap(stage.cell(voice)->img_pictureAudio()));
        QTRY_VERIFY(!stage.page->player()->isPlaying());
        QVERIFY(!stage.page->rows()[voice]->qdDataModel().QD_isAnimation);
    }

    void aClipThatCannotBeFetchedSaysSo()
    {
        Stage stage(kUser);
        LocalServer &server = stage.fixture.server();
        QVariantMap voice =
            ThemeRowFixture::row(ThemeRowFixture::rows(server.serverUrl()), ThemeRowFixture::Voice);
        QVariantMap media = voice.value("MediaList").toList().first().toMap();
        media.insert("MediaUrl", server.serverUrl() + QStringLiteral("/media/gone.amr"));
        voice.insert("MediaList", QVariantList{media});
        server.setReply(QStringLiteral("2003"),
                        LocalServer::successReply(QVariantMap{{"ThemeList", QVariantList{voice}}}));
        stage.open(QStringLiteral("推荐"), QStringLiteral("1"));
        QVERIFY(stage.loaded(1));
        QVERIFY(Touch::tap(stage.cell(0)->img_pictureAudio()));
        QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
        QVERIFY(!stage.page->rows()[0]->qdDataModel().QD_isAnimation);
        QVERIFY(!stage.page->player());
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
        stage.open(QStringLiteral("素描圈"), QStringLiteral("12"));
        QVERIFY(stage.loaded(20));
        TMClubHeaderView *header = stage.page->headerView();
        QTRY_VERIFY(!header->backImage()->image().isNull());
        QCOMPARE(header->width(), width);
        QCOMPARE(header->height(), qRound(width / 5.0 + 2 * width / 25.0));
        QCOMPARE(header->joinButton()->geometry().right() + 1, width - 10);
        QVERIFY(Touch::tap(stage.cell(0)->lbl_OpenBtn()));
        QTRY_VERIFY(barWidth(stage.page) > 0);
        Shots::save(stage.window.get(), QStringLiteral("channel"), QStringLiteral("page-%1").arg(width));
    }
};

QTEST_MAIN(TestTrendsView)
#include "tst_trendsview.moc"
