// The subjective test against the sample questions (a picture grid, one picture, a voice clip as
// AMR, a video with its cover) and questions of its own: the layout at the screen's width, the
// clip fetched in the background, the video asked for and played, the photo browser.
#include "ExamTestKit.h"
#include "Shots.h"
#include "Waits.h"

#include "activities/exams/SubjectiveNextView.h"
#include "activities/exams/SubjectiveViewController.h"
#include "kit/form/QDCollectionPicture.h"
#include "kit/video/AVPlayerMovieView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/voiceBroadcastView.h"
#include "platform/media/ScriptedPlayback.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QFileInfo>
#include <QtTest>

using namespace ExamTestKit;

namespace {
// Width and height are QVariants so rows can pass numbers, numeric strings, special strings or
// nothing. MediaUrl carries a {{server}} placeholder that open() swaps for the local server's
// address.
QVariantMap subjectivePicture(const QString &id, const QVariant &width, const QVariant &height, int kind = 1)
{
    return {{"MediaID", id},
            {"MediaType", kind},
            {"MediaUrl", QStringLiteral("{{server}}/media/paint-1-thumb.jpg")},
            {"HDImageUrl", QStringLiteral("http://127.0.0.1:9/large-%1.jpg").arg(id)},
            {"Width", width},
            {"Height", height}};
}

QByteArray subjectiveQuestion(int kind, const QVariantList &media,
                              const QString &content = QStringLiteral("按要求作答。"))
{
    // A reply with exactly one question worth 50 points, whose media kind is given both on the
    // question and on each media entry.
    return examReply({{"ExamPapersQueList", QVariantList{QVariantMap{{"ID", "Q1"},
                                                                     {"Fraction", "50"},
                                                                     {"QueName", QStringLiteral("写生")},
                                                                     {"QueContent", content},
                                                                     {"MediaType", kind},
                                                                     {"MediaList", media}}}}});
}
} // namespace

class TestSubjectiveViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    // Scripted playback is installed for every test. cleanup() drops the stage before uninstalling
    // it, so the screen is gone before playback is removed.
    void init() { ScriptedPlayback::install(); }
    void cleanup()
    {
        m_stage.reset();
        ScriptedPlayback::uninstall();
    }
    void onlyTheFirstQuestionShows();
    void singlePictureFitsTheScreen_data();
    void singlePictureFitsTheScreen();
    void gridRows_data();
    void gridRows();
    void picturesOpenTheBrowser_data();
    void picturesOpenTheBrowser();
    void voiceClipArrivesInTheBackground();
    void refusedClipIdentifiersFetchNothing_data();
    void refusedClipIdentifiersFetchNothing();
    void videoCoverPlaysTheAskedAddress();
    void unusableVideoRepliesPlayNothing_data();
    void unusableVideoRepliesPlayNothing();
    void unusableQuestionsShowTheToast();
    void looksAt375And320();

private:
    SubjectiveViewController *open(const QString &papersID, const QByteArray &reply = {}, qreal width = 375)
    {
        m_stage = std::make_unique<ScreenStage>(kStudent, width);
        // An empty reply keeps the server's own reply for the given papers ID (SUB01..SUB04). A
        // given reply is copied so that {{server}} can be replaced in it.
        if (!reply.isEmpty())
            m_stage->fixture.server().setReply(
                QStringLiteral("5210"),
                QByteArray(reply).replace("{{server}}", m_stage->fixture.server().serverUrl().toUtf8()));
        signIn(kStudent);
        auto *screen = new SubjectiveViewController;
        screen->setNavTitle(QStringLiteral("静物写生"));
        screen->setQuestionsID(papersID);
        m_stage->nav->pushViewController(screen, false);
        return screen;
    }
    SubjectiveNextView *shown(SubjectiveViewController *screen)
    {
        // Returns null if no question data arrives within qWaitFor's default timeout; otherwise
        // the one detail view.
        if (!QTest::qWaitFor([&] { return !screen->ObjectiveData().isEmpty(); }))
            return nullptr;
        return screen->SubjectDetailView();
    }
    QStringList mediaGets(const QString &name)
    {
        // Gathers every GET whose path ends in name, so tests can count how often a media file was
        // fetched.
        QStringList paths;
        for (const RecordedRequest &request : m_stage->fixture.server().requests())
            if (request.method == QLatin1String("GET") && request.path.endsWith(name))
                paths << request.path;
        return paths;
    }
    std::unique_ptr<ScreenStage> m_stage;
};

