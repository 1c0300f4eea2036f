/*
 * Drives PostOnController through the window as a user would and checks what it sends to the local
 * server, which alerts it raises and what it posts to the notification center. Each test starts
 * from init: kits and audio are reset, a fresh ScreenStage is built for user 10086, a profile with
 * subject 3 is stored, the label tree the picker reads is written, and six photos are seeded into
 * an album. The helpers run in a fixed order: push creates and pushes the composer, then
 * pickFromAlbum, type or recordClip fill it, and chooseAndPost walks the label picker to the final
 * tap. Requests are read back by action code through m_stage->sent.
 */
#include "PhotoLibraryFixture.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "composer/PZPhotoManeger.h"
#include "composer/PostOnController.h"
#include "composer/ProfessionalScreeningView.h"
#include "composer/QDPhotoGropViewController.h"
#include "composer/QDPhotoListViewController.h"
#include "kit/form/QDTextView.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDProgressBackView.h"
#include "net/session/MyMessageObject.h"
#include "platform/kits/Kits.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/media/SampleRecording.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

namespace {

// Builds the label tree for the picker's tree file: one parent entry with ID 11 and
// ParentLabelType 1 holding four theme labels numbered 101 to 104, so button index 1 in the picker
// is label 102.
QVariantMap postOnTree()
{
    QVariantList art;
    for (int i = 0; i < 4; ++i)
        art.append(QVariantMap{{"LabelID", 101 + i}, {"LabelName", QStringLiteral("素描%1").arg(i)}});
    return {
        {"ALLLabel", QVariantList{QVariantMap{
                         {"ID", 11}, {"Name", "美术"}, {"ParentLabelType", 1}, {"ThemeLabelList", art}}}}};
}

// The label list a theme request must carry once button index 1 of the first group is chosen:
// parent type 1, parent 11, label 102, all as strings, matching postOnTree.
const QVariantList kChosenLabels{QVariantMap{{"ParentType", "1"}, {"ID", "11"}, {"LabelItem", "102"}}};

} // namespace

// The second composer pushed as the publish-choice sheet pushes it, used through the window; what
// it posts is read at the local server.
class TestPostOnController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();
    void accountCheckStopsCreation_data();
    void accountCheckStopsCreation();
    void textIsKeptTo1498Characters();
    void emptyPostIsRefusedInAnAlertATapCloses();
    void picturePost_data();
    void picturePost();
    void textPost();
    void voicePostGoesToTheNotificationOfTheUserType_data();
    void voicePostGoesToTheNotificationOfTheUserType();
    void addCellOffersWhatIsLeft();
    void switchAndBack();
    void looksAt375And320();

