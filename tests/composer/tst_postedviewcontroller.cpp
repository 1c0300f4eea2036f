/*
 * Drives PostedViewController, the post composer, by taps through a real window. A theme post
 * publishes straight away, question and rating posts go through a label step first, and the video
 * kind goes through a type step and hands its result to a callback instead of the delegate. Most
 * tests act as the circles tab: composer() makes one kept-alive composer wired to Tab, and open()
 * resets it, applies kind settings and an optional model, then pushes it. Each test starts from a
 * server fixture, installed recording and audio kits and a fresh window. cleanup takes the
 * composer off the stack before deleting it.
 */
#include "../platform/ui/SampleScreen.h"
#include "PhotoLibraryFixture.h"
#include "ServerFixture.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"
#include "Transitions.h"
#include "Waits.h"

#include "composer/Mp4Info.h"
#include "composer/NextPostView.h"
#include "composer/PZPhotoManeger.h"
#include "composer/PostStepBar.h"
#include "composer/PostedViewController.h"
#include "composer/QDPlaceBtn.h"
#include "composer/VideoTypeChooseView.h"
#include "core/shell/ComposerScreens.h"
#include "kit/form/QDTextView.h"
#include "kit/form/Switch.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDAlerterView.h"
#include "kit/video/VideoPlayerView.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/media/AudioSession.h"
#include "platform/media/AudioStandIns.h"
#include "platform/media/SampleRecording.h"
#include "platform/media/ScriptedPlayback.h"
#include "platform/photos/CameraCapture.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/services/Reachability.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "themes/labels/ShaiXuanLieBiaoView.h"

#include <QTest>

namespace {

// Collects every model the composer publishes through releaseMessage, in order.
class Tab : public QObject, public PostedViewControllerDelegate
{
public:
    void releaseMessage(const PostedModelPtr &model) override { models.append(model); }
    QList<PostedModelPtr> models;
};

// A camera that reports none; start and capture never call back.
class NoCamera : public CameraCapture
{
public:
    bool hasCamera() override { return false; }
    void start(std::function<void(const QImage &)>) override {}
    void capture(std::function<void(const QImage &)>) override {}
    void stop() override {}
};

// Every tip counts, hidden or not, so tests delete them with qDeleteAll before they check for a
// new one.
QStringList toasts(QWidget *window)
{
    QStringList texts;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
        texts << tip->lableMessage()->text();
    return texts;
}

// 800 by 600 solid pictures coloured by PhotoLibraryFixture::colourOf(i + 1).
QList<QDImageModelPtr> pictures(int count)
{
    QList<QDImageModelPtr> list;
    for (int i = 0; i < count; ++i) {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(PhotoLibraryFixture::colourOf(i + 1));
        list.append(QDImageModel::MyCommentWithQDImageModelWithImage(image));
    }
    return list;
}

} // namespace

// The composer as the circles tab drives it (one composer, reset and reopened for each post) and as
// the videos tab does (a new one per video), tapped through the window.
class TestPostedViewController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void emptyPostIsRefusedAtEveryOpening_data();
    void emptyPostIsRefusedAtEveryOpening();
    void themeTextPostAndItsPlace();
    void labelStepPublishesQuestionOrRating_data();
    void labelStepPublishesQuestionOrRating();
    void labelStepFollowsTheSubKind();
    void picturesWithoutText();
    void voiceRecordedRefilledAndPublishedAgain();
    void backWithThePanelOpenKeepsTheComposer();
    void aSwipeCalledOffKeepsTheTextBeingTyped_data();
    void aSwipeCalledOffKeepsTheTextBeingTyped();
    void videoRecordedFromTheComposer();
    void keptPackGoesToThePhotoAlbum();
    void videoPreviewHidesTheStatusBarUntilClosed();
    void videoKindHandsTitleAndTypesToTheCaller();
    void noCamera();
    void placeAndFriendsRows();
    void labelDictionariesToPostForm();
    void openedThroughTheStartUpMakers();
    void looksAt375And320();

