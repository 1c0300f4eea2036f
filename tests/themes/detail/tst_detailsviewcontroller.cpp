/*
 * Drives DetailsViewController end to end through ThemePageTest::Stage. Stage opens a theme page
 * in a window, serves it from a local server fixture and records each request under its action
 * code. Tests act through Touch taps, drags and long presses, then check the recorded request
 * params, the labels, alerts, toasts and navigation state. Many tests override a server reply or
 * fault before calling open, so the page's first load already sees it. Voice tests follow the
 * player and the clip files through MyPathObject paths.
 */
#include "themes/detail/DetailsViewController.h"

#include "StandInScreen.h"
#include "core/base/PublicController.h"
#include "core/shell/MyWindow.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/form/QDCollectionPicture.h"
#include "kit/form/QDTextView.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/ui/QDAlerterView.h"
#include "kit/voice/MyPathObject.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStandIns.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "../ThemePageStage.h"
#include "personal/PersonalHomepageController.h"
#include "ServerFixture.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

using ThemePageTest::Stage;

namespace {

// Reads the like icon's window position on every call, so each tap follows the bar's current
// layout.
QPoint likeButton(DetailsViewController *page)
{
    return Touch::windowPoint(page->detailsBottomButton()->icon_One());
}

} // namespace

class TestDetailsViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // With animations off, the QTRY checks do not wait on transitions. AudioStandIns stays
        // installed for the whole run and is removed in cleanupTestCase.
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    void loadsTheThemeAndTheFirstCommentPage()
    {
        // The viewer is user 3003. The number passed to loaded matches the comment count the reply
        // carries: 5 for the sample, and 2 or 1 where a test sets its own reply.
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // Exactly one 2012 request is expected, carrying the theme and the viewer.
        const auto theme = stage.sent(QStringLiteral("2012"));
        QCOMPARE(theme.size(), 1);
        QCOMPARE(theme.first().param(), (QVariantMap{{"ThemeID", "501"}, {"UserID", "3003"}}));
        const auto comments = stage.sent(QStringLiteral("2004"));
        QCOMPARE(comments.size(), 1);
        // The list is asked for with the theme author's ID, not the viewer's.
        QCOMPARE(comments.first().param(),
                 (QVariantMap{
                     {"ThemeID", "501"}, {"UserID", "2001"}, {"PageIndex", "1"}, {"PageShowNumber", "5"}}));
        // The author name and the like count of 7 come from the sample theme reply.
        QCOMPARE(stage.page->headView()->lbl_name()->text(), QStringLiteral("林晓画"));
        QCOMPARE(stage.page->headView()->lbl_zambiaCount()->text(), QStringLiteral("7"));
        Shots::save(stage.window.get(), "detail", "page-text-375");
    }

    void signedOutLoadLeavesTheUserOut()
    {
        // An empty user ID means nobody is signed in. The 2012 request then carries only ThemeID.
        Stage stage{QString()};
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QCOMPARE(stage.sent(QStringLiteral("2012")).first().param(), (QVariantMap{{"ThemeID", "501"}}));
    }

    void pullUpsAddPagesUntilTheListIsWhole()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // Comment counts expected after each pull. The count reaches 12 after the second pull, and
        // the third pull still asks for a page but adds no rows.
        const QList<int> expected{10, 12, 12};
        MyTableview *table = stage.page->detailTableView();
        const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 60));
        const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
        for (int i = 0; i < expected.size(); ++i) {
            // Drag up until the list is pulled past its end, then let the page answer.
            const int before = int(stage.sent(QStringLiteral("2004")).size());
            // Up to 8 drags per round, stopping as soon as a new 2004 request appears. Each drag
            // waits at most 300 ms for it.
            for (int k = 0; k < 8 && stage.sent(QStringLiteral("2004")).size() == before; ++k) {
                Touch::drag(stage.window.get(), bottom, top, 10, 16);
                QTest::qWaitFor([&] { return stage.sent(QStringLiteral("2004")).size() > before; }, 300);
            }
            // Exactly one new page request per round, so repeated drags must not ask for the same
            // page twice.
            QCOMPARE(stage.sent(QStringLiteral("2004")).size(), before + 1);
            QTRY_COMPARE(stage.page->commentCount(), expected[i]);
            // The footer refresh has to end before the next round, or the next drag could not
            // start a new load.
            QTRY_VERIFY(!table->IsFooterRefresh());
        }
        const auto pages = stage.sent(QStringLiteral("2004"));
        QStringList asked;
        for (const RecordedRequest &r : pages)
            asked << r.param().value("PageIndex").toString();
        // Pages are asked for in order, starting at 1, with no gaps or repeats.
        QCOMPARE(asked, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(stage.page->detailTableView()->numberOfRows(0), 12);
    }

    void likeAndUnlike()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // Liking raises the count from 7 to 8, sends 2006 and turns the icon pink. A second tap
        // sends 2007 once, drops the count back to 7 and turns the icon grey again.
        Touch::tapAt(stage.window.get(), likeButton(stage.page));
        QTRY_COMPARE(stage.page->headView()->lbl_zambiaCount()->text(), QStringLiteral("8"));
        QCOMPARE(stage.sent(QStringLiteral("2006")).first().param(),
                 (QVariantMap{{"ThemeID", "501"}, {"UserID", "3003"}}));
        QCOMPARE(stage.page->detailsBottomButton()->icon_One()->lbl_icon()->textColor(),
                 QColor(233, 112, 122));
        Shots::save(stage.window.get(), "detail", "liked-375");
        Touch::tapAt(stage.window.get(), likeButton(stage.page));
        QTRY_COMPARE(stage.page->headView()->lbl_zambiaCount()->text(), QStringLiteral("7"));
        QCOMPARE(stage.sent(QStringLiteral("2007")).size(), 1);
        QCOMPARE(stage.page->detailsBottomButton()->icon_One()->lbl_icon()->textColor(),
                 QColor::fromRgbF(0.412f, 0.404f, 0.404f));
    }

    void refusedLikeChangesNothing()
    {
        Stage stage(QStringLiteral("3003"));
        // The server answers 2006 with code 10001. The page then shows the 操作失败 toast and leaves
        // the count at 7.
        stage.fixture.server().setReply(QStringLiteral("2006"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        Touch::tapAt(stage.window.get(), likeButton(stage.page));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("操作失败")));
        QCOMPARE(stage.page->headView()->lbl_zambiaCount()->text(), QStringLiteral("7"));
    }

    void likeWithoutSignInOpensSignIn()
    {
        Stage stage{QString()};
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        Touch::tapAt(stage.window.get(), likeButton(stage.page));
        // Signed out, the tap presents a controller. For 200 ms afterwards neither 2006 nor 2007
        // may be sent.
        QTRY_VERIFY(stage.nav->presentedViewController() != nullptr);
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2006", "2007"}), 200));
    }

    void shareItemsByOwnership_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("collected");
        QTest::addColumn<QStringList>("titles");
        // The second title depends on who is viewing: the author 2001 gets 删除, anyone else gets
        // 举报. A collected theme changes the first title. The trailing newlines are part of the
        // expected strings.
        QTest::newRow("author") << "2001"
                                << "0" << QStringList{"收藏", "删除\n"};
        QTest::newRow("someone else") << "3003"
                                      << "0" << QStringList{"收藏", "举报\n"};
        QTest::newRow("collected") << "3003"
                                   << "1" << QStringList{"已收藏\n", "举报\n"};
    }
    void shareItemsByOwnership()
    {
        QFETCH(QString, user);
        QFETCH(QString, collected);
        QFETCH(QStringList, titles);
        Stage stage(user);
        if (collected == "1") {
            // For the collected row, the sample 2012 reply is edited in place. Its IsCollection
            // field sits inside escaped quotes, so the search pattern includes backslashes. The
            // {{server}} placeholder is swapped for the live URL before the reply is set.
            QFile file(ServerFixture::samplesFolder() + "/2012.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray body =
                file.readAll().replace("\\\"IsCollection\\\": \\\"0\\\"", "\\\"IsCollection\\\": \\\"1\\\"");
            body.replace("{{server}}", stage.fixture.server().serverUrl().toUtf8());
            stage.fixture.server().setReply(QStringLiteral("2012"), body);
        }
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QVERIFY(stage.openSharePanel(stage.page));
        QCOMPARE(stage.shareView()->functionListArrTitle(), titles);
    }

    void shareTextTagsTheKind_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("wenDa");
        QTest::addColumn<QString>("text");
        QTest::newRow("theme") << "501" << false
                               << "#主题#今天的色彩静物练习，大家帮忙看看冷暖关系处理得怎么样？";
        QTest::newRow("question") << "505" << true << "#问答#播音主持初试一般考哪些内容？有经验的同学说说";
        QTest::newRow("voice: the clip's address follows")
            << "503" << false << "#主题#声乐练习：《我爱你中国》片段 {{server}}/media/voice-02.amr";
    }
    void shareTextTagsTheKind()
    {
        QFETCH(QString, theme);
        QFETCH(bool, wenDa);
        QFETCH(QString, text);
        // Clears earlier share content, so lastContent reflects only this test's share.
        Kits::reset();
        Stage stage(QStringLiteral("3003"));
        // The third argument marks the theme as a question, which changes the tag that opens the
        // share text.
        stage.open(theme, {}, wenDa);
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        QVERIFY(Touch::tap(stage.page->rightBarButton()));
        QTRY_VERIFY(stage.shareView() && stage.shareView()->isVisible());
        QWidget *platform = nullptr;
        // Waits until the first platform cell exists, then keeps that cell for the tap.
        QTRY_VERIFY((platform = stage.shareView()->collectionViewShare()->cellForItem(IndexPath(0, 0))));
        QVERIFY(Touch::tap(platform));
        // {{server}} in the expected text is replaced with the live URL, so the voice theme's text
        // ends with its clip's full address.
        QTRY_COMPARE(Kits::shareStandIn().lastContent().text,
                     QString(text).replace("{{server}}", stage.fixture.server().serverUrl()));
    }

    void commentHeadOpensTheCommentersPage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // Each row names the commenter, and QTEST compares the opened page against the title and
        // detail columns.
        QTest::newRow("a text comment") << 1 << "小周"
                                        << "3002";
        QTest::newRow("a voice comment") << 2 << "陈一凡"
                                         << "3003";
    }
    void commentHeadOpensTheCommentersPage()
    {
        QFETCH(int, row);
        Stage stage(QStringLiteral("2001"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, row)));
        QVERIFY(cell);
        QVERIFY(Touch::tap(cell->MCC_head()));
        // Waits for a push, then requires the new top page to be a PersonalHomepageController.
        QTRY_VERIFY(stage.nav->topViewController() != stage.page);
        auto *page = qobject_cast<PersonalHomepageController *>(stage.nav->topViewController());
        QVERIFY(page);
        QTEST(page->UserName(), "title");
        QTEST(page->userid(), "detail");
    }

    void commentPictureOpensTheBrowser()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        TableView *table = stage.page->detailTableView();
        // Row 4 is scrolled into view without animation, and events are processed, so its cell
        // exists before it is looked up.
        table->scrollToRow(IndexPath(0, 4), TableView::ScrollPosition::Bottom, false);
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<MyCommentCell *>(table->cellForRow(IndexPath(0, 4)));
        QVERIFY(cell);
        QDCollectionPicture *grid = cell->MCC_Picture();
        QVERIFY(grid && grid->isVisible());
        // Four pictures two by two: the first of the second line.
        Touch::tapAt(stage.window.get(),
                     Touch::windowPoint(grid, QPoint(grid->width() / 4, grid->height() * 3 / 4)));
        PhotoBrowser *browser = nullptr;
        QTRY_VERIFY((browser = stage.window->findChild<PhotoBrowser *>()) != nullptr);
        // The browser holds all four pictures and opens at index 2. Its items keep the grid's
        // order, as the addresses at 0 and 2 show.
        QCOMPARE(browser->count(), 4);
        QCOMPARE(browser->currentIndex(), 2);
        const QString server = stage.fixture.server().serverUrl();
        QCOMPARE(browser->items().at(0).address, server + "/media/still-life-1.jpg");
        QCOMPARE(browser->items().at(2).address, server + "/media/still-life-3.jpg");
        // The page stays underneath, unchanged.
        QCOMPARE(stage.nav->topViewController(), stage.page);
    }

    void themeDeleteByItsAuthor()
    {
        Stage stage(QStringLiteral("2001"));
        bool deleted = false;
        // The second argument to open is called when the theme is deleted, and here it sets the
        // flag.
        stage.open(QStringLiteral("501"), [&] { deleted = true; });
        QVERIFY(stage.loaded(5));
        QVERIFY(stage.openSharePanel(stage.page));
        // The action row's second cell is "删除".
        QVERIFY(stage.tapPanelFunction(1));
        QTRY_VERIFY(stage.alert(QStringLiteral("确定删除该主题?")));
        // Button 0 confirms the delete.
        QVERIFY(Touch::tap(stage.alert(QStringLiteral("确定删除该主题?"))->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent(QStringLiteral("2017")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2017")).first().param(),
                 (QVariantMap{{"ThemeID", "501"}, {"UserID", "2001"}}));
        QTRY_VERIFY(deleted);
        // After the delete, navigation returns to the page that hosted the detail.
        QTRY_COMPARE(stage.nav->topViewController(), stage.host);
    }

    void commentDeleteOfferedToItsAuthorOrTheThemeAuthor_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("offered");
        // Row 1 is 小周's (3002).
        QTest::newRow("the commenter") << "3002" << 1 << true;
        QTest::newRow("the theme's author") << "2001" << 1 << true;
        QTest::newRow("someone else") << "3003" << 1 << false;
        QTest::newRow("nobody signed in") << "" << 1 << false;
    }
    void commentDeleteOfferedToItsAuthorOrTheThemeAuthor()
    {
        QFETCH(QString, user);
        QFETCH(int, row);
        QFETCH(bool, offered);
        Stage stage(user);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, row)));
        QVERIFY(cell);
        // A 1200 ms press near the cell's bottom-right corner, 30 points from the right and 8 from
        // the bottom.
        Touch::longPress(stage.window.get(),
                         Touch::windowPoint(cell, QPoint(cell->width() - 30, cell->height() - 8)), 1200);
        if (!offered) {
            // qWaitFor returns false on timeout, so this checks that no delete alert appears
            // within 300 ms.
            QVERIFY(QTest::qWaitFor([&] { return stage.alert("是否删除评论") != nullptr; }, 300) == false);
            return;
        }
        QTRY_VERIFY(stage.alert(QStringLiteral("是否删除评论")));
        QVERIFY(Touch::tap(stage.alert(QStringLiteral("是否删除评论"))->buttonAtIndex(0)));
        QTRY_COMPARE(stage.sent(QStringLiteral("2027")).size(), 1);
        // The delete request carries only the comment's ID, 8002 for row 1.
        QCOMPARE(stage.sent(QStringLiteral("2027")).first().param(), (QVariantMap{{"CommID", "8002"}}));
        // A deleted comment reloads the theme and the list from page 1.
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 2);
    }

    void voiceBubblePlaysAndStops()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // Row 2 is a voice comment.
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 2)));
        QVERIFY(cell && cell->MCC_Bubble()->isVisible());
        // The duration label shows whole seconds followed by a double quote.
        QCOMPARE(cell->MCC_VoiceTime()->text(), QStringLiteral("11\""));
        QVERIFY(Touch::tap(cell->MCC_Bubble()));
        QTRY_VERIFY(stage.page->playerOne() && stage.page->playerOne()->isPlaying());
        // The cell is looked up again, so the check reads the cell shown for row 2 now.
        cell = qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 2)));
        QVERIFY(cell->isVoiceAnimating());
        // Once playback starts, the playable file for comment 8003 exists.
        QVERIFY(QFile::exists(MyPathObject::playableClipPath(VoiceClip::comment(QStringLiteral("8003")))));
        Shots::save(stage.window.get(), "detail", "voice-playing-375");
        QVERIFY(Touch::tap(cell->MCC_Bubble()));
        QTRY_VERIFY(!stage.page->playerOne()->isPlaying());
        cell = qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 2)));
        QVERIFY(!cell->isVoiceAnimating());
    }

    void oneBubbleAtATime()
    {
        Stage stage(QStringLiteral("3003"));
        QVariantList list;
        for (int i = 0; i < 2; ++i) {
            // Builds two voice comments, 770 and 771, by the same user. Each has one 3400 ms clip,
            // voice-01 and voice-02.
            const QVariantMap clip{{"MediaType", "2"},
                                   {"MediaUrl", stage.fixture.server().serverUrl() +
                                                    QStringLiteral("/media/voice-0%1.amr").arg(i + 1)},
                                   {"MediaLength", "3400"}};
            list << QVariantMap{{"CommID", QStringLiteral("77%1").arg(i)},
                                {"UserID", "3002"},
                                {"CommName", "小周"},
                                {"MediaType", "2"},
                                {"MediaList", QVariantList{clip}}};
        }
        // The 2004 reply carries only these two comments, so loaded waits for 2.
        stage.fixture.server().setReply(QStringLiteral("2004"), LocalServer::successReply(QVariantMap{
                                                                    {"CommCount", "2"}, {"CommList", list}}));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(2));
        auto cellAt = [&](int row) {
            return qobject_cast<MyCommentCell *>(
                stage.page->detailTableView()->cellForRow(IndexPath(0, row)));
        };
        QVERIFY(Touch::tap(cellAt(0)->MCC_Bubble()));
        QTRY_VERIFY(cellAt(0)->isVoiceAnimating());
        QVERIFY(Touch::tap(cellAt(1)->MCC_Bubble()));
        QTRY_VERIFY(cellAt(1)->isVoiceAnimating());
        // Starting the second bubble stops the first one's animation.
        QVERIFY(!cellAt(0)->isVoiceAnimating());
        // The clip is fetched without holding the page up: it plays once it is there.
        QTRY_VERIFY(stage.page->playerOne() && stage.page->playerOne()->isPlaying());
        // The player ends on comment 771's clip, whose playable file is named after the comment
        // ID.
        QTRY_COMPARE(QFileInfo(stage.page->playerOne()->path()).fileName(),
                     QStringLiteral("comment-771.wav"));
    }

    // The theme's media and the comment share the ID v503. The clip paths are kept apart by
    // VoiceClip::media and VoiceClip::comment, and the durations show which file was played.
    void aCommentClipNumberedLikeTheThemesPlaysItsOwn()
    {
        // Theme 503's voice is media "v503" (5.7 s); a comment numbered "v503" has a 3.4 s clip.
        Stage stage(QStringLiteral("3003"));
        const QVariantMap clip{{"MediaType", "2"},
                               {"MediaUrl", stage.fixture.server().serverUrl() + "/media/voice-01.amr"},
                               {"MediaLength", "3400"}};
        const QVariantMap comment{{"CommID", "v503"},
                                  {"UserID", "3002"},
                                  {"CommName", "小周"},
                                  {"MediaType", "2"},
                                  {"MediaList", QVariantList{clip}}};
        stage.fixture.server().setReply(
            QStringLiteral("2004"),
            LocalServer::successReply(QVariantMap{{"CommCount", "1"}, {"CommList", QVariantList{comment}}}));
        stage.open(QStringLiteral("503"));
        QVERIFY(stage.loaded(1));
        const QString themeClip = MyPathObject::playableClipPath(VoiceClip::media(QStringLiteral("v503")));
        // The theme's clip file must exist before the tap, so both files are present when the
        // comment plays.
        QTRY_VERIFY(QFile::exists(themeClip));
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 0)));
        QVERIFY(cell && Touch::tap(cell->MCC_Bubble()));
        QTRY_VERIFY(stage.page->playerOne() && stage.page->playerOne()->isPlaying());
        QCOMPARE(stage.page->playerOne()->path(),
                 MyPathObject::playableClipPath(VoiceClip::comment(QStringLiteral("v503"))));
        // Allows 0.05 s of error and prints the measured duration if it fails.
        QVERIFY2(qAbs(stage.page->playerOne()->duration() - 3.4) < 0.05,
                 qPrintable(QString::number(stage.page->playerOne()->duration())));
        // The theme's clip is still its own.
        QVERIFY(qAbs(AudioPlayer(themeClip).duration() - 5.7) < 0.05);
    }

    void looksAt375And320_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("375") << 375.0;
        QTest::newRow("320") << 320.0;
    }
    void looksAt375And320()
    {
        QFETCH(qreal, width);
        // Stage's second argument sets the screen width. The bar's buttons are half of it, which
        // means two buttons.
        Stage stage(QStringLiteral("3003"), width);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QCOMPARE(stage.page->detailTableView()->width(), int(width));
        QCOMPARE(stage.page->detailsBottomButton()->buttonWidth(), float(width / 2));
        Shots::save(stage.window.get(), "detail", QStringLiteral("page-%1").arg(int(width)));
        MyTableview *table = stage.page->detailTableView();
        Touch::drag(stage.window.get(), Touch::windowPoint(table, QPoint(100, table->height() - 20)),
                    Touch::windowPoint(table, QPoint(100, 40)), 12, 16);
        // Waits for any footer load started by the drag to end before the screenshot.
        QTRY_VERIFY(!table->IsFooterRefresh());
        Shots::save(stage.window.get(), "detail", QStringLiteral("page-scrolled-%1").arg(int(width)));
    }

    void failingClipSaysSoAndLeavesNoDownload()
    {
        Stage stage(QStringLiteral("3003"));
        // The server resets the connection for voice-03.amr, the clip tapped in row 2. The page
        // must show 播放出错, leave no downloaded file and stop the bubble's animation.
        stage.fixture.server().setFault(QStringLiteral("/media/voice-03.amr"), LocalServer::Fault::Reset);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 2)));
        QVERIFY(Touch::tap(cell->MCC_Bubble()));
        QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
        QVERIFY(!QFile::exists(MyPathObject::downloadedClipPath(VoiceClip::comment(QStringLiteral("8003")))));
        cell = qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 2)));
        QVERIFY(!cell->isVoiceAnimating());
    }

    void unsafeCommentIDFetchesNothing()
    {
        Stage stage(QStringLiteral("3003"));
        const QVariantMap clip{{"MediaType", "2"},
                               {"MediaUrl", stage.fixture.server().serverUrl() + "/media/voice-01.amr"},
                               {"MediaLength", "3400"}};
        // The comment ID contains a path step. The tap must end in the error alert without the
        // server receiving any request.
        const QVariantMap comment{{"CommID", "../x"},
                                  {"UserID", "3002"},
                                  {"CommName", "小周"},
                                  {"MediaType", "2"},
                                  {"MediaList", QVariantList{clip}}};
        const QVariantMap value{{"CommCount", "1"}, {"CommList", QVariantList{comment}}};
        stage.fixture.server().setReply(QStringLiteral("2004"), LocalServer::successReply(value));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(1));
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 0)));
        const int before = stage.fixture.server().requestCount();
        QVERIFY(Touch::tap(cell->MCC_Bubble()));
        QTRY_VERIFY(stage.alert(QStringLiteral("播放出错")));
        QCOMPARE(stage.fixture.server().requestCount(), before);
    }

    void commentButtonOfAListOpensTheBoardOnEveryLoad()
    {
        Stage stage(QStringLiteral("3003"));
        // Builds the page with isRespons set through ThemeDetailScreens and pushes it directly,
        // instead of calling stage.open. The comment board's text view should take focus once the
        // theme loads.
        ThemeDetailOpening opening;
        opening.themeID = QStringLiteral("501");
        opening.isRespons = true;
        stage.page = qobject_cast<DetailsViewController *>(ThemeDetailScreens::shared().themeDetail(opening));
        stage.nav->pushViewController(stage.page, false);
        QVERIFY(stage.loaded(5));
        QTRY_VERIFY(stage.page->qdBoardView()->textView()->hasFocus());
        // Closed and the theme loaded again (a pull-down): the board opens again.
        Touch::tapAt(stage.window.get(), QPoint(180, 120));
        QTRY_VERIFY(!stage.page->qdBoardView()->textView()->hasFocus());
        MyTableview *table = stage.page->detailTableView();
        Touch::drag(stage.window.get(), Touch::windowPoint(table, QPoint(180, 20)),
                    Touch::windowPoint(table, QPoint(180, 300)), 12, 16);
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 2);
        QTRY_VERIFY(stage.page->qdBoardView()->textView()->hasFocus());
    }

    void reportNeedsNoSignIn()
    {
        Stage stage{QString()};
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QVERIFY(stage.openSharePanel(stage.page));
        QCOMPARE(stage.shareView()->functionListArrTitle().last(), QStringLiteral("举报\n"));
        // The viewer is signed out, so index 1 is 举报, the last title. The report sends 2035 with
        // ThemeID only, shows 已举报 and presents no sign-in.
        QVERIFY(stage.tapPanelFunction(1));
        QTRY_COMPARE(stage.sent(QStringLiteral("2035")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2035")).first().param(), (QVariantMap{{"ThemeID", "501"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已举报")));
        QVERIFY(!stage.nav->presentedViewController());
    }

    void goneBeforeTheReply()
    {
        Stage stage(QStringLiteral("3003"));
        // The 2012 reply is held back 300 ms, so the page can be popped while the request is still
        // open.
        stage.fixture.server().setSlowDelay(300);
        stage.fixture.server().setFault(QStringLiteral("2012"), LocalServer::Fault::Slow);
        stage.open(QStringLiteral("501"));
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 1);
        stage.nav->popViewController(false);
        // The page is destroyed once popped, and stage.page then reads null.
        QTRY_VERIFY(stage.page.isNull());
        // The reply finds no page and no request of it.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2004", "2012"}), 600));
        // No toast may appear once the late reply arrives.
        QVERIFY(stage.toasts().isEmpty());
    }
};

QTEST_MAIN(TestDetailsViewController)
#include "tst_detailsviewcontroller.moc"
