/*
 * Tests for the header of a theme's detail page. One data-driven test opens each sample theme from
 * 501 to 505 at widths 375 and 320 and checks which media parts the header shows, its height and
 * its labels. Other tests check the header's taps: liking, the author's head and name, the picture
 * grid and the video cover. AudioStandIns is installed for the whole case and removed at its end.
 * fetchesOf counts the requests the local server recorded for one path, which is how the voice
 * clip is shown to be downloaded only once.
 */
#include "themes/detail/ThemeHeadView.h"

#include "../ThemePageStage.h"

#include "StandInScreen.h"
#include "kit/form/QDCollectionPicture.h"
#include "kit/ui/IconButtonView.h"
#include "kit/video/AVPlayerMovieView.h"
#include "kit/voice/voiceBroadcastView.h"
#include "personal/PersonalHomepageController.h"
#include "platform/media/AudioStandIns.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include <QtTest>

using ThemePageTest::Stage;

namespace {

// Only exact path matches are counted. Each repeat of a path counts again, and a path never asked
// for gives 0.
int fetchesOf(Stage &stage, const QString &path)
{
    // The server's list is read once per call, so the count covers every request up to now, not
    // just those since the last check.
    int count = 0;
    for (const RecordedRequest &request : stage.fixture.server().requests())
        if (request.path == path)
            ++count;
    return count;
}

} // namespace