void TestSubjectiveViewController::onlyTheFirstQuestionShows()
{
    SubjectiveViewController *screen = open(QStringLiteral("SUB01"));
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    // SUB01 loads two questions in one request, but only the first fills the page: it sits 10 in
    // from the left and top, is 355 = 375 − 20 wide, and is as tall as that question's cell.
    QCOMPARE(m_stage->sent("5210").size(), 1);
    QCOMPARE(examParam(m_stage->sent("5210").first()), QVariantMap({{"PapersID", "SUB01"}}));
    QCOMPARE(screen->ObjectiveData().size(), 2);
    QCOMPARE(view->titleName()->text(), QStringLiteral("静物组合写生（总分50）"));
    QVERIFY(view->contentName()->text().startsWith(QStringLiteral("根据下列参考图片")));
    QCOMPARE(view->geometry(), QRectF(10, 10, 355, screen->ObjectiveData().first().cellHeight()).toRect());
    QVERIFY(view->isVisible());
}

void TestSubjectiveViewController::singlePictureFitsTheScreen_data()
{
    QTest::addColumn<int>("kind"); // 1 a picture, 3 a video's cover
    QTest::addColumn<qreal>("screenWidth");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QSizeF>("shown");
    // The single picture's width is capped at w × 14.7 / 20 − 40, which is 235.625 at 375 and
    // 195.2 at 320, and the height follows the aspect ratio: 2000 × 1000 gives 117.8125. For the
    // tall row the height is capped at 667 / 4 = 166.75, so the width is 166.75 × 500 / 2000 =
    // 41.6875.
    QTest::newRow("2000 x 1000 at 375")
        << 1 << 375.0 << QVariant(2000) << QVariant(1000) << QSizeF(235.625, 117.8125);
    QTest::newRow("tall, capped at a quarter of 667")
        << 1 << 375.0 << QVariant(500) << QVariant(2000) << QSizeF(41.6875, 166.75);
    // A picture smaller than both caps keeps its size, and numeric strings are read as numbers. A
    // missing size gives 240 × 200.
    QTest::newRow("small stays") << 1 << 375.0 << QVariant("120") << QVariant("90") << QSizeF(120, 90);
    QTest::newRow("no size") << 1 << 375.0 << QVariant() << QVariant() << QSizeF(240, 200);
    QTest::newRow("2000 x 1000 at 320")
        << 1 << 320.0 << QVariant(2000) << QVariant(1000) << QSizeF(195.2, 97.6);
    QTest::newRow("video 1280 x 720")
        << 3 << 375.0 << QVariant(1280) << QVariant(720) << QSizeF(235.625, 235.625 * 720 / 1280);
    // A size no picture has shows the picture at the size of one without a size.
    const QSizeF none(240, 200);
    QTest::newRow("picture \"NaN\"") << 1 << 375.0 << QVariant("NaN") << QVariant("NaN") << none;
    QTest::newRow("picture \"inf\" high") << 1 << 375.0 << QVariant("720") << QVariant("inf") << none;
    QTest::newRow("picture \"inf\" square") << 1 << 375.0 << QVariant("inf") << QVariant("inf") << none;
    QTest::newRow("picture 1 x 2147483647") << 1 << 320.0 << QVariant(1) << QVariant(2147483647) << none;
    QTest::newRow("picture -720 x 1280") << 1 << 375.0 << QVariant(-720) << QVariant(1280) << none;
    QTest::newRow("video \"NaN\" wide") << 3 << 375.0 << QVariant("NaN") << QVariant("720") << none;
    QTest::newRow("video \"-inf\"") << 3 << 375.0 << QVariant("-inf") << QVariant("-inf") << none;
    QTest::newRow("video 1e308 square") << 3 << 375.0 << QVariant(1e308) << QVariant(1e308) << none;
}