private:
    // Made on first use. m_composer is a QPointer, so once the composer is deleted the next call
    // builds a new one.
    PostedViewController *composer()
    {
        if (!m_composer) {
            m_composer = new PostedViewController;
            // The tab keeps its one composer between posts.
            m_composer->setKeptAlive(true);
            m_composer->setDelegate(&m_tab);
        }
        return m_composer;
    }
    // The tab's order: reset, kind settings, refill, push.
    PostedViewController *open(int kind, bool isWenDa = false, bool friends = false,
                               const PostedModelPtr &model = {})
    {
        PostedViewController *c = composer();
        c->clearViewControllerData();
        // isWenDa is passed only for kind 1 and friends only for kind 0. Other kinds keep whatever
        // the reset left.
        if (kind == 1)
            c->setIsWenDa(isWenDa);
        if (kind == 0)
            c->setIsShowFriend(friends);
        c->setTypeShow(kind);
        // An empty model pointer refills nothing.
        c->setPostedModel(model);
        m_nav->pushViewController(c, false);
        return c;
    }
    // Takes the composer back from the stack without deleting it, as the tab keeps it.
    void takeBack()
    {
        // Pops only when the composer is on the stack, so the sample screen itself is never
        // popped.
        if (m_nav->viewControllers().contains(m_composer))
            m_nav->popViewController(false);
    }
    bool onScreen() const { return m_nav->topViewController() == m_composer; }
    // The composer's content sits in a scroll view, which hands a press on after a short hold
    // (to tell taps from drags): what a tap there does shows a moment later.
    void type(const QString &text)
    {
        // The field is tapped and focus awaited, since the scroll view hands the press on late,
        // and only then is the text typed.
        QWidget *field = m_composer->textView()->textView();
        Touch::tap(field);
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(Touch::type(field, text));
    }
    // Waits for the group table to hold the group row, taps it, then waits for the label cell in
    // the detail table and taps that.
    void chooseLabel(NextPostView *step, int group, int label)
    {
        auto *panel = qobject_cast<ShaiXuanLieBiaoView *>(step->shaiXuanLieBiaoView()->view());
        QVERIFY(panel);
        QTRY_VERIFY(panel->zhuanYeTable()->numberOfRows(0) > group);
        QVERIFY(Touch::tap(panel->zhuanYeTable()->cellForRow({0, group})));
        QTRY_VERIFY(panel->xiangXiTable()->cellForRow({0, label}));
        QVERIFY(Touch::tap(panel->xiangXiTable()->cellForRow({0, label})));
    }

    std::unique_ptr<ServerFixture> m_fixture;
    std::unique_ptr<Window> m_window;
    NavigationController *m_nav = nullptr;
    QPointer<PostedViewController> m_composer;
    Tab m_tab;
};

void TestPostedViewController::initTestCase()
{
    Animations::setEnabled(false);
}

void TestPostedViewController::init()
{
    // The network is reported reachable for the whole test; cleanup clears the override.
    Reachability::shared().setOverride(true);
    m_fixture = std::make_unique<ServerFixture>(3000);
    m_fixture->server().setSamplesFolder(ServerFixture::samplesFolder());
    Kits::reset();
    SampleRecording::install();
    AudioStandIns::install();
    AudioSession::sharedInstance().reset();
    m_window = std::make_unique<Window>();
    m_nav = showSampleScreen(*m_window);
    // Taps only land once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_tab.models.clear();
}

void TestPostedViewController::cleanup()
{
    // Off the stack first, so the navigation controller no longer lists the composer when it is
    // deleted.
    takeBack();
    delete m_composer;
    m_window.reset();
    AudioStandIns::uninstall();
    CameraCapture::setInstance(nullptr);
    m_fixture.reset();
    Reachability::shared().setOverride(std::nullopt);
    ScreenMetrics::reset();
}

void TestPostedViewController::emptyPostIsRefusedAtEveryOpening_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("isWenDa");
    QTest::newRow("theme") << 0 << false;
    QTest::newRow("question") << 1 << true;
    QTest::newRow("rating") << 1 << false;
}

void TestPostedViewController::emptyPostIsRefusedAtEveryOpening()
{
    QFETCH(int, kind);
    QFETCH(bool, isWenDa);
    // Opened twice, since the tab reuses one composer: the refusal must hold after a reset too.
    for (int opening = 0; opening < 2; ++opening) {
        PostedViewController *c = open(kind, isWenDa);
        QVERIFY(Touch::tap(c->rightBarButton()));
        QTRY_COMPARE(toasts(m_window.get()), QStringList{"请输入发布信息!"});
        // No label step opens and the composer stays on top.
        QVERIFY(!c->nextPostView() || !c->nextPostView()->isVisible());
        QVERIFY(onScreen());
        // The toast is deleted so the second opening's check starts from none.
        qDeleteAll(m_window->findChildren<QDAlerterView *>());
        QVERIFY(Touch::tap(c->leftBarButton()));
        QTRY_VERIFY(!onScreen());
    }
    QVERIFY(m_tab.models.isEmpty());
}

