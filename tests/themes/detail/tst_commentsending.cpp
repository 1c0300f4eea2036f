/*
 * Drives the theme page's comment board through taps, as a user would, against a local server that
 * records each request, and checks what is sent: the 2020 request's fields, the 4205 picture
 * uploads, the 2020-1 request when an upload is refused, and voice clips sent as files. The
 * helpers open the board, take pictures through StandInCamera's sheet and picker, and hold the
 * record button while feeding levels to AudioStandIns. init installs the audio and camera before
 * every test and cleanup removes them, so each test builds its own Stage for user 3003 on theme
 * 501 with five comment rows loaded. Several tests slow down or change the server's reply for one
 * action to catch the progress overlay, a double tap or a refusal.
 */
#include "themes/detail/DetailsViewController.h"

#include "../ThemePageStage.h"

#include "composer/PZPhotoManeger.h"
#include "composer/QDVCollectionView.h"
#include "kit/form/QDTextView.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/ui/IconButtonView.h"
#include "kit/ui/QDProgressBackView.h"
#include "kit/voice/ChatVoiceRecorderVC.h"
#include "kit/voice/MyPathObject.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/photos/CameraCapture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"

#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using ThemePageTest::Stage;

namespace {

QDBoardView *openBoard(Stage &stage)
{
    // The tap goes through the window at the icon's position, so whatever lies on top at that
    // point receives it.
    Touch::tapAt(stage.window.get(), Touch::windowPoint(stage.page->detailsBottomButton()->icon_Two()));
    QDBoardView *board = stage.page->qdBoardView();
    // The wait's result is ignored: the board is returned even when focus never arrives, and each
    // test relies on its later checks instead.
    [[maybe_unused]] const bool focused =
        QTest::qWaitFor([&] { return board->textView()->hasFocus(); }, 2000);
    return board;
}

// Expected 2020 fields for a text-only comment by 3003 on theme 501. A reply passes isDown "1"
// with the target comment and its author, e.g. ("谢谢", "1", "8002", "3002"); a plain comment passes
// "0" and two empty strings.
QVariantMap commentParam(const QString &content, const QString &isDown, const QString &commID,
                         const QString &toUser)
{
    return {{"PoMessageID", "501"}, {"UserID", "3003"},       {"IsVoice", "0"},
            {"MediaLength", ""},    {"CommContent", content}, {"IsDownComm", isDown},
            {"CommID", commID},     {"ToUserID", toUser},     {"MediaType", "0"}};
}

// A camera that hands back a plain picture at once.
class StandInCamera : public CameraCapture
{
public:
    // One 400 x 300 solid picture is made when the camera is built; start and capture hand it back
    // at once, inside the call.
    QImage picture = [] {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 60));
        return image;
    }();
    bool hasCamera() override { return true; }
    void start(std::function<void(const QImage &)> preview) override { preview(picture); }
    void capture(std::function<void(const QImage &)> done) override { done(picture); }
    void stop() override {}
};

// Searches only the last sheet findChildren returns, and gives null when there is no sheet or no
// button with that title.
Button *sheetButton(Stage &stage, const QString &title)
{
    const auto sheets = stage.window->findChildren<ActionSheet *>();
    ActionSheet *sheet = sheets.isEmpty() ? nullptr : sheets.last();
    for (int i = 0; sheet && i < sheet->numberOfButtons(); ++i)
        if (sheet->buttonTitleAtIndex(i) == title)
            return sheet->buttonAtIndex(i);
    return nullptr;
}

// Opens the picture panel and takes n pictures with the camera, as a user does.
bool takePictures(Stage &stage, QDBoardView *board, int n)
{
    // Tapping the picture label must swap the board's function view to the picture grid; the cast
    // fails otherwise.
    if (!Touch::tap(board->lbl_picture()))
        return false;
    auto *grid = qobject_cast<QDVCollectionView *>(board->functionView());
    if (!grid)
        return false;
    for (int i = 0; i < n; ++i) {
        // Each pass waits for the plus button, picks the camera from the sheet, waits for the
        // picker, then presses the shutter; any step that times out returns false.
        if (!QTest::qWaitFor([&] { return grid->plusLbl()->isVisible(); }, 2000) ||
            !Touch::tap(grid->plusLbl()))
            return false;
        if (!QTest::qWaitFor([&] { return sheetButton(stage, QStringLiteral("相机")) != nullptr; }, 2000))
            return false;
        Touch::tap(sheetButton(stage, QStringLiteral("相机")));
        if (!QTest::qWaitFor([&] { return grid->imagePicker() && grid->imagePicker()->isAppeared(); }, 3000))
            return false;
        Touch::tap(grid->imagePicker()->shutterButton());
        // A picture counts only once the board holds i + 1 pictures and the picker is gone, so the
        // next pass starts from the bare grid.
        if (!QTest::qWaitFor(
                [&] { return board->pictures().size() == i + 1 && !stage.page->presentedViewController(); },
                3000))
            return false;
    }
    return true;
}