private:
    // Writes the profile the composer checks when it is created, and sets the cached user type to
    // match. An invalid subject leaves SubjectID out of the profile entirely, which is a different
    // case from storing an empty string.
    void storeUser(const QVariant &subject, int type = 1)
    {
        QVariantMap profile{{"UserID", "10086"}, {"NickName", "画画的小林"}, {"UserType", type}};
        if (subject.isValid())
            profile.insert("SubjectID", subject);
        WriteHelper::writeUserInfosToFileWithDictionary(profile);
        MyMessageObject::MySelfInfoUser()->setMySelfUserType(type);
    }
    // Creates the composer with an empty image path and the value 2. A null result from a failed
    // account check is returned without being pushed, which accountCheckStopsCreation relies on.
    PostOnController *push()
    {
        PostOnController *c = PostOnController::initWithImage(QString(), 2);
        if (c)
            m_stage->nav->pushViewController(c, false);
        return c;
    }
    // Types into the inner editor widget of the text view, and fails the test if typing does not
    // succeed.
    void type(PostOnController *c, const QString &text)
    {
        QWidget *field = c->textView()->textView();
        QVERIFY(Touch::type(field, text));
    }
    // "下一步", then a label (or none, when the picker should bring earlier ones), then "发布".
    void chooseAndPost(PostOnController *c, int label)
    {
        QVERIFY(Touch::tap(c->rightBarButton()));
        QTRY_VERIFY(c->picker() && c->picker()->isVisible());
        // A negative label skips the tap so the picker keeps whatever it already shows as chosen.
        // The index counts buttons of the first group, so 0 picks label 101 and 1 picks 102.
        if (label >= 0)
            QVERIFY(Touch::tap(c->picker()->arrProViewForScrs().at(0)->labelButtons().at(label)));
        QVERIFY(Touch::tap(c->picker()->sureButton()));
    }
    // The album icon, the camera roll, its first count photos ticked, "确定选择": the pictures
    // the composer then holds.
    void pickFromAlbum(PostOnController *c, int count)
    {
        QVERIFY(Touch::tap(c->iconButton(PostOnController::kAlbumTag)));
        NavigationController *picker = nullptr;
        // The picker is presented modally on the stage navigation, so the assignment inside the
        // retried condition keeps polling until it appears.
        QTRY_VERIFY((picker = qobject_cast<NavigationController *>(m_stage->nav->presentedViewController())));
        auto *albums = qobject_cast<QDPhotoGropViewController *>(picker->viewControllers().first());
        QVERIFY(albums);
        TableView *table = albums->tableView();
        // The cell exists only once the table has loaded its rows, hence the wait before the tap.
        QTRY_VERIFY(table->cellForRow(IndexPath{0, 0}));
        QVERIFY(Touch::tap(table->cellForRow(IndexPath{0, 0})));
        QDPhotoListViewController *photos = nullptr;
        QTRY_VERIFY((photos = qobject_cast<QDPhotoListViewController *>(picker->topViewController())));
        QTRY_VERIFY(photos->view()->isVisible());
        CollectionView *grid = photos->collectionView();
        for (int i = 0; i < count; ++i) {
            // Scrolling first lets the cell for each index be created before it is waited on and
            // tapped. Indices run from 0 to count-1, which stays within the six photos seeded in
            // init.
            grid->scrollToItem(IndexPath{0, i}, false);
            QTRY_VERIFY(grid->cellForItem(IndexPath{0, i}));
            QVERIFY(Touch::tap(grid->cellForItem(IndexPath{0, i})));
        }
        QVERIFY(Touch::tap(photos->finishButton()));
        // The helper finishes only after the modal is gone and the composer's grid holds exactly
        // count pictures.
        QTRY_VERIFY(!m_stage->nav->presentedViewController());
        QTRY_COMPARE(c->collectionView()->collectionArr().size(), count);
    }
    // The composer counts as on screen only while it is the top controller of the stage
    // navigation.
    bool onScreen(PostOnController *c) const { return m_stage->nav->topViewController() == c; }
    // Returns the stage alert with this message only if its title is the composer's alert title,
    // so an alert with the same text but another title does not match.
    AlertView *alert(const QString &message) const
    {
        AlertView *a = m_stage->alert(message);
        return a && a->title() == PostOnController::Style::alertTitle() ? a : nullptr;
    }
    // Opens the voice panel and checks that the right bar button is disabled while the panel is
    // open. It then starts recording, feeds 25 level samples while fast-forwarding 0.1 s after
    // each, which makes 2.5 s of recording, and stops. The voice test's check that times() is at
    // least 2.0 rests on these 2.5 s.
    void recordClip(PostOnController *c)
    {
        QVERIFY(Touch::tap(c->iconButton(PostOnController::kVoiceTag)));
        QTRY_VERIFY(c->recordingView()->isVisible());
        QVERIFY(!c->rightBarButton()->isEnabled());
        QVERIFY(Touch::tap(c->recordingView()->playButton()));
        for (int i = 0; i < 25; ++i) {
            AudioStandIns::lastInput()->feedLevel(0.1, -20);
            Delay::fastForward(0.1);
        }
        QVERIFY(Touch::tap(c->recordingView()->playButton()));
        QTRY_VERIFY(c->voiceBar()->isVisible());
    }

    // Owns the window, the navigation controller and the server fixture for one test. It is
    // replaced in each init, and again for each width in looksAt375And320.
    std::unique_ptr<ScreenStage> m_stage;
};

// Kits and audio are reset before the stage is built. The profile is stored before any push
// because creating the composer checks it.
void TestPostOnController::init()
{
    Kits::reset();
    SampleRecording::install();
    AudioStandIns::install();
    AudioSession::sharedInstance().reset();
    m_stage = std::make_unique<ScreenStage>("10086");
    storeUser("3");
    QVERIFY(PlistIO::write(ProfessionalScreeningView::treeFile(), postOnTree()));
    // Clearing the photo cache before seeding keeps albums from an earlier test out of the picker.
    PhotoLibrary::shared().clearCache();
    PhotoLibraryFixture::addPhotos(QStringLiteral("PhotoAlbum"), 6);
}