void TestPostedViewController::themeTextPostAndItsPlace()
{
    PostedViewController *c = open(0);
    QCOMPARE(c->navTitleViewButton()->title(), QStringLiteral("主题"));
    QCOMPARE(c->rightBarButton()->title(), QStringLiteral("发布"));
    QVERIFY(c->placeBtn()->isVisible());
    QVERIFY(!c->friendBtn()->isVisible());
    type(QStringLiteral("sketch of today"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    PostedModelPtr model = m_tab.models.first();
    QCOMPARE(model->themeText, QStringLiteral("sketch of today"));
    QCOMPARE(model->mediuType, 0);
    QCOMPARE(model->msgType, 0);
    QCOMPARE(model->typeShow, 0);
    // Just built: the place row never reset.
    QCOMPARE(model->cityStirng, QStringLiteral("地点"));
    QVERIFY(model->isFriend);
    QVERIFY(!onScreen());

    // The tab resets the composer for the next post.
    open(0);
    QCOMPARE(c->textView()->textString(), QString());
    type(QStringLiteral("one more"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 2);
    // After the reset the place row reads the no-place text, which the published model carries.
    QCOMPARE(m_tab.models.last()->cityStirng, QStringLiteral("不显示"));
}

void TestPostedViewController::labelStepPublishesQuestionOrRating_data()
{
    QTest::addColumn<bool>("isWenDa");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("msgType");
    QTest::addColumn<QString>("groupId");
    // A question publishes msgType 1 with group ID 11, a rating msgType 2 with group ID 21.
    QTest::newRow("question") << true << "问答" << 1 << "11";
    QTest::newRow("rating") << false << "大众评分" << 2 << "21";
}

void TestPostedViewController::labelStepPublishesQuestionOrRating()
{
    QFETCH(bool, isWenDa);
    QFETCH(QString, title);
    QFETCH(int, msgType);
    QFETCH(QString, groupId);
    PostedViewController *c = open(1, isWenDa);
    QCOMPARE(c->navTitleViewButton()->title(), title);
    QCOMPARE(c->rightBarButton()->title(), QStringLiteral("下一步"));
    QVERIFY(!c->placeBtn()->isVisible());
    type(QStringLiteral("how to paint colour?"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    NextPostView *step = c->nextPostView();
    QVERIFY(step && step->isVisible());
    QCOMPARE(step->bar()->centerLabele()->text(), QStringLiteral("添加标签"));

    // Nothing chosen: the step stays.
    QVERIFY(Touch::tap(step->bar()->rightButton()));
    QTRY_COMPARE(toasts(m_window.get()), QStringList{"请选择标签"});
    QVERIFY(step->isVisible());
    qDeleteAll(m_window->findChildren<QDAlerterView *>());

    chooseLabel(step, 0, 1);
    // "<" keeps the choice for the next "下一步".
    QVERIFY(Touch::tap(step->bar()->leftButton()));
    QVERIFY(!step->isVisible());
    QVERIFY(Touch::tap(c->rightBarButton()));
    QVERIFY(step->isVisible());
    QCOMPARE(step->shaiXuanLieBiaoView()->selectCount(), 1);

    QVERIFY(Touch::tap(step->bar()->rightButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    PostedModelPtr model = m_tab.models.first();
    QCOMPARE(model->msgType, msgType);
    QCOMPARE(model->typeShow, 1);
    QCOMPARE(model->mediuType, 0);
    QCOMPARE(model->labeleArr.size(), 1);
    // The chosen label is one map with exactly the keys ID, ParentType and LabelItem.
    const QVariantMap labels = model->labeleArr.first().toMap();
    QCOMPARE(QSet<QString>(labels.keyBegin(), labels.keyEnd()),
             QSet<QString>({"ID", "ParentType", "LabelItem"}));
    QCOMPARE(labels.value("ID").toString(), groupId);
    // No comma: one label item.
    QCOMPARE(labels.value("LabelItem").toString().count(QLatin1Char(',')), 0);
    QVERIFY(!model->isFriend);
    // The choice is gone for the next post.
    QVERIFY(!step->isVisible());
    QCOMPARE(step->shaiXuanLieBiaoView()->selectCount(), 0);
}

void TestPostedViewController::labelStepFollowsTheSubKind()
{
    // A rating opens a step that is not in question mode. Back from the step and back from the
    // composer leave it.
    PostedViewController *c = open(1, false);
    type(QStringLiteral("rate me"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    QVERIFY(c->nextPostView() && !c->nextPostView()->isWenDa());
    QVERIFY(Touch::tap(c->nextPostView()->bar()->leftButton()));
    QVERIFY(Touch::tap(c->leftBarButton()));
    QTRY_VERIFY(!onScreen());

    // The same composer reopened as a question opens its step in question mode, where group 1 has
    // ID 12.
    open(1, true);
    type(QStringLiteral("a question"));
    QVERIFY(Touch::tap(c->rightBarButton()));
    NextPostView *step = c->nextPostView();
    QVERIFY(step && step->isWenDa() && step->isVisible());
    chooseLabel(step, 1, 0);
    QCOMPARE(step->shaiXuanLieBiaoView()->selectLableList().value("ID").toString(), QStringLiteral("12"));
}

void TestPostedViewController::picturesWithoutText()
{
    // Six photos go into the library for the album screen to list.
    PhotoLibraryFixture::addPhotos(QStringLiteral("Camera Roll"), 6);
    auto held = std::make_shared<PostedModel>();
    held->mediuType = 1;
    held->pictureArr = pictures(4);
    PostedViewController *c = open(0, false, false, held);
    QVERIFY(c->collectionView()->isVisible());
    QVERIFY(!c->pubButtonView()->isVisible());
    // The four held pictures fill the grid, and the button bar is hidden.
    QCOMPARE(c->collectionView()->collectionArr().size(), 4);
    // The place row sits under the grid.
    QCOMPARE(c->placeBtn()->y(), c->collectionView()->geometry().bottom() + 1 + 10);

    // The grid's add cell offers the album with room for five more.
    QVERIFY(Touch::tap(c->collectionView()->plusLbl()));
    QTRY_VERIFY(m_window->findChild<ActionSheet *>());
    auto *sheet = m_window->findChild<ActionSheet *>();
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("本地图片"));
    QVERIFY(Touch::tap(sheet->buttonAtIndex(0)));
    // Presented by the stack the composer is in.
    QTRY_VERIFY(m_nav->presentedViewController());
    auto *nav = qobject_cast<NavigationController *>(m_nav->presentedViewController());
    QVERIFY(nav);
    auto *albums = qobject_cast<QDPhotoGropViewController *>(nav->viewControllers().first());
    QVERIFY(albums);
    QCOMPARE(albums->maxSelectionCount(), 5);
    // The album is dismissed unused, so the post keeps just its four pictures.
    m_nav->dismissViewController(false);
    QTRY_VERIFY(!m_nav->presentedViewController());

    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    PostedModelPtr model = m_tab.models.first();
    QCOMPARE(model->mediuType, 1);
    QCOMPARE(model->themeText, QString());
    QCOMPARE(model->pictureArr.size(), 4);
    // A list of its own.
    QVERIFY(&model->pictureArr != &held->pictureArr);
}

void TestPostedViewController::voiceRecordedRefilledAndPublishedAgain()
{
    PostedViewController *c = open(0);
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVoice)));
    ReleaseTheRecordingView *panel = c->recordingView();
    QTRY_VERIFY(panel->isVisible());
    // Publishing is disabled while the recording panel is open.
    QVERIFY(!c->rightBarButton()->isEnabled());
    QVERIFY(Touch::tap(panel->playButton()));
    // 25 steps of 0.1 s feed 2.5 s of input, which is why the clip's times is at least 2.0.
    for (int i = 0; i < 25; ++i) {
        AudioStandIns::lastInput()->feedLevel(0.1, -20);
        Delay::fastForward(0.1);
    }
    QVERIFY(Touch::tap(panel->playButton()));
    QVERIFY(!panel->isVisible());
    QVERIFY(c->voiceStrip()->isVisible());
    QVERIFY(!c->pubButtonView()->isVisible());
    QVERIFY(c->rightBarButton()->isEnabled());
    // The place row sits 10 points below the voice strip.
    QCOMPARE(c->placeBtn()->y(), c->voiceStrip()->geometry().bottom() + 1 + 10);
    QVERIFY(c->voiceBar()->times() >= 2.0);

    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    PostedModelPtr model = m_tab.models.first();
    QCOMPARE(model->mediuType, 2);
    // The published model carries the panel's own WAV path.
    QCOMPARE(model->soundRecordingPathWAV, panel->audioPath());
    QVERIFY(model->times >= 2.0);

    // The tab hands the post back (a failed upload): the strip shows again and it posts as voice.
    open(0, false, false, model);
    QVERIFY(c->voiceStrip()->isVisible());
    QVERIFY(!c->pubButtonView()->isVisible());
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 2);
    QCOMPARE(m_tab.models.last()->mediuType, 2);
    QCOMPARE(m_tab.models.last()->times, model->times);

    // The strip's delete badge takes the clip away.
    open(0, false, false, model);
    QVERIFY(Touch::tap(c->voiceBar()->lbl_forkLbl()));
    QTRY_VERIFY(!c->voiceStrip()->isVisible());
    QVERIFY(c->pubButtonView()->isVisible());
    // Removing the clip deletes its WAV file and clears the composer's recording path.
    QVERIFY(!QFile::exists(model->soundRecordingPathWAV));
    QVERIFY(c->soundRecordingPath().isEmpty());
}

void TestPostedViewController::backWithThePanelOpenKeepsTheComposer()
{
    PostedViewController *c = open(0);
    type(QStringLiteral("keep me"));
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVoice)));
    QTRY_VERIFY(c->recordingView()->isVisible());
    QVERIFY(Touch::tap(c->recordingView()->playButton()));
    QVERIFY(Touch::tap(c->leftBarButton()));
    // Back while the panel records closes the panel and stops the recorder. The composer stays,
    // with its text and publishing enabled.
    QVERIFY(onScreen());
    QVERIFY(!c->recordingView()->isVisible());
    QVERIFY(!c->recordingView()->recorder()->isRecording());
    QCOMPARE(c->recordingView()->playButton()->title(), QStringLiteral("开始录音"));
    QVERIFY(c->pubButtonView()->isVisible());
    QVERIFY(c->rightBarButton()->isEnabled());
    QCOMPARE(c->textView()->textString(), QStringLiteral("keep me"));

    // Back from the composer itself resets it.
    QVERIFY(Touch::tap(c->leftBarButton()));
    QTRY_VERIFY(!onScreen());
    QCOMPARE(c->textView()->textString(), QString());
}

void TestPostedViewController::aSwipeCalledOffKeepsTheTextBeingTyped_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("restMs"); // the finger rests before it moves: the page hands the press on
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        // Each width runs twice: dragging at once, and after a 250 ms rest.
        QTest::addRow("%d", size.width()) << size << 0;
        QTest::addRow("%d, rested first", size.width()) << size << 250;
    }
}