void TestSubjectiveViewController::singlePictureFitsTheScreen()
{
    QFETCH(int, kind);
    QFETCH(qreal, screenWidth);
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(QSizeF, shown);
    SubjectiveViewController *screen =
        open(QStringLiteral("P"), subjectiveQuestion(kind, {subjectivePicture("M1", width, height, kind)}),
             screenWidth);
    SubjectiveNextView *view = this->shown(screen);
    QVERIFY(view);
    const SubjectiveFrame &frame = view->subjectiveFrame();
    // Sizes are compared within 1e-3 because they come from fractional arithmetic.
    QVERIFY(qAbs(frame.img_pictureFrame().width() - shown.width()) < 1e-3);
    QVERIFY(qAbs(frame.img_pictureFrame().height() - shown.height()) < 1e-3);
    // Right under the text, without a gap.
    QCOMPARE(frame.img_pictureFrame().top(), frame.lbl_ContentFrame().bottom());
    // The cell ends 10 below the picture.
    QCOMPARE(frame.cellHeight(), frame.img_pictureFrame().bottom() + 10);
    // The page shows the question with its picture.
    QCOMPARE(view->geometry(), QRectF(10, 10, screenWidth - 20, frame.cellHeight()).toRect());
    QVERIFY(view->isVisible());
    QVERIFY(view->contentName()->isVisible());
    QCOMPARE(view->picture()->geometry(), frame.img_pictureFrame().toRect());
    QVERIFY(view->picture()->isVisible());
    // Only a video cover (kind 3) shows the icon over the picture; the voice bar is hidden for
    // both kinds.
    QCOMPARE(view->lbl_videoIcon()->isVisible(), kind == 3);
    QVERIFY(!view->voicBroadView()->isVisible());
}

void TestSubjectiveViewController::gridRows_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("rows");
    QTest::newRow("two in a row") << 2 << 2 << 1;
    QTest::newRow("four two per row") << 4 << 2 << 2;
    QTest::newRow("five three per row") << 5 << 3 << 2;
    QTest::newRow("nine") << 9 << 3 << 3;
}

void TestSubjectiveViewController::gridRows()
{
    QFETCH(int, pictures);
    QFETCH(int, perRow);
    QFETCH(int, rows);
    QVariantList media;
    for (int i = 0; i < pictures; ++i)
        media << subjectivePicture(QStringLiteral("M%1").arg(i), 960, 720);
    SubjectiveViewController *screen = open(QStringLiteral("P"), subjectiveQuestion(1, media));
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    QDCollectionPicture *grid = view->col_picture();
    QVERIFY(grid && grid->isVisible());
    // Two or four pictures go two to a row; five or nine go three to a row.
    QCOMPARE(grid->QDCPmaxCountInLine(), perRow);
    QCOMPARE(grid->QDCPDataArr().size(), pictures);
    // A grid cell's side is the single-picture width less 4, split in three: (235.625 − 4) / 3 ≈
    // 77.208 at 375. Cells are 2 apart, so five pictures in two rows of three take 3 × 77.208 + 4
    // = 235.625 by 2 × 77.208 + 2.
    const qreal side = ((375 * 14.7 / 20 - 40) - 4) / 3;
    const QRectF frame = view->subjectiveFrame().img_CollectionFrame();
    QVERIFY(qAbs(frame.width() - (side * perRow + 2 * perRow - 2)) < 1e-3);
    QVERIFY(qAbs(frame.height() - (side * rows + 2 * rows - 2)) < 1e-3);
    // Unlike a single picture, the grid starts 10 below the text.
    QCOMPARE(frame.top(), view->subjectiveFrame().lbl_ContentFrame().bottom() + 10);
    QVERIFY(!view->picture()->isVisible());
}

void TestSubjectiveViewController::picturesOpenTheBrowser_data()
{
    QTest::addColumn<QString>("papersID");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("address");
    QTest::newRow("one picture") << "SUB02" << 0 << 1 << "/media/paint-wide.jpg";
    QTest::newRow("third of the grid") << "SUB01" << 2 << 5 << "/media/paint-3-large.jpg";
}

