#include "themes/detail/DetailsViewController.h"

#include "DetailStage.h"

#include "kit/form/QDTextView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/voice/ChatVoiceRecorderVC.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"

#include "Touch.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using DetailTest::Stage;

namespace {

QDBoardView *openBoard(Stage &stage)
{
    Touch::tapAt(stage.window.get(), Touch::windowPoint(stage.page->detailsBottomButton()->icon_Two()));
    QDBoardView *board = stage.page->qdBoardView();
    [[maybe_unused]] const bool focused =
        QTest::qWaitFor([&] { return board->textView()->hasFocus(); }, 2000);
    return board;
}

QVariantMap commentParam(const QString &content, const QString &isDown, const QString &commID,
                         const QString &toUser)
{
    return {{"PoMessageID", "501"}, {"UserID", "3003"},       {"IsVoice", "0"},
            {"MediaLength", ""},    {"CommContent", content}, {"IsDownComm", isDown},
            {"CommID", commID},     {"ToUserID", toUser},     {"MediaType", "0"}};
}

} // namespace

class TestCommentSending : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() { AudioStandIns::install(); }
    void cleanup() { AudioStandIns::uninstall(); }

    void textCommentOnTheTheme()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        DetailTest::commit(board->textView(), QStringLiteral("画得好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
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
        QVERIFY(Touch::tap(cell->MCC_Reply()));
        QDBoardView *board = stage.page->qdBoardView();
        QTRY_VERIFY(board->textView()->hasFocus());
        QCOMPARE(board->placeholderLabele()->text(), QStringLiteral("回复 小周:"));
        DetailTest::commit(board->textView(), QStringLiteral("谢谢"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QCOMPARE(stage.sent(QStringLiteral("2020")).first().param(),
                 commentParam("谢谢", "1", "8002", "3002"));
        // The comment button clears the reply target again.
        QTRY_VERIFY(!board->textView()->hasFocus());
        // The "已评论" tip takes touches while it shows.
        QTRY_VERIFY(stage.shownToasts().isEmpty());
        board = openBoard(stage);
        DetailTest::commit(board->textView(), QStringLiteral("好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QCOMPARE(stage.sent(QStringLiteral("2020")).last().param(), commentParam("好", "0", "", ""));
    }

    void nothingToSendSendsNothing()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        Touch::tap(board->btn_sendOut());
        QVERIFY(stage.fixture.nothingSentWithin(200));
        // One blank is a comment.
        DetailTest::commit(board->textView(), QStringLiteral(" "));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QCOMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
    }

    void refusedCommentKeepsTheBoard()
    {
        Stage stage(QStringLiteral("3003"));
        stage.fixture.server().setReply(QStringLiteral("2020"),
                                        LocalServer::codeReply(QStringLiteral("10001")));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        QDBoardView *board = openBoard(stage);
        DetailTest::commit(board->textView(), QStringLiteral("画得好"));
        QVERIFY(Touch::tap(board->btn_sendOut()));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("操作失败")));
        QCOMPARE(board->text(), QStringLiteral("画得好"));
        QVERIFY(board->textView()->hasFocus());
    }

    void voiceCommentSendsAmrUnderItsOwnName()
    {
        Stage stage(QStringLiteral("3003"));
        stage.open(QStringLiteral("501"));
        QVERIFY(stage.loaded(5));
        // The theme's own clip lies where a theme clip is kept; the comment must not touch it.
        const QString themeClip = AppPaths::documents() + QStringLiteral("/Audio/501.wav");
        QDir().mkpath(AppPaths::documents() + QStringLiteral("/Audio"));
        {
            QFile file(themeClip);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("theme clip");
        }
        QDBoardView *board = openBoard(stage);
        QVERIFY(Touch::tap(board->lbl_soundRecording()));
        QVERIFY(board->btn_input()->isVisible());
        const QPoint hold = Touch::windowPoint(board->btn_input());
        Touch::press(stage.window.get(), hold);
        QTRY_VERIFY(AudioStandIns::lastInput() != nullptr);
        // 3.4567 s of sound.
        for (int i = 0; i < 34; ++i) {
            AudioStandIns::lastInput()->feedLevel(0.1, -30);
            Delay::fastForward(ChatVoiceRecorderVC::kTick);
        }
        AudioStandIns::lastInput()->feedLevel(0.0567, -30);
        Touch::release(stage.window.get(), hold);
        QTRY_COMPARE(stage.sent(QStringLiteral("2020")).size(), 1);
        const RecordedRequest sent = stage.sent(QStringLiteral("2020")).first();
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
        QVERIFY(sent.files.first().bytes.startsWith("#!AMR\n"));
        QTRY_VERIFY(stage.toasts().contains(QStringLiteral("评论成功")));
        QFile file(themeClip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("theme clip"));
        // The uploaded clip and the recording are gone.
        QVERIFY(!QFile::exists(AppPaths::documents() + QStringLiteral("/Audio/comment_501.amr")));
        QVERIFY(!QFile::exists(AppPaths::documents() + QStringLiteral("/Audio/comment_501.wav")));
    }
};

QTEST_MAIN(TestCommentSending)
#include "tst_commentsending.moc"