// A back swipe begun beside the text and called off is no tap there: the text keeps its focus and
// the keyboard, and typing goes on.
void TestPostedViewController::aSwipeCalledOffKeepsTheTextBeingTyped()
{
    QFETCH(QSize, size);
    QFETCH(int, restMs);
    ScreenMetrics::setSize(QSizeF(size));
    m_window = std::make_unique<Window>();
    m_nav = showSampleScreen(*m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    PostedViewController *c = open(0);
    const Transitions::AnimationsFor switched(true);
    type(QStringLiteral("sketch"));
    QWidget *field = c->textView()->textView();
    SoftKeyboard *keyboard = m_window->softKeyboard();
    QTRY_VERIFY(keyboard->isShown());

    // Beside the text, on the composer's page, above the keyboard.
    const QPoint from(4, Touch::windowPoint(field, QPoint(0, field->height() + 10)).y());
    QVERIFY(from.y() < keyboard->shownFrame().top());
    const QPoint to = from + QPoint(size.width() / 5, 0); // slow and short: called off
    Touch::dragAfterRest(m_window.get(), from, to, restMs);
    // Once no transition is running, the composer is still on top, the field keeps its focus and
    // the keyboard, and typing goes on.
    QTRY_VERIFY(!m_nav->isInTransition());
    QVERIFY(onScreen());
    QVERIFY(field->hasFocus());
    QVERIFY(keyboard->isShown());
    QVERIFY(Touch::typeOnKeys(m_window.get(), QStringLiteral("ab")));
    QCOMPARE(c->textView()->textString(), QStringLiteral("sketchab"));

    // A tap mid-row beside the text hides the keyboard and takes focus from the field.
    Touch::tapAt(m_window.get(), QPoint(size.width() / 2, from.y()));
    QTRY_VERIFY(!keyboard->isShown());
    QVERIFY(!field->hasFocus());
}

void TestPostedViewController::videoRecordedFromTheComposer()
{
    PostedViewController *c = open(0);
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
    QTRY_VERIFY(c->videoReleaseView()->isVisible());
    // One recording was asked for, with the settings checked below.
    QCOMPARE(Kits::videoRecorderStandIn().recordCount(), 1);
    const VideoRecordSettings settings = Kits::videoRecorderStandIn().lastSettings();
    QCOMPARE(settings.minDuration, 2.0);
    QCOMPARE(settings.maxDuration, 10.0);
    QCOMPARE(settings.bitRate, 400000);
    QCOMPARE(settings.width, 480);
    QCOMPARE(settings.height, 480);
    QCOMPARE(settings.thumbnailCompressionQuality, 0.3);
    QTRY_VERIFY(c->videoReleaseView()->isVisible());
    // Recorded here, so it can be removed.
    QVERIFY(c->videoReleaseView()->lbl_forkLbl()->isVisible());
    QVERIFY(!c->pubButtonView()->isVisible());
    QVERIFY(QFile::exists(c->videoReleaseView()->getViodeImagePath()));

    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    PostedModelPtr model = m_tab.models.first();
    QCOMPARE(model->mediuType, 3);
    // Duration and size come from the recorded file through the model's video fields.
    QCOMPARE(model->videoDuration(), QStringLiteral("10000"));
    QCOMPARE(model->videoWidth(), QStringLiteral("480"));
    QCOMPARE(model->videoHeight(), QStringLiteral("480"));
    QVERIFY(!model->videoImagePath.isEmpty());

    // Recorded again and removed with the badge.
    open(0);
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
    QTRY_VERIFY(c->videoReleaseView()->isVisible());
    QVERIFY(Touch::tap(c->videoReleaseView()->lbl_forkLbl()));
    QTRY_VERIFY(!c->videoReleaseView()->isVisible());
    QVERIFY(c->pubButtonView()->isVisible());
    // The removed clip's path is an empty string, not a null one.
    QCOMPARE(c->videoReleaseView()->getViodePath(), QString(""));
    QVERIFY(!c->videoReleaseView()->getViodePath().isNull());
}

void TestPostedViewController::keptPackGoesToThePhotoAlbum()
{
    PostedViewController *c = open(0);
    // With a pack answer set, the recording goes to the photo album instead of the post.
    Kits::videoRecorderStandIn().setPackAnswer(QStringLiteral("pack-20260303"));
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
    QTRY_COMPARE(PhotoAlbum::savedVideos().size(), 1);
    QCOMPARE(Kits::videoRecorderStandIn().combinedPacks(), QStringList{"pack-20260303"});
    // The album holds the combined clip as recorded: 10 s at 480 by 480.
    const std::optional<Mp4Info> saved = Mp4Info::read(PhotoAlbum::savedVideos().first());
    QVERIFY(saved);
    QCOMPARE(saved->durationSeconds, 10.0);
    QCOMPARE(saved->frameSize, QSize(480, 480));
    // Nothing is attached to the post.
    QVERIFY(!c->videoReleaseView()->isVisible());
    QVERIFY(c->pubButtonView()->isVisible());
    QCOMPARE(c->videoReleaseView()->getViodePath(), QString());

    // The next recording is attached as usual.
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
    QTRY_VERIFY(c->videoReleaseView()->isVisible());
    // The second recording is attached, so the album still holds only the first.
    QCOMPARE(PhotoAlbum::savedVideos().size(), 1);
}

void TestPostedViewController::videoPreviewHidesTheStatusBarUntilClosed()
{
    // Scripted playback is installed for this test only and removed at its end.
    ScriptedPlayback::install();
    StatusBar::shared().setHidden(false);
    PostedViewController *c = open(0);
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
    QTRY_VERIFY(c->videoReleaseView()->isVisible());
    QVERIFY(Touch::tap(c->videoReleaseView()->pictureBtn()));
    VideoPlayerView *player = nullptr;
    QTRY_VERIFY((player = m_window->findChild<VideoPlayerView *>()) != nullptr);
    QTRY_VERIFY(player->isVisible());
    // The status bar hides while the preview plays and comes back once the player is closed.
    QVERIFY(StatusBar::shared().isHidden());
    QTRY_VERIFY(player->closeButton() && player->closeButton()->isVisible());
    QVERIFY(Touch::tap(player->closeButton()));
    QTRY_VERIFY(!StatusBar::shared().isHidden());
    // The post keeps its clip.
    QVERIFY(c->videoReleaseView()->isVisible());
    ScriptedPlayback::uninstall();
}

void TestPostedViewController::videoKindHandsTitleAndTypesToTheCaller()
{
    // Writes a sample clip and thumbnail for the composer to show.
    const QString video = m_fixture->home().documents() + QStringLiteral("/Video/taken.mp4");
    const QString thumb = m_fixture->home().documents() + QStringLiteral("/Video/taken.jpg");
    QVERIFY(SampleRecording::write(video, thumb, 3, QSize(480, 480)));

    // The videos tab's order: a new composer for each video.
    QList<QVariantMap> results;
    auto *c = new PostedViewController;
    c->clearViewControllerData();
    c->setTypeShow(2);
    c->setVideoDict({{"video", video}, {"thumbnailP", thumb}});
    m_nav->pushViewController(c, false);
    // The callback is set after the push, and is still in place when the type step is confirmed.
    c->setPubVideo([&results](const QVariantMap &result, PostedViewController *) { results.append(result); });
    QCOMPARE(c->navTitleViewButton()->title(), QStringLiteral("发布视频"));
    QVERIFY(!c->pubButtonView()->isVisible());
    QVERIFY(!c->placeBtn()->isVisible());
    QVERIFY(c->videoReleaseView()->isVisible());
    QVERIFY(!c->videoReleaseView()->lbl_forkLbl()->isVisible());
    // The video kind caps its title at 50 characters.
    QCOMPARE(c->textView()->maxTextCount(), 50);

    // No title still opens the type step.
    QVERIFY(Touch::tap(c->rightBarButton()));
    VideoTypeChooseView *step = c->videoTypeChooseView();
    QVERIFY(step && step->isVisible());
    QCOMPARE(step->bar()->centerLabele()->text(), QStringLiteral("视频类型"));
    QVERIFY(Touch::tap(step->bar()->rightButton()));
    // The callback has run by the time the tap returns. Its result holds the text key even when
    // empty, and an empty selectData list.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().value("text").toString(), QString());
    QVERIFY(results.first().contains("text"));
    QCOMPARE(results.first().value("selectData").toList(), QVariantList());
    QVERIFY(!step->isVisible());
    QTRY_COMPARE(m_nav->viewControllers().size(), 1);
}

void TestPostedViewController::noCamera()
{
    NoCamera none;
    CameraCapture::setInstance(&none);
    PostedViewController *c = open(0);
    QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kCamera)));
    QTRY_VERIFY(m_window->findChild<AlertView *>());
    auto *alert = m_window->findChild<AlertView *>();
    QCOMPARE(alert->title(), QStringLiteral("Error"));
    QCOMPARE(alert->message(), QStringLiteral("你的爱疯没有摄像头"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // Nothing is presented. Only the alert shows, and its button removes it.
    QVERIFY(!m_nav->presentedViewController());
    QVERIFY(Touch::tap(alert->buttonAtIndex(0)));
    QTRY_VERIFY(!m_window->findChild<AlertView *>());
}

void TestPostedViewController::placeAndFriendsRows()
{
    PostedViewController *c = open(0, false, true);
    QVERIFY(c->friendBtn()->isVisible());
    // The friends row sits right below the place row.
    QCOMPARE(c->friendBtn()->y(), c->placeBtn()->geometry().bottom() + 1);
    type(QStringLiteral("drawing outside"));

    QVERIFY(Touch::tap(c->placeBtn()));
    QTRY_VERIFY(qobject_cast<PositionViewController *>(m_nav->topViewController()));
    auto *picker = qobject_cast<PositionViewController *>(m_nav->topViewController());
    // A reset composer reads "不显示": the picker starts on it.
    QCOMPARE(picker->selectCityName(), QStringLiteral("不显示"));
    QTRY_VERIFY(!picker->cityTable()->isHidden() && picker->cityTable()->numberOfRows(0) == 21);
    // Row 2 of the picker's first page is the estate then checked on the composer's place row.
    QVERIFY(Touch::tap(picker->cityTable()->cellForRow({0, 2})));
    QTRY_VERIFY(onScreen());
    QCOMPARE(c->placeBtn()->placeLable()->text(), QStringLiteral("翠微小区"));

    // A tap anywhere on the row, the switch's place included, flips it.
    QVERIFY(Touch::tap(c->friendBtn(), c->friendBtn()->friendSwitch()->geometry().center()));
    QTRY_VERIFY(!c->friendBtn()->friendSwitch()->isOn());
    QVERIFY(!c->isFriend());
    QVERIFY(Touch::tap(c->rightBarButton()));
    QTRY_COMPARE(m_tab.models.size(), 1);
    QCOMPARE(m_tab.models.first()->cityStirng, QStringLiteral("翠微小区"));
    QVERIFY(!m_tab.models.first()->isFriend);

    // The tab refills it: place and switch come back; a reset puts them to the start.
    open(0, false, true, m_tab.models.first());
    QCOMPARE(c->placeBtn()->placeLable()->text(), QStringLiteral("翠微小区"));
    QVERIFY(!c->friendBtn()->friendSwitch()->isOn());
    c->clearViewControllerData();
    QCOMPARE(c->placeBtn()->placeLable()->text(), QStringLiteral("不显示"));
    QVERIFY(c->friendBtn()->friendSwitch()->isOn());
}

void TestPostedViewController::labelDictionariesToPostForm()
{
    PostedViewController *c = composer();
    // The label map is turned into post form: ParentLabelType becomes ParentType, the remaining
    // key becomes ID, and its list is joined by commas into LabelItem. {ParentLabelType 2, "12":
    // [104, 105]} gives {ParentType 2, ID "12", LabelItem "104,105"}.
    c->changeArrInDic({QVariantMap{{"ParentLabelType", 2}, {"12", QStringList{"104", "105"}}}});
    const QVariantMap expected{{"ParentType", 2}, {"ID", "12"}, {"LabelItem", "104,105"}};
    QCOMPARE(c->labelList(), QVariantList{expected});
}

void TestPostedViewController::openedThroughTheStartUpMakers()
{
    // As the circles tab's compose button will: one composer, a question, then a theme.
    ComposerScreens &makers = ComposerScreens::shared();
    // All three makers must be set.
    QVERIFY(makers.postComposer && makers.preparePost && makers.videoComposer);
    QPointer<ViewController> tabComposer = makers.postComposer();
    // Arguments follow open()'s kind, isWenDa and friends, as the title and friends row checked
    // after bear out.
    makers.preparePost(tabComposer, 1, true, false);
    m_nav->pushViewController(tabComposer, false);
    auto *c = qobject_cast<PostedViewController *>(tabComposer.data());
    QVERIFY(c);
    QCOMPARE(c->navTitleViewButton()->title(), QStringLiteral("问答"));
    QVERIFY(Touch::tap(c->leftBarButton()));
    QTRY_COMPARE(m_nav->viewControllers().size(), 1);
    // After back, the composer still exists, as the tab keeps it alive between posts.
    QVERIFY(tabComposer);
    makers.preparePost(tabComposer, 0, false, true);
    m_nav->pushViewController(tabComposer, false);
    QCOMPARE(c->navTitleViewButton()->title(), QStringLiteral("主题"));
    QVERIFY(c->friendBtn()->isVisible());
    m_nav->popViewController(false);
    // The composer is kept alive, so it is deleted here by hand.
    delete tabComposer;

    // As the videos tab will after a recording.
    const QString video = m_fixture->home().documents() + QStringLiteral("/Video/made.mp4");
    const QString thumb = m_fixture->home().documents() + QStringLiteral("/Video/made.jpg");
    QVERIFY(SampleRecording::write(video, thumb, 2, QSize(480, 480)));
    QVariantMap result;
    // The maker returns a ViewController, which is cast to reach the composer's views.
    auto *videoComposer = qobject_cast<PostedViewController *>(
        makers.videoComposer(video, thumb, [&result](const QVariantMap &r) { result = r; }));
    QVERIFY(videoComposer);
    m_nav->pushViewController(videoComposer, false);
    QCOMPARE(videoComposer->videoReleaseView()->getViodePath(), video);
    QVERIFY(Touch::tap(videoComposer->rightBarButton()));
    QVERIFY(Touch::tap(videoComposer->videoTypeChooseView()->bar()->rightButton()));
    QVERIFY(result.contains("text"));
    QVERIFY(result.contains("selectData"));
    QTRY_COMPARE(m_nav->viewControllers().size(), 1);
}

void TestPostedViewController::looksAt375And320()
{
    // Each size starts from no composer and a new window built after the size is set.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        ScreenMetrics::setSize(QSizeF(size));
        takeBack();
        delete m_composer;
        m_window = std::make_unique<Window>();
        m_nav = showSampleScreen(*m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QString w = QString::number(size.width());

        PostedViewController *c = open(0, false, true);
        // Five buttons share the width less 60: 375 gives 63, 320 gives 52.
        QCOMPARE(c->pubButtonView()->button(QDPubButtonView::kVideo)->width(),
                 qRound((size.width() - 60) / 5.0));
        Shots::save(m_window.get(), "composer", "theme-empty-" + w);
        auto held = std::make_shared<PostedModel>();
        held->mediuType = 1;
        held->themeText = QStringLiteral("周末写生的几张画");
        held->pictureArr = pictures(5);
        held->cityStirng = QStringLiteral("翠微小区");
        open(0, false, true, held);
        Shots::save(m_window.get(), "composer", "theme-pictures-" + w);
        QVERIFY(Touch::tap(c->leftBarButton()));

        open(0);
        QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVoice)));
        QTRY_VERIFY(c->recordingView()->isVisible());
        Shots::save(m_window.get(), "composer", "theme-voice-panel-" + w);
        QVERIFY(Touch::tap(c->recordingView()->playButton()));
        // 15 steps of 0.1 s record 1.5 s for the voice screenshot.
        for (int i = 0; i < 15; ++i) {
            AudioStandIns::lastInput()->feedLevel(0.1, -20);
            Delay::fastForward(0.1);
        }
        QVERIFY(Touch::tap(c->recordingView()->playButton()));
        Shots::save(m_window.get(), "composer", "theme-voice-" + w);
        // The voice bar's bottom-right corner still lies inside the composer's view.
        QVERIFY(
            c->view()->rect().contains(c->voiceBar()->mapTo(c->view(), c->voiceBar()->rect().bottomRight())));

        open(0);
        QVERIFY(Touch::tap(c->pubButtonView()->button(QDPubButtonView::kVideo)));
        QTRY_VERIFY(c->videoReleaseView()->isVisible());
        Shots::save(m_window.get(), "composer", "theme-video-" + w);

        open(1, true);
        type(QStringLiteral("how to paint colour?"));
        Shots::save(m_window.get(), "composer", "question-" + w);
        QVERIFY(Touch::tap(c->rightBarButton()));
        chooseLabel(c->nextPostView(), 0, 1);
        Shots::save(m_window.get(), "composer", "label-step-" + w);
        QVERIFY(Touch::tap(c->nextPostView()->bar()->leftButton()));
        delete c->nextPostView();
        QVERIFY(Touch::tap(c->leftBarButton()));

        // The video kind gets a new composer per size, as the videos tab builds one per video.
        auto *video = new PostedViewController;
        video->clearViewControllerData();
        video->setTypeShow(2);
        const QString clip = m_fixture->home().documents() + "/Video/v" + w + ".mp4";
        const QString still = m_fixture->home().documents() + "/Video/v" + w + ".jpg";
        QVERIFY(SampleRecording::write(clip, still, 2, QSize(480, 480)));
        video->setVideoDict({{"video", clip}, {"thumbnailP", still}});
        m_nav->pushViewController(video, false);
        Shots::save(m_window.get(), "composer", "video-kind-" + w);
        QVERIFY(Touch::tap(video->rightBarButton()));
        Shots::save(m_window.get(), "composer", "video-type-step-" + w);
        QVERIFY(Touch::tap(video->videoTypeChooseView()->bar()->leftButton()));
        m_nav->popViewController(false);
    }
}

QTEST_MAIN(TestPostedViewController)
#include "tst_postedviewcontroller.moc"