void TestSubjectiveViewController::picturesOpenTheBrowser()
{
    QFETCH(QString, papersID);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, address);
    SubjectiveViewController *screen = open(papersID);
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    // A grid's cells are tapped through the collection, since a cell exists only once laid out; a
    // lone picture is tapped directly.
    if (view->col_picture() && view->col_picture()->isVisible()) {
        CollectionView *cells = view->col_picture()->qdCollection();
        QTRY_VERIFY(cells->cellForItem(IndexPath{0, index}));
        QVERIFY(Touch::tap(cells->cellForItem(IndexPath{0, index})));
    } else {
        QVERIFY(Touch::tap(view->picture()));
    }
    PhotoBrowser *browser = nullptr;
    // The browser is looked up among the window's children. It must hold every picture of the
    // question and open on the tapped one, with that item's address ending in the large file's
    // path and no source view.
    QTRY_VERIFY((browser = m_stage->window->findChild<PhotoBrowser *>()));
    QCOMPARE(browser->count(), count);
    QCOMPARE(browser->currentIndex(), index);
    QCOMPARE(browser->items().at(index).identifier, QStringLiteral("oo"));
    QVERIFY(browser->items().at(index).address.endsWith(address));
    QVERIFY(!browser->items().at(index).sourceView);
}

void TestSubjectiveViewController::voiceClipArrivesInTheBackground()
{
    const QVariantMap clip{{"MediaID", "EV303"},
                           {"MediaType", 2},
                           {"MediaUrl", QStringLiteral("{{server}}/media/voice-03.amr")},
                           {"MediaLength", 15800}};
    SubjectiveViewController *screen = open(QStringLiteral("P"), subjectiveQuestion(2, {clip}));
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    voiceBroadcastView *bar = view->voicBroadView();
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isShowFork());
    // The length shows at once, the clip follows.
    QCOMPARE(bar->lbl_audioLbl()->text(), QStringLiteral("15\""));
    // The clip is fetched once in the background and ends up as a playable file at this path. The
    // bar takes that path once the file is there.
    const QString wav = MyPathObject::playableClipPath(VoiceClip::media(QStringLiteral("EV303")));
    QTRY_COMPARE(bar->soundRecordingPath(), wav);
    QVERIFY(QFileInfo::exists(wav));
    QCOMPARE(bar->lbl_audioLbl()->text(), QStringLiteral("15\""));
    QCOMPARE(mediaGets(QStringLiteral("voice-03.amr")).size(), 1);
    QCOMPARE(view->subjectiveFrame().vi_AudioFrame(),
             QRectF(10, view->subjectiveFrame().lbl_ContentFrame().bottom() + 10, 375 * 13.0 / 20 - 40, 30));
}

void TestSubjectiveViewController::refusedClipIdentifiersFetchNothing_data()
{
    QTest::addColumn<QString>("mediaID");
    // Each of these IDs — one holding a path, one with a space, one of 65 characters and an empty
    // one — must leave the clip unfetched.
    QTest::newRow("a path") << "../../tamorLoginUser";
    QTest::newRow("a space") << "EV 1";
    QTest::newRow("65 characters") << QString(65, QLatin1Char('a'));
    QTest::newRow("empty") << "";
}

void TestSubjectiveViewController::refusedClipIdentifiersFetchNothing()
{
    QFETCH(QString, mediaID);
    const QVariantMap clip{{"MediaID", mediaID},
                           {"MediaType", 2},
                           {"MediaUrl", QStringLiteral("{{server}}/media/voice-02.amr")},
                           {"MediaLength", 5700}};
    SubjectiveViewController *screen = open(QStringLiteral("P"), subjectiveQuestion(2, {clip}));
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    // The length still shows (5700 gives 5") even though no clip is fetched: the path stays empty
    // for 300 ms and no GET is made.
    QCOMPARE(view->voicBroadView()->lbl_audioLbl()->text(), QStringLiteral("5\""));
    QVERIFY(Waits::holdsFor(300, [&] { return view->voicBroadView()->soundRecordingPath().isEmpty(); }));
    QVERIFY(mediaGets(QStringLiteral("voice-02.amr")).isEmpty());
}