// Destroys the stage first, then uninstalls the audio hooks that init installed.
void TestPostOnController::cleanup()
{
    m_stage.reset();
    AudioStandIns::uninstall();
}

void TestPostOnController::accountCheckStopsCreation_data()
{
    // Three subjects that must all fail the account check: SubjectID absent, an empty string, and
    // the literal text (null).
    QTest::addColumn<QVariant>("subject");
    QTest::newRow("no subject") << QVariant();
    QTest::newRow("empty subject") << QVariant(QString());
    QTest::newRow("(null)") << QVariant(QStringLiteral("(null)"));
}

void TestPostOnController::accountCheckStopsCreation()
{
    QFETCH(QVariant, subject);
    storeUser(subject);
    // With a null result nothing is pushed, so the navigation stack keeps only its root
    // controller. The alert is looked up through the stage directly and must carry the title 提示.
    QVERIFY(!push());
    QTRY_VERIFY(m_stage->alert(QStringLiteral("获取账户信息错误,请重新登录!")));
    QCOMPARE(m_stage->alert(QStringLiteral("获取账户信息错误,请重新登录!"))->title(), QStringLiteral("提示"));
    QCOMPARE(m_stage->nav->viewControllers().size(), 1);
}

// Checks the limit in both directions: a key typed at the end of a full field is dropped, and a
// paste of 1504 characters keeps only the first 1498.
void TestPostOnController::textIsKeptTo1498Characters()
{
    PostOnController *c = push();
    QCOMPARE(c->navTitleViewButton()->title(), QStringLiteral("发布主题"));
    const QString full(1498, QLatin1Char('a'));
    c->textView()->setTextString(full);
    QWidget *editor = c->textView()->textView();
    Touch::tap(editor);
    QTRY_VERIFY(editor->hasFocus());
    // Ctrl+End puts the cursor after the last character, so the B would become character 1499 if
    // it were accepted.
    Touch::key(Qt::Key_End, Qt::ControlModifier);
    Touch::key(Qt::Key_B);
    QCOMPARE(c->textView()->textString(), full);

    c->textView()->clearTextString();
    // The clipboard holds 1500 x followed by tail, 1504 characters in all. Only 1498 x remain, so
    // the cut falls inside the run of x.
    QApplication::clipboard()->setText(QString(1500, QLatin1Char('x')) + QStringLiteral("tail"));
    Touch::tap(editor);
    QTRY_VERIFY(editor->hasFocus());
    Touch::key(Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(c->textView()->textString(), QString(1498, QLatin1Char('x')));
}

// A post with neither text nor media stops at the composer's alert before the label picker is
// created. A tap away closes the alert, the composer stays on screen, and none of the 2015, 2015-1
// or 4205 actions is recorded.
void TestPostOnController::emptyPostIsRefusedInAnAlertATapCloses()
{
    PostOnController *c = push();
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_VERIFY(alert(QStringLiteral("内容或媒体必须存在一种!")));
    QVERIFY(!c->picker());
    Touch::tapAt(m_stage->window.get(), QPoint(20, 600));
    QTRY_VERIFY(!alert(QStringLiteral("内容或媒体必须存在一种!")));
    QVERIFY(onScreen(c));
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::actions({"2015", "2015-1", "4205"}), 100));
}

void TestPostOnController::picturePost_data()
{
    QTest::addColumn<int>("failing"); // the upload that fails, or -1
    QTest::newRow("all pictures arrive") << -1;
    QTest::newRow("the second fails") << 1;
}

