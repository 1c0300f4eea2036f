/*
 * Presents the publish-choice sheet over a home screen and checks what each choice pushes onto the
 * navigation stack. The home screen is either the stage's own host and navigation controller, or a
 * fresh host inside a tab container. ChoiceHome writes the user info before presenting, and
 * composer() finds the pushed PostOnController at the top of the stack. SheetOwner counts cancel
 * callbacks and is shared across tests, so the cancelling test resets it. cleanup removes any
 * camera instance a test installed.
 */
#include "OneShotCamera.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "composer/PZPhotoManeger.h"
#include "composer/PostOnController.h"
#include "composer/PublishChoiceView.h"
#include "core/shell/MytabBarViewController.h"
#include "kit/ui/PubIconButton.h"
#include "platform/photos/CameraCapture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

class SheetOwner : public QObject, public PublishChoiceViewDelegate
{
public:
    void clickCancel() override { ++cancels; }
    int cancels = 0;
};

// A home screen on the stage, optionally inside a tab container as the shell builds it.
struct ChoiceHome
{
    // The written user info includes SubjectID and UserType; withoutAccountNothingIsPushed
    // rewrites it without them.
    explicit ChoiceHome(bool inTabs, qreal width = 375) : stage("10086", width)
    {
        WriteHelper::writeUserInfosToFileWithDictionary(
            {{"UserID", "10086"}, {"NickName", "画画的小林"}, {"SubjectID", "3"}, {"UserType", 1}});
        // In tabs mode, a new host and navigation controller become the tab container's only
        // child, and the container becomes the window root. Otherwise the stage's host and nav are
        // used and tabs stays null.
        if (inTabs) {
            home = new ScreenStageHost;
            nav = new NavigationController(home);
            tabs = new MytabBarViewController({nav});
            stage.window->setRootViewController(tabs);
        } else {
            home = stage.host;
            nav = stage.nav;
        }
    }
    PublishChoiceView *present(SheetOwner *owner)
    {
        // The sheet covers the whole window rect and receives the home screen and the tab
        // container, which is null outside tabs mode.
        auto *sheet = new PublishChoiceView(stage.window->rect(), home, tabs, stage.window.get());
        sheet->setDelegate(owner);
        sheet->show();
        sheet->raise();
        return sheet;
    }
    // Null until a PostOnController is on top of the stack, which lets QTRY_VERIFY wait for the
    // push.
    PostOnController *composer() const { return qobject_cast<PostOnController *>(nav->topViewController()); }

    ScreenStage stage;
    ViewController *home = nullptr;
    NavigationController *nav = nullptr;
    MytabBarViewController *tabs = nullptr;
};

} // namespace

// The publish-choice sheet presented as a caller would: over a home screen, alone or in a tab
// container.
class TestPublishChoiceView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    // Removes the camera set in cameraPhotoOpensTheComposer, whose local camera object is gone
    // once that test returns.
    void cleanup() { CameraCapture::setInstance(nullptr); }
    void choicesOpenTheComposer_data();
    void choicesOpenTheComposer();
    void cancelOnlyTellsTheOwner();
    void withoutAccountNothingIsPushed();
    void cameraPhotoOpensTheComposer();
    void withoutCamera();
    void recordedVideoOpensTheComposer();
    void looksAt375And320();

private:
    SheetOwner m_owner;
};

// kind is the composer's entryKind: pictures 2, voice 1, text 0. The recorded video gives 3.
void TestPublishChoiceView::choicesOpenTheComposer_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inTabs");
    for (const bool inTabs : {false, true}) {
        const char *where = inTabs ? " in tabs" : "";
        QTest::addRow("pictures%s", where) << int(PublishChoiceView::kPicturesTag) << "图片" << 2 << inTabs;
        QTest::addRow("voice%s", where) << int(PublishChoiceView::kVoiceTag) << "录音" << 1 << inTabs;
        QTest::addRow("text%s", where) << int(PublishChoiceView::kTextTag) << "文字" << 0 << inTabs;
    }
}

void TestPublishChoiceView::choicesOpenTheComposer()
{
    QFETCH(int, tag);
    QFETCH(QString, title);
    QFETCH(int, kind);
    QFETCH(bool, inTabs);
    ChoiceHome home(inTabs);
    PublishChoiceView *sheet = home.present(&m_owner);
    QCOMPARE(sheet->button(tag)->title(), title);
    if (inTabs)
        QVERIFY(home.tabs->showButtonView()->isVisible());
    // The tap hides the sheet and pushes a composer with no image path. In tabs, the show-button
    // view is hidden once the composer is up.
    QVERIFY(Touch::tap(sheet->button(tag)));
    QTRY_VERIFY(home.composer());
    QVERIFY(!sheet->isVisible());
    QCOMPARE(home.composer()->entryKind(), kind);
    QCOMPARE(home.composer()->imagePath(), QString());
    // The kind changes nothing on screen: every composer starts empty with its three icons.
    QVERIFY(home.composer()->iconButton(PostOnController::kAlbumTag)->isVisible());
    QVERIFY(!home.composer()->recordingView()->isVisible());
    if (inTabs)
        QVERIFY(!home.tabs->showButtonView()->isVisible());
    QCOMPARE(m_owner.cancels, 0);
}