void TestSubjectiveViewController::videoCoverPlaysTheAskedAddress()
{
    SubjectiveViewController *screen = open(QStringLiteral("SUB04"));
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    QVERIFY(view->picture()->isVisible());
    QVERIFY(view->lbl_videoIcon()->isVisible());
    QCOMPARE(view->lbl_videoIcon()->text(), QStringLiteral("_"));
    // The video icon is a 30 × 30 label centred on the cover picture.
    QCOMPARE(view->lbl_videoIcon()->geometry().center(), view->picture()->geometry().center());
    QCOMPARE(view->lbl_videoIcon()->size(), QSize(30, 30));
    QVERIFY(Touch::tap(view->picture()));
    // Tapping the cover asks for the video with a 4120 request carrying VideoID EV401. The player
    // then opens over the whole window on the served address, animating from the cover.
    QTRY_COMPARE(m_stage->sent("4120").size(), 1);
    QCOMPARE(examParam(m_stage->sent("4120").first()), QVariantMap({{"VideoID", "EV401"}}));
    AVPlayerMovieView *player = nullptr;
    QTRY_VERIFY((player = m_stage->window->findChild<AVPlayerMovieView *>()));
    QCOMPARE(player->videoPath(),
             m_stage->fixture.server().serverUrl() + QStringLiteral("/media/clip-4s-640x360.mp4"));
    QCOMPARE(player->animationView(), view->picture());
    QCOMPARE(player->geometry(), m_stage->window->rect());
}

void TestSubjectiveViewController::unusableVideoRepliesPlayNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("toast");
    // Only a Value that isn't JSON raises the load-failed toast; a refusal or a local file address
    // plays nothing without one.
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"nope"})") << true;
    QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})") << false;
    QTest::newRow("a local file") << examReply({{"VideoPath", "file:///etc/passwd"}}) << false;
}

void TestSubjectiveViewController::unusableVideoRepliesPlayNothing()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, toast);
    SubjectiveViewController *screen = open(QStringLiteral("SUB04"));
    // The reply is set after open() but before the tap, since the 4120 request goes out only when
    // the cover is tapped.
    m_stage->fixture.server().setReply(QStringLiteral("4120"), reply);
    SubjectiveNextView *view = shown(screen);
    QVERIFY(view);
    QVERIFY(Touch::tap(view->picture()));
    QTRY_COMPARE(m_stage->sent("4120").size(), 1);
    QVERIFY(Waits::holdsFor(200, [&] { return !m_stage->window->findChild<AVPlayerMovieView *>(); }));
    QCOMPARE(m_stage->toasts().contains(ExamStyle::loadFailed), toast);
}

void TestSubjectiveViewController::unusableQuestionsShowTheToast()
{
    SubjectiveViewController *screen =
        open(QStringLiteral("P"), QByteArray(R"({"Code":"10000","Value":null})"));
    QTRY_VERIFY(m_stage->toasts().contains(ExamStyle::loadFailed));
    QVERIFY(screen->ObjectiveData().isEmpty());
    QVERIFY(!screen->SubjectDetailView()->isVisible() || screen->SubjectDetailView()->height() == 0);
}

void TestSubjectiveViewController::looksAt375And320()
{
    if (!Shots::enabled())
        QSKIP("TAMOR_SHOTS is not set");
    for (const qreal width : {375.0, 320.0}) {
        for (const QString &paper : {QStringLiteral("SUB01"), QStringLiteral("SUB02"),
                                     QStringLiteral("SUB03"), QStringLiteral("SUB04")}) {
            SubjectiveViewController *screen = open(paper, {}, width);
            SubjectiveNextView *view = shown(screen);
            QVERIFY(view);
            // Pictures load asynchronously, so each shot waits until the single picture and every
            // grid cell have an image.
            if (view->picture()->isVisible())
                QTRY_VERIFY(!view->picture()->image().isNull());
            if (view->col_picture() && view->col_picture()->isVisible()) {
                for (int i = 0; i < view->col_picture()->QDCPDataArr().size(); ++i) {
                    auto *cell = qobject_cast<QDCollectionPictureCell *>(
                        view->col_picture()->qdCollection()->cellForItem(IndexPath{0, i}));
                    QVERIFY(cell);
                    QTRY_VERIFY(!cell->QDCPC_imageView()->image().isNull());
                }
            }
            Shots::save(m_stage->window.get(), QStringLiteral("exams"),
                        QStringLiteral("subjective-%1-%2").arg(paper).arg(int(width)));
            // Each paper and width gets a fresh stage before the next shot.
            m_stage.reset();
        }
    }
}

QTEST_MAIN(TestSubjectiveViewController)
#include "tst_subjectiveviewcontroller.moc"