// Posts three album pictures with text, the club-only switch turned on and label 102 chosen, then
// follows the per-picture 4205 uploads and the single 2015 theme request. When the upload at index
// failing is refused, uploads stop there and a 2015-1 request is sent. The pictures stay saved,
// and a retry reuses the chosen labels.
void TestPostOnController::picturePost()
{
    QFETCH(int, failing);
    PostOnController *c = push();
    pickFromAlbum(c, 3);
    QVERIFY(c->collectionView()->isVisible());
    QVERIFY(!c->iconButton(PostOnController::kAlbumTag)->isVisible());
    // With pictures chosen, the grid is shown in place of the album icon, and the box grows to the
    // grid height plus 110.
    QCOMPARE(c->box()->height(), c->collectionView()->height() + 110);
    type(c, QStringLiteral("weekend sketch"));
    QVERIFY(Touch::tap(c->onlyForClubSwitch()));

    // What the overlay reads as each picture goes out; the failing one answers a refusal.
    QStringList readings;
    LocalServer &server = m_stage->fixture.server();
    connect(&server, &LocalServer::requestRecorded, this, [&](const RecordedRequest &request) {
        // Only uploads are counted. After the append, the size of readings is the 1-based number
        // of this upload.
        if (request.action() != "4205")
            return;
        readings << QDProgressBackView::sharedProgressBackView()->progreeLable()->text();
        // A reply is chosen as its request arrives: the next one gets the refusal.
        if (readings.size() == failing)
            server.setReply("4205", QByteArray(R"({"Code":"10001","Value":null})"));
    });
    chooseAndPost(c, 1);

    // Uploads stop at the refused one. With failing = 1 that gives 2 requests, the first accepted
    // and the second refused; without a failure all 3 go out.
    const int uploads = failing < 0 ? 3 : failing + 1;
    QTRY_COMPARE(m_stage->sent("4205").size(), uploads);
    const QList<RecordedRequest> themes = m_stage->sent("2015");
    QCOMPARE(themes.size(), 1);
    const QVariantMap theme = themes.first().param();
    // A text post, by contrast, sends MediaType 0 and no IsAsyncShow.
    QCOMPARE(theme.value("IsAsyncShow").toString(), "1");
    QCOMPARE(theme.value("MediaType").toString(), "1");
    QCOMPARE(theme.value("IsOnlyForClub").toString(), "1");
    QCOMPARE(theme.value("Content").toString(), QStringLiteral("weekend sketch"));
    QCOMPARE(theme.value("LabelList").toList(), kChosenLabels);
    // SubjectID is left out of picture posts even though the profile holds subject 3, which
    // textPost does send.
    QVERIFY(!theme.contains("SubjectID"));
    // Only the last of the three uploads is flagged final. With a failure, only the first two
    // entries are compared.
    const QStringList finals{"0", "0", "1"};
    for (int i = 0; i < uploads; ++i) {
        const QVariantMap param = m_stage->sent("4205").at(i).param();
        QCOMPARE(param.value("IsFinalMedia").toString(), finals.at(i));
        // Every upload carries 98001 as BusinessID, the same value that 2015-1 later sends as
        // ThemeID.
        QCOMPARE(param.value("BusinessID").toString(), "98001");
    }
    // The progress label reads n/3 at the moment upload n arrives, so with a failure the list
    // stops at 2/3.
    QCOMPARE(readings, (QStringList{"1/3", "2/3", "3/3"}.mid(0, uploads)));

    // On success the composer closes, the first pending picture file is removed, and no 2015-1
    // request is sent.
    if (failing < 0) {
        QTRY_VERIFY(alert(QStringLiteral("发布主题成功。")));
        QTRY_VERIFY(!onScreen(c));
        QVERIFY(!QFile::exists(PendingPictureStore::pathFor(0)));
        QVERIFY(m_stage->sent("2015-1").isEmpty());
        return;
    }
    // On failure the 2015-1 request names the theme and the user. The composer stays on screen for
    // at least 400 while the error alert shows. All three pending picture files remain,
    // pubCollectionOldArr keeps the three pictures, and the post button is enabled again.
    QTRY_COMPARE(m_stage->sent("2015-1").size(), 1);
    QCOMPARE(m_stage->sent("2015-1").first().param(),
             (QVariantMap{{"ThemeID", "98001"}, {"UserID", "10086"}}));
    QTRY_VERIFY(alert(QStringLiteral("发布失败,请重新上传")));
    QVERIFY(Waits::holdsFor(400, [&] { return onScreen(c); }));
    for (int i = 0; i < 3; ++i)
        QVERIFY(QFile::exists(PendingPictureStore::pathFor(i)));
    QCOMPARE(c->pubCollectionOldArr().size(), 3);
    QVERIFY(c->rightBarButton()->isEnabled());

    // Again: the labels come back chosen and go without a tap.
    Touch::tapAt(m_stage->window.get(), QPoint(20, 600));
    QTRY_VERIFY(!alert(QStringLiteral("发布失败,请重新上传")));
    // The upload reply is set back to success before the retry, so the second attempt goes
    // through.
    server.setReply("4205", QByteArray(R"({"Code":"10000","Value":"{\"MediaID\":\"9901\"}"})"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_VERIFY(c->picker() && c->picker()->isVisible());
    QVERIFY(c->picker()->arrProViewForScrs().at(0)->labelButtons().at(1)->isSelected());
    QVERIFY(Touch::tap(c->picker()->sureButton()));
    // The retry sends a second 2015 request with the same label list as the first.
    QTRY_COMPARE(m_stage->sent("2015").size(), 2);
    QCOMPARE(m_stage->sent("2015").last().param().value("LabelList").toList(), kChosenLabels);
}

// A text-only post sends one 2015 request with the stored subject 3, MediaType 0 and the club-only
// flag off, and makes no uploads. It posts the audioAndVideo notification once, with Type text.
// The observer is registered before the push so that notification is not missed.
void TestPostOnController::textPost()
{
    QStringList types;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "audioAndVideo", [&](const Notification &n) {
        types << n.object.toMap().value("Type").toString();
    });
    PostOnController *c = push();
    type(c, QStringLiteral("sketch of today"));
    chooseAndPost(c, 1);
    QTRY_COMPARE(m_stage->sent("2015").size(), 1);
    const QVariantMap theme = m_stage->sent("2015").first().param();
    QCOMPARE(theme.value("SubjectID").toString(), "3");
    QCOMPARE(theme.value("MediaType").toString(), "0");
    QCOMPARE(theme.value("IsOnlyForClub").toString(), "0");
    QVERIFY(!theme.contains("IsAsyncShow"));
    QCOMPARE(theme.value("LabelList").toList(), kChosenLabels);
    QTRY_VERIFY(alert(QStringLiteral("发布主题成功")));
    QTRY_VERIFY(!onScreen(c));
    QCOMPARE(types, QStringList{"text"});
    QVERIFY(m_stage->sent("4205").isEmpty());
}