void TestPublishChoiceView::cancelOnlyTellsTheOwner()
{
    ChoiceHome home(false);
    PublishChoiceView *sheet = home.present(&m_owner);
    // Cancel only notifies the delegate: the sheet stays visible and the stack keeps just the home
    // screen.
    QVERIFY(Touch::tap(sheet->button(PublishChoiceView::kCancelTag)));
    QCOMPARE(m_owner.cancels, 1);
    QVERIFY(sheet->isVisible());
    QCOMPARE(home.nav->viewControllers().size(), 1);
    m_owner.cancels = 0;
}

void TestPublishChoiceView::withoutAccountNothingIsPushed()
{
    ChoiceHome home(true);
    // Without SubjectID and UserType, a text choice raises the account alert instead of pushing.
    // The stack stays at one for 200 ms, and the show-button view stays visible.
    WriteHelper::writeUserInfosToFileWithDictionary({{"UserID", "10086"}, {"NickName", "画画的小林"}});
    PublishChoiceView *sheet = home.present(&m_owner);
    QVERIFY(Touch::tap(sheet->button(PublishChoiceView::kTextTag)));
    QTRY_VERIFY(home.stage.alert(QStringLiteral("获取账户信息错误,请重新登录!")));
    QVERIFY(Waits::holdsFor(200, [&] { return home.nav->viewControllers().size() == 1; }));
    QVERIFY(home.tabs->showButtonView()->isVisible());
}

void TestPublishChoiceView::cameraPhotoOpensTheComposer()
{
    OneShotCamera camera;
    CameraCapture::setInstance(&camera);
    ChoiceHome home(false);
    PublishChoiceView *sheet = home.present(&m_owner);
    // The sheet lays out no camera row: its owner asks for the camera.
    QVERIFY(!sheet->button(PublishChoiceView::kCameraTag));
    // takePhoto hides the sheet and presents a camera picker. One shutter tap saves a 64x48 JPEG
    // under the documents folder and opens the composer with that path and kind 2.
    sheet->takePhoto();
    QVERIFY(!sheet->isVisible());
    ImagePicker *picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ImagePicker *>(home.nav->presentedViewController())));
    QCOMPARE(picker->sourceType(), ImagePicker::SourceType::Camera);
    QTRY_VERIFY(picker->shutterButton() && picker->shutterButton()->isVisible());
    QVERIFY(Touch::tap(picker->shutterButton()));
    QTRY_VERIFY(home.composer());
    const QString path = AppPaths::documentFile("currentImagexx.jpg");
    QCOMPARE(home.composer()->imagePath(), path);
    QCOMPARE(home.composer()->entryKind(), 2);
    QImageReader saved(path);
    QCOMPARE(saved.format(), QByteArray("jpeg"));
    QCOMPARE(saved.size(), QSize(64, 48));
}

void TestPublishChoiceView::withoutCamera()
{
    ChoiceHome home(false);
    PublishChoiceView *sheet = home.present(&m_owner);
    // With no camera instance installed, takePhoto shows an error alert and presents nothing.
    sheet->takePhoto();
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = home.stage.alert(QStringLiteral("你没有摄像头"))));
    QCOMPARE(alert->title(), QStringLiteral("Error"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("Drat!"));
    QVERIFY(!home.nav->presentedViewController());
}

void TestPublishChoiceView::recordedVideoOpensTheComposer()
{
    ChoiceHome home(false);
    PublishChoiceView *sheet = home.present(&m_owner);
    // The FilePath value becomes the composer's imagePath, with kind 3.
    sheet->VideoComplete({{"FilePath", "/tmp/clip.mp4"}});
    QTRY_VERIFY(home.composer());
    QVERIFY(!sheet->isVisible());
    QCOMPARE(home.composer()->entryKind(), 3);
    QCOMPARE(home.composer()->imagePath(), QStringLiteral("/tmp/clip.mp4"));
}

void TestPublishChoiceView::looksAt375And320()
{
    for (const qreal width : {375.0, 320.0}) {
        ChoiceHome home(true, width);
        PublishChoiceView *sheet = home.present(&m_owner);
        const int h = home.stage.window->height();
        // Cancel sits 20 in from each side and is 40 high, its top 70 above the window bottom; at
        // width 375 it is 335 wide. The point 40 below the text button's top maps to 80 above the
        // bottom.
        QCOMPARE(sheet->button(PublishChoiceView::kCancelTag)->geometry(),
                 QRectF(20, h - 70, width - 40, 40).toRect());
        QCOMPARE(sheet->button(PublishChoiceView::kTextTag)->mapTo(sheet, QPoint(0, 40)).y(), h - 80);
        Shots::save(home.stage.window.get(), "composer", "publish-choice-" + QString::number(int(width)));
    }
}

QTEST_MAIN(TestPublishChoiceView)
#include "tst_publishchoiceview.moc"