class TestThemeHeadView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Animations stay off for the whole case, so geometry is final when compared.
        Animations::setEnabled(false);
        AudioStandIns::install();
    }
    // AudioStandIns is removed only after every test function has run.
    void cleanupTestCase() { AudioStandIns::uninstall(); }

    // Ten rows: the five sample themes at each width, named like "voice 320" from the kind and the
    // integer width.
    void eachMediaKind_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<qreal>("width");
        for (qreal width : {375.0, 320.0}) {
            const QByteArray w = QByteArray::number(int(width));
            QTest::newRow("text " + w) << "501" << width;
            QTest::newRow("pictures " + w) << "502" << width;
            QTest::newRow("voice " + w) << "503" << width;
            QTest::newRow("video " + w) << "504" << width;
            QTest::newRow("question " + w) << "505" << width;
        }
    }
    void eachMediaKind()
    {
        QFETCH(QString, theme);
        QFETCH(qreal, width);
        Stage stage(QStringLiteral("3003"), width);
        stage.open(theme);
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        ThemeHeadView *head = stage.page->headView();
        const HeaderViewFrame &frame = head->headerFrame();
        // The header's own height must match its frame's computed cell height, rounded, so that
        // the table row and the view agree.
        QCOMPARE(head->height(), qRound(frame.cellHeight()));
        // The picture grid counts as shown only when it is visible and its frame has a non-empty
        // collection area. Only theme 502 must pass both.
        QCOMPARE(head->col_picture()->isVisibleTo(head) && !frame.clt_CollectionFrame().isEmpty(),
                 theme == "502");
        QCOMPARE(head->voicBroadView()->isVisibleTo(head), theme == "503");
        QCOMPARE(head->lbl_videoIcon()->isVisibleTo(head), theme == "504");
        // Only 501 names a place; the others show no pin at all, not even a sliver of it.
        QCOMPARE(head->lbl_AddressIcon()->isVisibleTo(head), theme == "501");
        if (theme == "502") {
            // Two thumbnails per line and four pictures give a two-by-two grid for 502.
            QCOMPARE(head->col_picture()->QDCPmaxCountInLine(), 2);
            QCOMPARE(head->col_picture()->QDCPDataArr().size(), 4);
        }
        if (theme == "503")
            QCOMPARE(head->voicBroadView()->lbl_audioLbl()->text(), QStringLiteral("5\""));
        if (theme == "501") {
            QCOMPARE(head->lbl_Address()->text(), QStringLiteral("杭州·中国美院"));
            QCOMPARE(head->lbl_commentCount()->text(), QStringLiteral("12"));
        }
        if (theme == "502") {
            // For 502 the like and comment labels show their text captions rather than numbers.
            QCOMPARE(head->lbl_zambiaCount()->text(), QStringLiteral("赞"));
            QCOMPARE(head->lbl_commentCount()->text(), QStringLiteral("评论"));
        }
        // A zero-length wait lets queued layout and paint events run before the screenshot is
        // taken.
        QTest::qWait(0);
        Shots::save(stage.window.get(), "detail", QStringLiteral("header-%1-%2").arg(theme).arg(int(width)));
    }

    void likeRedrawsWithoutFetchingTheClipAgain()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("503"));
        // A non-empty recording path means the clip has arrived. Exactly one fetch of it is
        // expected at this point.
        QTRY_VERIFY(!stage.page->headView()->voicBroadView()->soundRecordingPath().isEmpty());
        QCOMPARE(fetchesOf(stage, QStringLiteral("/media/voice-02.amr")), 1);
        // The bar's first icon is tapped through the window, as a user likes the theme. The
        // header's like count then becomes 8.
        Touch::tapAt(stage.window.get(), Touch::windowPoint(stage.page->detailsBottomButton()->icon_One()));
        QTRY_COMPARE(stage.page->headView()->lbl_zambiaCount()->text(), QStringLiteral("8"));
        QVERIFY(!stage.page->headView()->voicBroadView()->soundRecordingPath().isEmpty());
        // After the header redraws for the new count, the path is still set and the clip's fetch
        // count is still 1.
        QCOMPARE(fetchesOf(stage, QStringLiteral("/media/voice-02.amr")), 1);
    }

    void headAndNameOpenTheAuthorsPage_data()
    {
        // false taps the author's head image and true taps the name button.
        QTest::addColumn<bool>("name");
        QTest::newRow("head") << false;
        QTest::newRow("name") << true;
    }
    void headAndNameOpenTheAuthorsPage()
    {
        QFETCH(bool, name);
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        ThemeHeadView *head = stage.page->headView();
        // The two branches return different pointer types, so the cast gives the conditional one
        // common type.
        QVERIFY(Touch::tap(name ? static_cast<QWidget *>(head->lbl_nameBtn()) : head->img_head()));
        // The wait ends as soon as any controller replaces the theme page. The cast on the next
        // line then fails if that controller is not the author's page.
        QTRY_VERIFY(stage.nav->topViewController() != stage.page);
        auto *page = qobject_cast<PersonalHomepageController *>(stage.nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->UserName(), QStringLiteral("林晓画"));
        QCOMPARE(page->userid(), QStringLiteral("2001"));
    }

    void pictureTapsOpenTheBrowser()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("502"));
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        QDCollectionPicture *grid = stage.page->headView()->col_picture();
        // The second thumbnail of the first row.
        Touch::tapAt(stage.window.get(),
                     Touch::windowPoint(grid, QPoint(grid->width() * 3 / 4, grid->height() / 4)));
        PhotoBrowser *browser = nullptr;
        QTRY_VERIFY((browser = stage.window->findChild<PhotoBrowser *>()) != nullptr);
        // The browser opens on all four pictures of the theme, starting at the tapped one.
        QCOMPARE(browser->count(), 4);
        QCOMPARE(browser->currentIndex(), 1);
    }

    void coverTapAsksForTheVideo()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("504"));
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        QVERIFY(Touch::tap(stage.page->headView()->img_pictureBtn()));
        // The cover tap sends action 4120 once, with the theme's video ID as its only parameter.
        QTRY_COMPARE(stage.sent(QStringLiteral("4120")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("4120")).first().param(), (QVariantMap{{"VideoID", "9504"}}));
        // The player view appears only after the 4120 reply has been handled.
        QTRY_VERIFY(stage.window->findChild<AVPlayerMovieView *>() != nullptr);
    }

    void videoAddressMustBeWeb()
    {
        Stage stage(QStringLiteral("3003"));
        // This reply gives a local file address instead of a web one.
        stage.fixture.server().setReply(QStringLiteral("4120"), LocalServer::successReply(QVariantMap{
                                                                    {"VideoPath", "file:///etc/passwd"}}));
        stage.open(QStringLiteral("504"));
        QTRY_VERIFY(stage.page->detailTableView()->isVisible());
        QVERIFY(Touch::tap(stage.page->headView()->img_pictureBtn()));
        QTRY_COMPARE(stage.sent(QStringLiteral("4120")).size(), 1);
        // Waiting until every reply is handled makes sure the checks below see the page after the
        // answer, not before it.
        QTRY_VERIFY(Waits::repliesHandled());
        // No second 4120 request goes out within 200 ms, and no player view is created.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("4120"), 200));
        QVERIFY(stage.window->findChild<AVPlayerMovieView *>() == nullptr);
    }
};

QTEST_MAIN(TestThemeHeadView)
#include "tst_themeheadview.moc"