void TestPostOnController::voicePostGoesToTheNotificationOfTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("name");
    QTest::newRow("student") << 1 << "audioAndVideo";
    QTest::newRow("teacher") << 2 << "audioAndVideoTeacher";
    QTest::newRow("type 3") << 3 << "";
}

// Records a clip of about 2.5 s and posts it with label 101. User type 1 posts on audioAndVideo,
// type 2 on audioAndVideoTeacher and type 3 on neither; both names are observed, so a post on the
// wrong channel would show up.
void TestPostOnController::voicePostGoesToTheNotificationOfTheUserType()
{
    QFETCH(int, userType);
    QFETCH(QString, name);
    storeUser("3", userType);
    QList<QPair<QString, QVariantMap>> heard;
    QObject observer;
    for (const QString &n : {QStringLiteral("audioAndVideo"), QStringLiteral("audioAndVideoTeacher")})
        NotificationCenter::defaultCenter().addObserver(&observer, n, [&heard, n](const Notification &note) {
            heard.append({n, note.object.toMap()});
        });
    PostOnController *c = push();
    recordClip(c);
    // The path is read before posting because the file is checked after the composer has gone.
    const QString wav = c->soundRecordingPath();
    const double seconds = c->voiceBar()->times();
    QVERIFY(seconds >= 2.0);
    chooseAndPost(c, 0);
    QTRY_VERIFY(!onScreen(c));
    if (name.isEmpty()) {
        QVERIFY(heard.isEmpty());
    } else {
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().first, name);
        const QVariantMap object = heard.first().second;
        QCOMPARE(object.value("Type").toString(), "audio");
        // MediaLength is whole milliseconds, truncated from the voice bar's seconds; for example,
        // 2.5 gives 2500.
        QCOMPARE(object.value("MediaLength").toString(), QString::number(int(seconds * 1000)));
        QVERIFY(object.value("amrPath").toString().endsWith(".amr"));
        QVERIFY(QFile::exists(object.value("amrPath").toString()));
    }
    // Nothing sends the clip yet: the recording is kept.
    QVERIFY(QFile::exists(wav));
    // The stage has also sent no envelopes.
    QVERIFY(m_stage->envelopes().isEmpty());
}