// Holds the record button for 3.4567 s of sound and lets go, as a user does.
bool recordComment(Stage &stage, QDBoardView *board)
{
    // The label switches the board to sound mode; the hold button must then be visible to be
    // pressed.
    if (!Touch::tap(board->lbl_soundRecording()) || !board->btn_input()->isVisible())
        return false;
    const QPoint hold = Touch::windowPoint(board->btn_input());
    Touch::press(stage.window.get(), hold);
    // The input appears only after the press starts a recording, so it is awaited before any level
    // is fed.
    if (!QTest::qWaitFor([] { return AudioStandIns::lastInput() != nullptr; }, 3000))
        return false;
    // The first arguments add up to 34 × 0.1 + 0.0567 = 3.4567, the length named above; the voice
    // test expects MediaLength "3456" from this recording.
    for (int i = 0; i < 34; ++i) {
        AudioStandIns::lastInput()->feedLevel(0.1, -30);
        Delay::fastForward(ChatVoiceRecorderVC::kTick);
    }
    AudioStandIns::lastInput()->feedLevel(0.0567, -30);
    Touch::release(stage.window.get(), hold);
    return true;
}

} // namespace

// m_camera lives as long as the test object, so the instance installed in init stays valid through
// each test.
class TestCommentSending : public QObject
{
    Q_OBJECT
    StandInCamera m_camera;

private Q_SLOTS:
    // Disabled once for every test, so shown and hidden states are reached without waiting for
    // transitions.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        AudioStandIns::install();
        CameraCapture::setInstance(&m_camera);
    }
    void cleanup()
    {
        CameraCapture::setInstance(nullptr);
        AudioStandIns::uninstall();
    }

    void textWithThreePictures()
    {
        Stage stage(QStringLiteral("3003"));
        // Each upload answers a moment later, so every step of the overlay shows.
        stage.fixture.server().setSlowDelay(150);
        // Only the 4205 uploads are slowed, by 150 ms each; the comment and the page loads answer
        // at once.
        stage.fixture.server().setFault(QStringLiteral("4205"), LocalServer::Fault::Slow);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("三张"));
        QVERIFY(takePictures(stage, board, 3));
        Shots::save(stage.window.get(), "detail", "board-pictures-375");
        QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
        QStringList seen;
        QObject watcher;
        // Runs each time the server records a request and keeps the overlay's label while the
        // overlay shows, skipping a repeat of the last one, so each step appears once in seen.
        const auto note = [&] {
            const QString text = overlay->progreeLable()->text();
            if (overlay->isVisible() && (seen.isEmpty() || seen.last() != text))
                seen << text;
        };
        // watcher is the connection's context and is destroyed before stage, so note never runs
        // after the locals it captures are gone.
        connect(&stage.fixture.server(), &LocalServer::requestRecorded, &watcher, note);
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        // MediaType "1" marks a comment with pictures, against "0" for text only.
        QCOMPARE(stage.sent(QStringLiteral("2020")).first().param(), (QVariantMap{{"PoMessageID", "501"},
                                                                                  {"UserID", "3003"},
                                                                                  {"IsVoice", "0"},
                                                                                  {"MediaLength", ""},
                                                                                  {"CommContent", "三张"},
                                                                                  {"IsDownComm", "0"},
                                                                                  {"CommID", ""},
                                                                                  {"ToUserID", ""},
                                                                                  {"MediaType", "1"}}));
        QTRY_COMPARE(stage.sent(QStringLiteral("4205")).size(), 3);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已评论")));
        QCOMPARE(seen, (QStringList{"1/3", "2/3", "3/3"}));
        QStringList finals;
        // Each upload carries one JPEG-headed Image file; only the last upload has IsFinalMedia
        // "1", giving "0", "0", "1" for three pictures.
        for (const RecordedRequest &upload : stage.sent(QStringLiteral("4205"))) {
            const QVariantMap param = upload.param();
            QCOMPARE(param.value("BusinessType").toString(), QStringLiteral("5"));
            QCOMPARE(param.value("BusinessID").toString(), QStringLiteral("8101"));
            QCOMPARE(param.value("UserID").toString(), QStringLiteral("3003"));
            QCOMPARE(upload.files.size(), 1);
            QCOMPARE(upload.files.first().fieldName, QStringLiteral("Image"));
            QVERIFY(upload.files.first().bytes.startsWith("\xFF\xD8"));
            finals << param.value("IsFinalMedia").toString();
        }
        QCOMPARE(finals, (QStringList{"0", "0", "1"}));
        QVERIFY(!overlay->isVisible());
        // Once sent, the pending picture files are removed and the store holds no borrower.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!QFile::exists(PendingPictureStore::pathFor(i)));
        QVERIFY(board->pictures().isEmpty());
        QCOMPARE(PendingPictureStore::shared().holder(), nullptr);
    }

    void aDoubleTapSendsAPictureCommentOnce()
    {
        Stage stage(QStringLiteral("3003"));
        // The uploads are answered 1.5 s late: the second tap comes while the pictures go up.
        stage.fixture.server().setSlowDelay(1500);
        stage.fixture.server().setFault(QStringLiteral("4205"), LocalServer::Fault::Slow);
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("两张"));
        QVERIFY(takePictures(stage, board, 2));
        // The second tap lands while the 1.5 s uploads are still going; exactly one 2020 and two
        // 4205 requests must follow, with no 2020-1.
        QVERIFY(Touch::doubleTap(board->btn_sendOut()));
        QTRY_VERIFY_WITH_TIMEOUT(stage.toasts().contains(QStringLiteral("已评论")), 8000);
        QCOMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2020")).first().param().value("MediaType").toString(),
                 QStringLiteral("1"));
        QCOMPARE(stage.sent(QStringLiteral("4205")).size(), 2);
        QVERIFY(stage.sent(QStringLiteral("2020-1")).isEmpty());
        QCOMPARE(board->text(), QString());
        QVERIFY(board->pictures().isEmpty());
    }

    void refusedSecondUploadWithdrawsTheComment()
    {
        Stage stage(QStringLiteral("3003"));
        QObject watcher;
        // The first upload is taken (the server answers before it reports), the second refused.
        connect(&stage.fixture.server(), &LocalServer::requestRecorded, &watcher,
                [&](const RecordedRequest &r) {
                    if (r.action() == QLatin1String("4205"))
                        stage.fixture.server().setReply(QStringLiteral("4205"),
                                                        LocalServer::codeReply(QStringLiteral("10001")));
                });
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("两张"));
        QVERIFY(takePictures(stage, board, 2));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        // A refused upload is followed by one 2020-1 request carrying only ThemeID and UserID.
        QTRY_COMPARE(stage.sent(QStringLiteral("2020-1")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2020-1")).first().param(),
                 (QVariantMap{{"ThemeID", "8101"}, {"UserID", "3003"}}));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("评论失败,请重新评论!")));
        QVERIFY(!QDProgressBackView::sharedProgressBackView()->isVisible());
        // The board keeps what the user wrote and chose, to send again.
        QCOMPARE(board->text(), QStringLiteral("两张"));
        QCOMPARE(board->pictures().size(), 2);
    }

    void picturesWaitForTheBackgroundPost()
    {
        Stage stage(QStringLiteral("3003"));
        // A background post holds the pending files: the comment writes nothing until it is done.
        QObject post;
        // Borrowing with &post holds the pending files, as a background post does, until giveBack
        // is called with the same object.
        PendingPictureStore::shared().borrow(&post, [] {});
        QVERIFY(PendingPictureStore::write(QImage(10, 10, QImage::Format_RGB32),
                                           QStringLiteral("currentImage0.jpg")));
        // Slot 0's bytes before the comment, to prove later that the comment did not overwrite
        // them.
        const QByteArray before = [] {
            QFile file(PendingPictureStore::pathFor(0));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        QVERIFY(takePictures(stage, board, 1));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        // For 300 ms after the comment request no upload may start while the files are held.
        QVERIFY(Waits::holdsFor(300, [&] { return stage.sent(QStringLiteral("4205")).isEmpty(); }));
        QFile file(PendingPictureStore::pathFor(0));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // Releasing the hold lets the waiting upload run, and the comment then completes.
        PendingPictureStore::shared().giveBack(&post);
        QTRY_COMPARE(stage.sent(QStringLiteral("4205")).size(), 1);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已评论")));
    }

    void textCommentOnTheTheme()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("画得好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        const auto sent = stage.sent(QStringLiteral("2020"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().param(), commentParam("画得好", "0", "", ""));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("已评论")));
        QCOMPARE(board->text(), QString());
        // The theme and its first page are loaded again.
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 2);
        QTRY_COMPARE(stage.sent(QStringLiteral("2004")).last().param().value("PageIndex").toString(),
                     QStringLiteral("1"));
    }

    void replyThroughTheReplyGlyph()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // Row 1 is 小周's comment 8002.
        auto *cell =
            qobject_cast<MyCommentCell *>(stage.page->detailTableView()->cellForRow(IndexPath(0, 1)));
        // Row 0 holds the theme itself; row 1 is the first comment.
        QVERIFY(Touch::tap(cell->MCC_Reply()));
        QDBoardView *board = stage.page->qdBoardView();
        QTRY_VERIFY(board->textView()->hasFocus());
        QCOMPARE(board->placeholderLabele()->text(), QStringLiteral("回复 小周:"));
        ThemePageTest::commit(board->textView(), QStringLiteral("谢谢"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        QCOMPARE(stage.sent(QStringLiteral("2020")).first().param(),
                 commentParam("谢谢", "1", "8002", "3002"));
        // The comment button clears the reply target again.
        QTRY_VERIFY(!board->textView()->hasFocus());
        // The "已评论" tip takes touches while it shows.
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        // Reopened only after the toast is gone; this comment must go out with no reply target.
        board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 2);
        QCOMPARE(stage.sent(QStringLiteral("2020")).last().param(), commentParam("好", "0", "", ""));
    }

    void nothingToSendSendsNothing()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        // Tapped with an empty board; the result is not checked because nothing should be sent
        // either way.
        Touch::tap(board->btn_sendOut());
        // None of the comment, withdrawal or upload actions may be sent within 200 ms.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::actions({"2020", "2020-1", "4205"}), 200));
        // One blank is a comment.
        ThemePageTest::commit(board->textView(), QStringLiteral(" "));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
    }

    void refusedCommentKeepsTheBoard()
    {
        Stage stage(QStringLiteral("3003"));
        // Every 2020 request is answered with code 10001, so the comment is refused.
        stage.fixture.server().setReply(QStringLiteral("2020"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        ThemePageTest::commit(board->textView(), QStringLiteral("画得好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("操作失败")));
        QCOMPARE(board->text(), QStringLiteral("画得好"));
        // The board keeps both the text and the focus, so the user can send again as it stands.
        QVERIFY(board->textView()->hasFocus());
    }

    void voiceCommentNotStoredKeepsItsClip()
    {
        Stage stage(QStringLiteral("3003"));
        // The comment is accepted with a CommID but IsUpload "0"; the test expects the 评论失败 toast
        // and the recording kept on disk.
        stage.fixture.server().setReply(QStringLiteral("2020"), LocalServer::successReply(QVariantMap{
                                                                    {"CommID", "8102"}, {"IsUpload", "0"}}));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        QVERIFY(recordComment(stage, board));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("评论失败")));
        QVERIFY(QFile::exists(AppPaths::documents() + QStringLiteral("/Audio/comment_501.amr")));
        // The board is put away all the same, and the list reloaded.
        QVERIFY(!board->isSound());
        QTRY_COMPARE(stage.sent(QStringLiteral("2012")).size(), 2);
    }

    void voiceCommentSendsAmrUnderItsOwnName()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // The theme's own clip lies where a theme clip is kept; the comment must not touch it.
        const QString themeClip = MyPathObject::playableClipPath(VoiceClip::theme(QStringLiteral("501")));
        QDir().mkpath(AppPaths::documents() + QStringLiteral("/Audio"));
        {
            QFile file(themeClip);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("theme clip");
        }
        QDBoardView *board = openBoard(stage);
        QVERIFY(recordComment(stage, board));
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        const RecordedRequest sent = stage.sent(QStringLiteral("2020")).first();
        // A voice comment sends IsVoice "1", MediaType "2", empty content and MediaLength "3456"
        // from recordComment.
        QCOMPARE(sent.param(), (QVariantMap{{"PoMessageID", "501"},
                                            {"UserID", "3003"},
                                            {"IsVoice", "1"},
                                            {"MediaLength", "3456"},
                                            {"CommContent", ""},
                                            {"IsDownComm", "0"},
                                            {"CommID", ""},
                                            {"ToUserID", ""},
                                            {"MediaType", "2"}}));
        QCOMPARE(sent.files.size(), 1);
        QCOMPARE(sent.files.first().fieldName, QStringLiteral("Voice"));
        // The file must start with the AMR magic header, so the recording is sent as AMR, not as
        // raw audio.
        QVERIFY(sent.files.first().bytes.startsWith("#!AMR\n"));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("评论成功")));
        QFile file(themeClip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The theme's clip is unchanged after the voice comment.
        QCOMPARE(file.readAll(), QByteArray("theme clip"));
        // The uploaded clip and the recording are gone.
        QVERIFY(!QFile::exists(AppPaths::documents() + QStringLiteral("/Audio/comment_501.amr")));
        QVERIFY(!QFile::exists(AppPaths::documents() + QStringLiteral("/Audio/comment_501.wav")));
    }
};

QTEST_MAIN(TestCommentSending)
#include "tst_commentsending.moc"