// With four pictures chosen, the plus cell opens the with-pictures sheet. Its first entry, 本地图片,
// presents the album picker, which is given a maximum selection count of 5.
void TestPostOnController::addCellOffersWhatIsLeft()
{
    PostOnController *c = push();
    pickFromAlbum(c, 4);
    QVERIFY(Touch::tap(c->collectionView()->plusLbl()));
    QTRY_VERIFY(m_stage->window->findChild<ActionSheet *>());
    auto *sheet = m_stage->window->findChild<ActionSheet *>();
    QCOMPARE(sheet->tag(), int(PostOnController::kSheetWithPictures));
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("本地图片"));
    QVERIFY(Touch::tap(sheet->buttonAtIndex(0)));
    QTRY_VERIFY(m_stage->nav->presentedViewController());
    auto *nav = qobject_cast<NavigationController *>(m_stage->nav->presentedViewController());
    QVERIFY(nav);
    auto *albums = qobject_cast<QDPhotoGropViewController *>(nav->viewControllers().first());
    QVERIFY(albums);
    QCOMPARE(albums->maxSelectionCount(), 5);
}

// The club-only switch flips on each tap. With the voice panel open, the first back tap only
// closes the panel and the album icon shows again; the second back tap pops the composer.
void TestPostOnController::switchAndBack()
{
    PostOnController *c = push();
    QVERIFY(!c->isOnlyForClub());
    QVERIFY(Touch::tap(c->onlyForClubSwitch()));
    QVERIFY(c->isOnlyForClub());
    QVERIFY(Touch::tap(c->onlyForClubSwitch()));
    QVERIFY(!c->isOnlyForClub());
    // Back with the voice panel open only closes the panel.
    QVERIFY(Touch::tap(c->iconButton(PostOnController::kVoiceTag)));
    QTRY_VERIFY(c->recordingView()->isVisible());
    QVERIFY(Touch::tap(c->leftBarButton()));
    QTRY_VERIFY(!c->recordingView()->isVisible());
    QVERIFY(onScreen(c));
    QVERIFY(c->iconButton(PostOnController::kAlbumTag)->isVisible());
    QVERIFY(Touch::tap(c->leftBarButton()));
    QTRY_VERIFY(!onScreen(c));
}

// For each width the stage is rebuilt with the same setup as init, since init ran once for the
// default width. The camera icon's x is checked against side = (width - 20 - 60) / 5: at 375, side
// is 59 and the icon sits at 79; at 320, side is 48 and x is 68.
void TestPostOnController::looksAt375And320()
{
    for (const qreal width : {375.0, 320.0}) {
        m_stage.reset();
        m_stage = std::make_unique<ScreenStage>("10086", width);
        storeUser("3");
        QVERIFY(PlistIO::write(ProfessionalScreeningView::treeFile(), postOnTree()));
        PhotoLibrary::shared().clearCache();
        PhotoLibraryFixture::addPhotos(QStringLiteral("PhotoAlbum"), 6);
        const QString w = QString::number(int(width));
        PostOnController *c = push();
        const qreal side = (width - 20 - 60) / 5;
        QCOMPARE(c->iconButton(PostOnController::kCameraTag)->x(), qRound(side + 20));
        Shots::save(m_stage->window.get(), "composer", "post-on-empty-" + w);
        pickFromAlbum(c, 5);
        c->textView()->setTextString(QStringLiteral("周末写生的几张画"));
        Shots::save(m_stage->window.get(), "composer", "post-on-pictures-" + w);
        QVERIFY(Touch::tap(c->rightBarButton()));
        QTRY_VERIFY(c->picker() && c->picker()->isVisible());
        Shots::save(m_stage->window.get(), "composer", "post-on-labels-" + w);
        // Closing the picker and popping without animation leaves the stage ready for a fresh
        // composer for the clip shot.
        QVERIFY(Touch::tap(c->picker()->closeButton()));
        m_stage->nav->popViewController(false);

        c = push();
        recordClip(c);
        Shots::save(m_stage->window.get(), "composer", "post-on-clip-" + w);
        // The voice bar's bottom-right corner must fall inside the window at both widths.
        QVERIFY(m_stage->window->rect().contains(
            c->voiceBar()->mapTo(m_stage->window.get(), c->voiceBar()->rect().bottomRight())));
    }
}

QTEST_MAIN(TestPostOnController)
#include "tst_postoncontroller.moc"
