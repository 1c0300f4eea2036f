/*
 * Drives the circle creation and editing page end to end through taps, keys and input-method
 * commits, against a local server fixture that records every request. The helpers in the anonymous
 * namespace set the scene: Form pushes the page for user 10086 on a navigation stack, writes two
 * single-colour photos into the photo library, and wraps each user gesture, such as picking a
 * picture through the action sheet, the picker and the crop preview. Tests then read back the
 * POSTed actions in server order, the alert views under the window, and the toasts. Animations are
 * switched off once for the run, and the camera instance is reset after every test.
 */
#include "circles/create/ArtCircleCreateVC.h"
#include "circles/create/QDMyTextBoderView.h"

#include "OneShotCamera.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/RDN_ContainerView.h"
#include "composer/QDSubImageViewController.h"
#include "kit/form/QDTextView.h"
#include "kit/form/Switch.h"
#include "platform/photos/CameraCapture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QDir>
#include <QImageWriter>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Writes a 600x400 JPEG of one solid colour into the PhotoAlbum subfolder, creating the folder and
// any missing parents first; a failed write is recorded as a test failure but only returns from
// this helper.
void addPhoto(const QString &name, QColor colour)
{
    const QDir dir(PhotoLibrary::folder() + QStringLiteral("/PhotoAlbum"));
    dir.mkpath(QStringLiteral("."));
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(QImageWriter(dir.filePath(name), "jpeg").write(image));
}

// The demo user's own circle as its page hands it over ("2063" of circle 15), public or private.
std::shared_ptr<ArtCircleSearchCellModel> demoCircle(const QString &server, const QString &isPrivate)
{
    // Returns nullptr when the sample can't be opened, and Form then hands that null circle on to
    // CirclePages::creation.
    QFile sample(ServerFixture::samplesFolder() + "/2063@ClubID=15.json");
    if (!sample.open(QIODevice::ReadOnly))
        return nullptr;
    // The {{server}} placeholder becomes the fixture's URL, so the circle's picture links point at
    // the local server that the edit form fetches from.
    const QByteArray body = sample.readAll().replace("{{server}}", server.toUtf8());
    const QVariantMap reply = QJsonDocument::fromJson(body).toVariant().toMap();
    // The reply's Value field is a JSON document carried as a string, so it is parsed a second
    // time to get the circle's fields.
    QVariantMap value = QJsonDocument::fromJson(reply.value("Value").toString().toUtf8()).toVariant().toMap();
    // The privacy flag replaces the sample's own; a private circle ("1") gets the password 2468,
    // which theFormAsLaidOut expects in the hidden field and the boxes, and a public one gets an
    // empty password.
    value.insert("IsPrivate", isPrivate);
    value.insert("Password", isPrivate == "1" ? "2468" : "");
    return ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(value);
}

// The description that the sample circle carries, compared against the edit form and the 2068
// request.
const QString demoInfo = QStringLiteral("书法圈的同学在这里交流作品和备考心得。");

// What the code's boxes show, one character each.
QString boxesShown(QDMyTextBoderView *code)
{
    // Concatenates each box's displayText for indexes below number(); four boxes showing 1, 2, 3
    // and 4 give "1234", and empty boxes add nothing.
    QString shown;
    for (int i = 0; i < code->number(); ++i)
        shown += code->box(i)->displayText();
    return shown;
}

// A box as the window shows it.
QImage boxPicture(QWidget *box)
{
    // Grabs the window region that lies over the box, with the box's origin mapped into window
    // coordinates, so the picture is what the window actually paints there.
    return box->window()->grab(QRect(Touch::windowPoint(box, QPoint(0, 0)), box->size())).toImage();
}

// The form pushed on a navigation stack for the demo user, as the circles tab and the
// introduction page open it.
struct Form
{
    // editing: "" creates; "0" or "1" edits the demo circle, public or private.
    explicit Form(const QString &editing = QString(), qreal width = 375)
        : stage(QStringLiteral("10086"), width)
    {
        // Only a non-empty editing value loads the circle; for "" the circle stays null and the
        // page opens as a creation form.
        if (!editing.isEmpty())
            circle = demoCircle(stage.fixture.server().serverUrl(), editing);
        // The photo cache is cleared before the two photos are written; choose() later selects
        // them by grid index 0 or 1.
        PhotoLibrary::shared().clearCache();
        addPhoto("IMG_0001.JPG", QColor(200, 40, 60));
        addPhoto("IMG_0002.JPG", QColor(40, 90, 200));
        // qobject_cast yields null if the page returned is not an ArtCircleCreateVC; the wait
        // below blocks until the pushed view is actually visible.
        vc = qobject_cast<ArtCircleCreateVC *>(CirclePages::shared().creation(circle));
        stage.nav->pushViewController(vc, false);
        QTRY_VERIFY(vc->view()->isVisible());
    }

    // The stage owns the window; this returns a plain pointer to it.
    QWidget *window() { return stage.window.get(); }

    // Through the action sheet, the picker and the crop preview, as a user picks a picture.
    void choose(Button *button, int photo = 0)
    {
        // The sheet's title shows which button opened it, so the comparison below also checks that
        // the tap reached the right button.
        Touch::tap(button);
        ActionSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = window()->findChildren<ActionSheet *>().value(0)));
        QCOMPARE(sheet->title(),
                 button == vc->headButton() ? QStringLiteral("圈子头像") : QStringLiteral("圈子插图"));
        // The album entry is found by its title rather than by position; if two buttons carried
        // that title, the last one would win.
        int album = -1;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == QStringLiteral("相册"))
                album = i;
        QVERIFY(album >= 0);
        QVERIFY(Touch::tap(sheet->buttonAtIndex(album)));
        ImagePicker *picker = nullptr;
        // The picker and the crop preview are presented asynchronously, so each is polled for
        // before its controls are tapped.
        QTRY_VERIFY((picker = qobject_cast<ImagePicker *>(stage.nav->presentedViewController())));
        // The grid may fill after the picker appears, so the cell at row photo of section 0 is
        // awaited before it is tapped.
        QTRY_VERIFY(picker->photoGrid()->cellForItem(IndexPath{0, photo}));
        QVERIFY(Touch::tap(picker->photoGrid()->cellForItem(IndexPath{0, photo})));
        QDSubImageViewController *crop = nullptr;
        QTRY_VERIFY((crop = qobject_cast<QDSubImageViewController *>(stage.nav->presentedViewController())));
        QTRY_VERIFY(crop->determineButton() && crop->determineButton()->isVisible());
        QVERIFY(Touch::tap(crop->determineButton()));
        // The pick is complete once nothing is presented and the button's "+" title is gone, which
        // is how the form marks a chosen picture.
        QTRY_VERIFY(!stage.nav->presentedViewController());
        QTRY_VERIFY(button->currentTitle().isEmpty());
    }
    // Chinese text arrives as the input method commits it, into what the tap gave the focus.
    void commit(QWidget *field, const QString &text)
    {
        // The tap gives the focus either to the field or to a widget inside it, as with the
        // description view's inner text view, hence the ancestor check.
        Touch::tap(field);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == field || field->isAncestorOf(focus)));
        // The commit string is sent as an input method event rather than as key presses, the way
        // composed Chinese text arrives; processEvents lets the field's handlers run before the
        // caller reads it back.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(focus, &event);
        QCoreApplication::processEvents();
    }
    void describe(const QString &text) { commit(vc->descriptionView()->textView(), text); }
    void name(const QString &text)
    {
        // The field is cleared first because a commit inserts at the cursor; on the edit form it
        // already holds the circle's name, which would otherwise be kept.
        vc->nameField()->clear();
        commit(vc->nameField(), text);
    }
    // The order is description, illustration (photo 0), name, head (photo 1), which is also the
    // order in which checksInOrder expects the form to check its fields.
    void fill(const QString &description = QStringLiteral("一起画素描"),
              const QString &title = QStringLiteral("周末速写"))
    {
        describe(description);
        choose(vc->illustrationButton(), 0);
        name(title);
        choose(vc->headButton(), 1);
    }
    // Taps a control of the form, scrolling it into view first.
    void tapInForm(QWidget *control)
    {
        // The control's origin is mapped into the scroll content; the form scrolls only when the
        // control is cut off at the bottom or the top, and it scrolls so that the control's top is
        // at the top, clamped to the maximum offset.
        ScrollView *scroll = vc->scrollView();
        const QPoint at = control->mapTo(scroll->contentView(), QPoint(0, 0));
        // Example: the OK button at content y 432, 40 high, in a view 400 high at offset 0 ends at
        // 472, past 400, so the offset becomes min(432, 492 - 400) = 92.
        if (at.y() + control->height() > scroll->contentOffset().y() + scroll->height() ||
            at.y() < scroll->contentOffset().y())
            scroll->setContentOffset(QPointF(0, std::min<qreal>(at.y(), scroll->maximumContentOffset().y())));
        QVERIFY(Touch::tap(control));
    }
    // Every confirmation goes through tapInForm, so the OK button is scrolled into view before it
    // is tapped.
    void confirm() { tapInForm(vc->okButton()); }
    AlertView *message(const QString &text)
    {
        // Returns the first alert whose message is exactly the text, or null; tests poll this with
        // QTRY to wait for an alert to appear or to go.
        for (AlertView *a : window()->findChildren<AlertView *>())
            if (a->message() == text)
                return a;
        return nullptr;
    }
    // Lists every alert's message, so that a test can prove exactly one alert is up.
    QStringList messages()
    {
        QStringList out;
        for (AlertView *a : window()->findChildren<AlertView *>())
            out << a->message();
        return out;
    }
    QList<RecordedRequest> sent(const QString &action) { return stage.sent(action); }
    // The Actions posted so far (pictures fetched are not posts).
    QStringList actions()
    {
        // Keeps the server's recorded order and repeats, so a retried action appears twice in the
        // list.
        QStringList out;
        for (const RecordedRequest &r : stage.fixture.server().requests())
            if (r.method == QStringLiteral("POST"))
                out << r.action();
        return out;
    }

    // The stage is declared first, so it is built before the constructor body uses its fixture and
    // navigation stack; vc points at the page on stage.nav and Form never deletes it.
    ScreenStage stage;
    std::shared_ptr<ArtCircleSearchCellModel> circle;
    ArtCircleCreateVC *vc = nullptr;
};

// The expected 2067 body for fill()'s defaults; both image IDs are 9001 because each of the two
// uploads is answered with that ID.
QVariantMap createParam(const QString &isPrivate = "0", const QString &password = "")
{
    return {{"Info", "一起画素描"}, {"ClubName", "周末速写"}, {"HeadImageID", "9001"}, {"BGImageID", "9001"},
            {"UserID", "10086"},    {"IsPrivate", isPrivate}, {"Password", password}};
}

} // namespace

class TestArtCircleCreateVC : public QObject
{
    Q_OBJECT
private slots:
    // Animations are disabled once, for the whole run.
    void initTestCase() { Animations::setEnabled(false); }
    // Only editingWithACameraShot installs a camera, and it is a local that dies with that test,
    // so the instance is set back to null after every test.
    void cleanup() { CameraCapture::setInstance(nullptr); }

    void theFormAsLaidOut_data();
    void theFormAsLaidOut();
    void creatingUploadsBothPicturesThenSendsTheCircle();
    void aPrivateCircleCarriesItsPassword();
    void checksInOrder_data();
    void checksInOrder();
    void serverAnswers_data();
    void serverAnswers();
    void aRetryAfterATakenName_data();
    void aRetryAfterATakenName();
    void aLostConnectionKeepsTheUploads();
    void switchingPrivacyOffEmptiesTheBoxes();
    void theCreatorSeesTheDigitsTyped_data();
    void theCreatorSeesTheDigitsTyped();
    void editingTheNameOnly();
    void editingWithANewHeadPicture();
    void leavingCancelsTheChain();
    void theKeyboardMovesTheForm();
    void editingWithACameraShot();
};

void TestArtCircleCreateVC::theFormAsLaidOut_data()
{
    // Two widths crossed with a new and an edited form, giving four layouts.
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("editing");
    QTest::newRow("375 new") << 375.0 << false;
    QTest::newRow("320 new") << 320.0 << false;
    QTest::newRow("375 edit") << 375.0 << true;
    QTest::newRow("320 edit") << 320.0 << true;
}

void TestArtCircleCreateVC::theFormAsLaidOut()
{
    QFETCH(qreal, width);
    QFETCH(bool, editing);
    Form f(editing ? "1" : "", width);
    ArtCircleCreateVC *vc = f.vc;
    // Example: at width 320, the name field is 320 - 90 = 230 wide and the OK button 290 wide,
    // while at 375 they are 285 and 345.
    const int w = int(width);
    QCOMPARE(vc->navTitleViewButton()->currentTitle(),
             editing ? QStringLiteral("修改圈子") : QStringLiteral("创建圈子"));
    QCOMPARE(vc->leftBarButton()->currentTitle(), QStringLiteral("<"));
    QCOMPARE(vc->scrollView()->width(), w);
    QCOMPARE(vc->descriptionView()->geometry(), QRect(0, 0, w, 150));
    QCOMPARE(vc->descriptionView()->placeholderString(), QStringLiteral("圈子的描述..."));
    QCOMPARE(vc->illustrationButton()->tag(), 123);
    QCOMPARE(vc->headButton()->tag(), 124);
    QCOMPARE(vc->illustrationButton()->size(), QSize(220, 44));
    QCOMPARE(vc->headButton()->size(), QSize(40, 40));
    QWidget *content = vc->scrollView()->contentView();
    QCOMPARE(vc->illustrationButton()->mapTo(content, QPoint()), QPoint(75, 155));
    QCOMPARE(vc->nameField()->mapTo(content, QPoint()), QPoint(75, 210));
    QCOMPARE(vc->nameField()->width(), w - 90);
    QCOMPARE(vc->headButton()->mapTo(content, QPoint()), QPoint(75, 261));
    QCOMPARE(vc->privateSwitch()->mapTo(content, QPoint()), QPoint(w - 60, 321));
    QCOMPARE(vc->passwordRow()->geometry(), QRect(0, 362, w, 50));
    QCOMPARE(vc->okButton()->geometry(), QRect(15, 432, w - 30, 40));
    // The content height is the OK button's bottom (432 + 40 = 472) plus 20.
    QCOMPARE(vc->scrollView()->contentSize().height(), 492.0);
    QCOMPARE(vc->nameField()->placeholderText(), QStringLiteral("给您的圈子取个名称"));
    // The edited circle is the private one ("1"), so the switch is on and the password row shows
    // 2468.
    if (editing) {
        QCOMPARE(vc->descriptionView()->textString(), demoInfo);
        QCOMPARE(vc->nameField()->text(), QStringLiteral("书法圈"));
        QCOMPARE(vc->illustrationButton()->currentTitle(), QString());
        QCOMPARE(vc->headButton()->currentTitle(), QString());
        QVERIFY(vc->privateSwitch()->isOn());
        QVERIFY(vc->passwordRow()->isVisible());
        QCOMPARE(vc->passwordField()->hiddenField()->text(), QStringLiteral("2468"));
        // In clear digits for its creator.
        QVERIFY(!vc->passwordField()->box(0)->isSecure());
        QCOMPARE(boxesShown(vc->passwordField()), QStringLiteral("2468"));
        // The circle's pictures replace the dashed frames once fetched.
        for (Button *button : {vc->illustrationButton(), vc->headButton()})
            QTRY_COMPARE(button->backgroundImage()
                             .toImage()
                             .pixelColor(button->width() / 2, button->height() / 2)
                             .alpha(),
                         255);
    } else {
        QCOMPARE(vc->illustrationButton()->currentTitle(), QStringLiteral("+"));
        QCOMPARE(vc->headButton()->currentTitle(), QStringLiteral("+"));
        QVERIFY(!vc->privateSwitch()->isOn());
        QVERIFY(!vc->passwordRow()->isVisible());
        // The dashed frame: transparent inside, grey dashes on the edge.
        const QImage frame = vc->illustrationButton()->backgroundImage().toImage();
        QCOMPARE(frame.size(), QSize(220, 44));
        QCOMPARE(frame.pixelColor(110, 22).alpha(), 0);
        // Counts the drawn pixels along the frame's top row; between 100 and 200 of the 220 means
        // dashes with gaps, neither a blank edge nor a solid line.
        int inked = 0;
        for (int x = 0; x < 220; ++x)
            inked += frame.pixelColor(x, 0).alpha() > 0 ? 1 : 0;
        QVERIFY2(inked > 100 && inked < 200, qPrintable(QString::number(inked)));
    }
    // Shot names such as "edit-320" or "new-375"; new forms also get a "-filled" shot after
    // filling the form and turning privacy on.
    const QString name = QStringLiteral("%1-%2").arg(editing ? "edit" : "new").arg(w);
    Shots::save(f.window(), "circles-create", name);
    if (!editing) {
        f.fill();
        f.tapInForm(vc->privateSwitch());
        QTRY_VERIFY(vc->passwordRow()->isVisible());
        Shots::save(f.window(), "circles-create", name + "-filled");
    }
}

void TestArtCircleCreateVC::creatingUploadsBothPicturesThenSendsTheCircle()
{
    Form f;
    // The tab's stored titles are seeded, and the refresh flag is cleared so that its later true
    // value can only come from the creation.
    RDN_ContainerView::saveContainerBarTitlesArr({"推荐", "素描圈"}, QStringList{"色彩圈"});
    RDN_ContainerView::setNeedsRefresh(false);
    f.fill();
    // The cut pictures wait as JPEG files in the documents folder.
    const QString illustration = ArtCircleCreateVC::picturePath("chatuPath.jpg");
    const QString head = ArtCircleCreateVC::picturePath("touxiangPath.jpg");
    QVERIFY(QFile::exists(illustration));
    QVERIFY(QFile::exists(head));
    // The head picture is saved at 300x300 whatever the 600x400 source.
    QCOMPARE(QImage(head).size(), QSize(300, 300));

    f.confirm();
    // Both pictures go up before the circle itself: the illustration first, then the head.
    QTRY_COMPARE(f.actions(), (QStringList{"4001", "4001", "2067"}));
    const QList<RecordedRequest> uploads = f.sent("4001");
    QCOMPARE(uploads.at(0).param(), (QVariantMap{{"UserID", "10086"}}));
    QCOMPARE(uploads.at(0).files.size(), 1);
    QCOMPARE(uploads.at(0).files.at(0).fieldName, QStringLiteral("Image"));
    QCOMPARE(uploads.at(0).files.at(0).fileName, QStringLiteral("chatuPath.jpg"));
    QCOMPARE(uploads.at(1).files.at(0).fileName, QStringLiteral("touxiangPath.jpg"));
    // A JPEG file begins with the bytes FF D8.
    QVERIFY(uploads.at(1).files.at(0).bytes.startsWith("\xFF\xD8"));
    QCOMPARE(f.sent("2067").first().param(), createParam());

    QTRY_VERIFY(f.message(QStringLiteral("创建成功")));
    // The form is empty again, ready for another circle.
    QCOMPARE(f.vc->nameField()->text(), QString());
    QCOMPARE(f.vc->descriptionView()->textString(), QString());
    QCOMPARE(f.vc->illustrationButton()->currentTitle(), QStringLiteral("+"));
    QCOMPARE(f.vc->headButton()->currentTitle(), QStringLiteral("+"));
    QVERIFY(!QFile::exists(illustration));
    QVERIFY(!QFile::exists(head));
    QCOMPARE(f.stage.nav->viewControllers().last(), f.vc);
    // The tab's stored circles know the new one and reload on its next appearance.
    QCOMPARE(RDN_ContainerView::readContainerBarLaterTitlesArr(), QStringList({"色彩圈", "周末速写"}));
    // The new circle's ID comes from the fixture's reply to 2067.
    QCOMPARE(RDN_ContainerView::getClubIDWithClubName("周末速写"), QStringLiteral("60"));
    QVERIFY(RDN_ContainerView::needsRefresh());
    // A further confirmation needs pictures of its own.
    QTRY_VERIFY(!f.message(QStringLiteral("创建成功")));
    f.describe("再来一个");
    f.name("第二个");
    f.confirm();
    QTRY_VERIFY(f.message(QStringLiteral("圈子插图必选")));
    QVERIFY(f.stage.fixture.nothingSentFor(RequestMatch::actions({"4001", "2067", "2068"}), 200));
}

void TestArtCircleCreateVC::aPrivateCircleCarriesItsPassword()
{
    Form f;
    f.fill();
    f.tapInForm(f.vc->privateSwitch());
    QTRY_VERIFY(f.vc->passwordRow()->isVisible());
    // Tapping the boxes gives the keyboard to the hidden field, which the four key presses then
    // fill.
    f.tapInForm(f.vc->passwordField());
    Touch::key(Qt::Key_1);
    Touch::key(Qt::Key_2);
    Touch::key(Qt::Key_3);
    Touch::key(Qt::Key_4);
    f.confirm();
    QTRY_COMPARE(f.sent("2067").size(), 1);
    QCOMPARE(f.sent("2067").first().param(), createParam("1", "1234"));
    QTRY_VERIFY(f.message(QStringLiteral("创建成功")));
    // After a successful creation the password is emptied along with the rest of the form.
    QCOMPARE(f.vc->passwordField()->hiddenField()->text(), QString());
}

void TestArtCircleCreateVC::checksInOrder_data()
{
    // Each row leaves out exactly one item and fills the rest, so the message shows which check
    // fires; the "digits" row turns privacy on and types only three of the four digits.
    QTest::addColumn<QString>("skip"); // what the user leaves out
    QTest::addColumn<QString>("message");
    QTest::newRow("description") << "description"
                                 << "圈子描述必填";
    QTest::newRow("illustration") << "illustration"
                                  << "圈子插图必选";
    QTest::newRow("name") << "name"
                          << "圈子名称必填";
    QTest::newRow("head") << "head"
                          << "圈子头像必选";
    QTest::newRow("three digits") << "digits"
                                  << "请输入完整密码";
}

void TestArtCircleCreateVC::checksInOrder()
{
    QFETCH(QString, skip);
    QFETCH(QString, message);
    Form f;
    if (skip != "description")
        f.describe("一起画素描");
    if (skip != "illustration")
        f.choose(f.vc->illustrationButton());
    if (skip != "name")
        f.name("周末速写");
    if (skip != "head")
        f.choose(f.vc->headButton());
    if (skip == "digits") {
        f.tapInForm(f.vc->privateSwitch());
        f.tapInForm(f.vc->passwordField());
        Touch::key(Qt::Key_1);
        Touch::key(Qt::Key_2);
        Touch::key(Qt::Key_3);
    }
    f.confirm();
    QTRY_VERIFY(f.message(message));
    // Exactly one alert is up: the first check that fails stops the others.
    QCOMPARE(f.messages(), QStringList{message});
    QVERIFY(f.stage.fixture.nothingSentFor(RequestMatch::actions({"4001", "2067", "2068"}), 200));
    // The message goes by itself and the form takes touches again.
    QTRY_VERIFY(!f.message(message));
    f.confirm();
    QTRY_VERIFY(f.message(message));
}

void TestArtCircleCreateVC::serverAnswers_data()
{
    // Each row names the action whose reply is replaced, that reply, the POSTs expected, the alert
    // and the name field's text afterwards.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameAfter");
    const QStringList all{"4001", "4001", "2067"};
    // Only the taken-name reply empties the name field; every other failure leaves it as it was.
    QTest::newRow("name taken") << "2067" << QByteArray(R"({"Code":"10011","Value":""})") << all
                                << "圈子名称已存在，请重新输入"
                                << "";
    QTest::newRow("level too low") << "2067" << QByteArray(R"({"Code":"11001","Value":""})") << all
                                   << "该功能为解锁"
                                   << "周末速写";
    QTest::newRow("too many circles")
        << "2067" << QByteArray(R"({"Code":"11005","Value":""})") << all << "已达到最大创建个数"
        << "周末速写";
    QTest::newRow("another code") << "2067" << QByteArray(R"({"Code":"10001","Value":""})") << all
                                  << "创建失败，请在良好网络环境下重试"
                                  << "周末速写";
    QTest::newRow("null value") << "2067" << QByteArray(R"({"Code":"10000","Value":null})") << all
                                << "创建失败，请在良好网络环境下重试"
                                << "周末速写";
    // An upload reply that carries an ImageID but no IsUpload still counts as a failure, and the
    // chain stops after the first upload.
    QTest::newRow("upload without IsUpload")
        << "4001" << QByteArray(R"({"Code":"10000","Value":"{\"ImageID\":\"7\"}"})") << QStringList{"4001"}
        << "创建失败，请在良好网络环境下重试"
        << "周末速写";
    QTest::newRow("upload refused") << "4001" << QByteArray(R"({"Code":"10001","Value":""})")
                                    << QStringList{"4001"} << "创建失败，请在良好网络环境下重试"
                                    << "周末速写";
}

void TestArtCircleCreateVC::serverAnswers()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, actions);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);
    Form f;
    // The reply is set before fill() and confirm(), so the first request of that action already
    // gets it.
    f.stage.fixture.server().setReply(action, reply);
    f.fill();
    f.confirm();
    QTRY_VERIFY(f.message(message));
    QCOMPARE(f.actions(), actions);
    QCOMPARE(f.vc->nameField()->text(), nameAfter);
    // Nothing else is emptied, and the form takes touches again.
    QCOMPARE(f.vc->descriptionView()->textString(), QStringLiteral("一起画素描"));
    QCOMPARE(f.vc->headButton()->currentTitle(), QString());
    QVERIFY(QFile::exists(ArtCircleCreateVC::picturePath("chatuPath.jpg")));
    QVERIFY(f.stage.fixture.nothingSentFor(RequestMatch::actions({"4001", "2067", "2068"}), 200));
    QTRY_VERIFY(!f.message(message));
    // Clearing the name and confirming again brings the name check back, which shows the form
    // validates afresh after a failed send.
    f.vc->nameField()->clear();
    f.confirm();
    QTRY_VERIFY(f.message(QStringLiteral("圈子名称必填")));
}

void TestArtCircleCreateVC::aRetryAfterATakenName_data()
{
    // "" picks nothing again; otherwise the file name says which picture is replaced by photo 1
    // before the retry.
    QTest::addColumn<QString>("picked"); // the picture chosen again before the retry, if any
    QTest::addColumn<QStringList>("retry");
    QTest::newRow("same pictures: the circle at once") << "" << QStringList{"2067"};
    QTest::newRow("a new illustration goes up first") << "chatuPath.jpg" << QStringList{"4001", "2067"};
    QTest::newRow("a new head picture goes up first") << "touxiangPath.jpg" << QStringList{"4001", "2067"};
}

void TestArtCircleCreateVC::aRetryAfterATakenName()
{
    QFETCH(QString, picked);
    QFETCH(QStringList, retry);
    Form f;
    const QString taken = QStringLiteral("圈子名称已存在，请重新输入");
    // The first attempt gets the taken-name reply, then the reply is switched to success before
    // the retry.
    f.stage.fixture.server().setReply("2067", QByteArray(R"({"Code":"10011","Value":""})"));
    f.fill();
    f.confirm();
    QTRY_VERIFY(f.message(taken));
    QCOMPARE(f.vc->nameField()->text(), QString());
    f.stage.fixture.server().setReply("2067",
                                      QByteArray(R"({"Code":"10000","Value":"{\"ClubID\":\"61\"}"})"));
    QTRY_VERIFY(!f.message(taken));
    if (!picked.isEmpty())
        f.choose(picked == "chatuPath.jpg" ? f.vc->illustrationButton() : f.vc->headButton(), 1);
    f.name("周末速写");
    f.confirm();
    // With the same pictures the retry sends only 2067, reusing the image IDs from the first
    // uploads; a newly chosen picture is uploaded again on its own before 2067.
    QTRY_COMPARE(f.actions(), QStringList({"4001", "4001", "2067"}) + retry);
    if (!picked.isEmpty())
        QCOMPARE(f.sent("4001").last().files.at(0).fileName, picked);
    // The retry still carries 9001 for both pictures, whether they were reused or sent again.
    QCOMPARE(f.sent("2067").last().param(), createParam());
    QTRY_VERIFY(f.message(QStringLiteral("创建成功")));
}

void TestArtCircleCreateVC::aLostConnectionKeepsTheUploads()
{
    Form f;
    // The server drops the 2067 connection without replying, which shows up as a toast rather than
    // an alert.
    f.stage.fixture.server().setFault("2067", LocalServer::Fault::CloseWithoutReply);
    f.fill();
    f.confirm();
    QTRY_VERIFY(f.stage.toasts().contains(QStringLiteral("操作失败，请在良好网络环境下重试")));
    QCOMPARE(f.actions(), (QStringList{"4001", "4001", "2067"}));
    f.stage.fixture.server().clearFaults();
    // The faults are cleared and the toast is awaited until it goes before the second
    // confirmation.
    QTRY_VERIFY(f.stage.shownToasts().isEmpty());
    f.confirm();
    // The second attempt repeats only 2067: the pictures already uploaded are not sent again.
    QTRY_COMPARE(f.actions(), (QStringList{"4001", "4001", "2067", "2067"}));
    QTRY_VERIFY(f.message(QStringLiteral("创建成功")));
}

void TestArtCircleCreateVC::switchingPrivacyOffEmptiesTheBoxes()
{
    Form f;
    f.tapInForm(f.vc->privateSwitch());
    QTRY_VERIFY(f.vc->passwordRow()->isVisible());
    f.tapInForm(f.vc->passwordField());
    // The boxes move up out of the keyboard's way.
    QCOMPARE(f.vc->scrollView()->contentOffset().y(), 216.0);
    Touch::key(Qt::Key_7);
    Touch::key(Qt::Key_8);
    // The second box shows something once two digits have been typed.
    QCOMPARE(f.vc->passwordField()->box(1)->displayText().isEmpty(), false);
    f.tapInForm(f.vc->privateSwitch());
    QTRY_VERIFY(!f.vc->passwordRow()->isVisible());
    // Switching privacy off empties the hidden field and every box, not just the row's visibility.
    QCOMPARE(f.vc->passwordField()->hiddenField()->text(), QString());
    QCOMPARE(f.vc->passwordField()->box(0)->displayText(), QString());
    QCOMPARE(f.vc->passwordField()->box(1)->displayText(), QString());
}

void TestArtCircleCreateVC::theCreatorSeesTheDigitsTyped_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestArtCircleCreateVC::theCreatorSeesTheDigitsTyped()
{
    QFETCH(qreal, width);
    Form f(QString(), width);
    f.tapInForm(f.vc->privateSwitch());
    QTRY_VERIFY(f.vc->passwordRow()->isVisible());
    f.tapInForm(f.vc->passwordField());
    // Four different digits are typed so that the pairwise check below can tell them apart.
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4})
        Touch::key(key);
    QDMyTextBoderView *code = f.vc->passwordField();
    QCOMPARE(boxesShown(code), QStringLiteral("1234"));
    // Through the window: four different digits leave four different pictures, where masking dots
    // would look all alike.
    QList<QImage> boxes;
    for (int i = 0; i < 4; ++i)
        boxes << boxPicture(code->box(i));
    // All six pairs among the four box pictures must differ.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY2(boxes.at(i) != boxes.at(j),
                     qPrintable(QStringLiteral("boxes %1 and %2 look alike").arg(i).arg(j)));
    Shots::save(f.window(), "circles-create", QStringLiteral("password-%1").arg(int(width)));
}

void TestArtCircleCreateVC::editingTheNameOnly()
{
    Form f("0");
    // The test keeps its own reference to the shared circle model so it can check the model after
    // the page is gone.
    const auto circle = f.circle;
    // The cached club list and the later titles hold club 15 under its old name, so the rename can
    // be seen in both.
    RDN_ContainerView::saveClubCache(R"({"ClubList":[{"ClubID":"15","ClubName":"书法圈"}]})");
    RDN_ContainerView::saveContainerBarTitlesArr({"推荐"}, QStringList{"书法圈"});
    RDN_ContainerView::setNeedsRefresh(false);
    QSignalSpy edited(f.vc, &ArtCircleCreateVC::circleEdited);
    f.name("书法与篆刻");
    f.confirm();
    QTRY_COMPARE(f.actions(), QStringList{"2068"});
    // With no new pictures both image IDs go out empty, and the circle's ID, description and
    // public flag are sent unchanged.
    QCOMPARE(f.sent("2068").first().param(), (QVariantMap{{"Info", demoInfo},
                                                          {"ClubName", "书法与篆刻"},
                                                          {"HeadImageID", ""},
                                                          {"BGImageID", ""},
                                                          {"ClubID", "15"},
                                                          {"IsPrivate", "0"},
                                                          {"Password", ""}}));
    // A successful edit pops the page, leaving only the root controller, and emits circleEdited
    // exactly once.
    QTRY_COMPARE(f.stage.nav->viewControllers().size(), 1);
    QVERIFY(f.message(QStringLiteral("修改成功")));
    QCOMPARE(edited.size(), 1);
    // The name is written into the same model object that the test kept hold of.
    QCOMPARE(circle->circleName, QStringLiteral("书法与篆刻"));
    QCOMPARE(RDN_ContainerView::readContainerBarLaterTitlesArr(), QStringList{"书法与篆刻"});
    QVERIFY(RDN_ContainerView::needsRefresh());
}

void TestArtCircleCreateVC::editingWithANewHeadPicture()
{
    Form f("1");
    f.choose(f.vc->headButton(), 1);
    f.confirm();
    // Only the new head picture is uploaded before 2068.
    QTRY_COMPARE(f.actions(), (QStringList{"4001", "2068"}));
    QCOMPARE(f.sent("4001").first().files.at(0).fileName, QStringLiteral("touxiangPath.jpg"));
    const QVariantMap param = f.sent("2068").first().param();
    QCOMPARE(param.value("HeadImageID").toString(), QStringLiteral("9001"));
    // The illustration was not replaced, so its ID is empty, while the privacy flag and password
    // 2468 come from the circle.
    QCOMPARE(param.value("BGImageID").toString(), QString());
    QCOMPARE(param.value("IsPrivate").toString(), QStringLiteral("1"));
    QCOMPARE(param.value("Password").toString(), QStringLiteral("2468"));
    QTRY_COMPARE(f.stage.nav->viewControllers().size(), 1);
}

void TestArtCircleCreateVC::leavingCancelsTheChain()
{
    Form f;
    // Each 4001 reply is delayed by 300 ms, so that the page can be left while the first upload is
    // still pending.
    f.stage.fixture.server().setFault("4001", LocalServer::Fault::Slow);
    f.stage.fixture.server().setSlowDelay(300);
    f.fill();
    f.confirm();
    QTRY_COMPARE(f.sent("4001").size(), 1);
    QVERIFY(Touch::tap(f.vc->leftBarButton()));
    QTRY_COMPARE(f.stage.nav->viewControllers().size(), 1);
    // After leaving, nothing more is posted for 800 ms, and no alert or toast appears.
    QVERIFY(f.stage.fixture.nothingSentFor(RequestMatch::actions({"4001", "2067", "2068"}), 800));
    QVERIFY(f.messages().isEmpty());
    QVERIFY(f.stage.toasts().isEmpty());
}

void TestArtCircleCreateVC::theKeyboardMovesTheForm()
{
    Form f;
    f.name("周末速写");
    // The name's row goes to the top while it is typed.
    QTRY_COMPARE(f.vc->scrollView()->contentOffset().y(), 150.0);
    QVERIFY(f.stage.window->softKeyboard()->isShown());
    // A tap on the form outside the fields takes the keyboard and brings the form back.
    Touch::tapAt(f.window(), Touch::windowPoint(f.vc->scrollView(), QPoint(5, 300)));
    QTRY_VERIFY(!f.stage.window->softKeyboard()->isShown());
    QTRY_COMPARE(f.vc->scrollView()->contentOffset().y(), 0.0);
    QCOMPARE(f.vc->nameField()->text(), QStringLiteral("周末速写"));
}

void TestArtCircleCreateVC::editingWithACameraShot()
{
    // The camera is a local that the test installs as the capture instance; cleanup() sets the
    // instance back to null after the test.
    OneShotCamera camera;
    CameraCapture::setInstance(&camera);
    Form f("0");
    Touch::tap(f.vc->headButton());
    ActionSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = f.window()->findChildren<ActionSheet *>().value(0)));
    QStringList titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        titles << sheet->buttonTitleAtIndex(i);
    // The sheet offers the album, the camera and cancel, in that order.
    QCOMPARE(titles, (QStringList{"相册", "拍照", "取消"}));
    QVERIFY(Touch::tap(sheet->buttonAtIndex(int(titles.indexOf("拍照")))));
    ImagePicker *picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ImagePicker *>(f.stage.nav->presentedViewController())));
    // Choosing the camera opens the picker in camera mode, whose shutter button takes the shot.
    QCOMPARE(picker->sourceType(), ImagePicker::SourceType::Camera);
    QTRY_VERIFY(picker->shutterButton() && picker->shutterButton()->isVisible());
    QVERIFY(Touch::tap(picker->shutterButton()));
    QDSubImageViewController *crop = nullptr;
    QTRY_VERIFY((crop = qobject_cast<QDSubImageViewController *>(f.stage.nav->presentedViewController())));
    QTRY_VERIFY(crop->determineButton() && crop->determineButton()->isVisible());
    QVERIFY(Touch::tap(crop->determineButton()));
    QTRY_VERIFY(!f.stage.nav->presentedViewController());
    // Still the editor of the same circle once the camera is gone.
    QCOMPARE(f.vc->navTitleViewButton()->currentTitle(), QStringLiteral("修改圈子"));
    f.confirm();
    // The shot goes up as the head picture and is followed by the edit of circle 15, with the new
    // head's ID 9001.
    QTRY_COMPARE(f.actions(), (QStringList{"4001", "2068"}));
    QCOMPARE(f.sent("2068").first().param().value("ClubID").toString(), QStringLiteral("15"));
    QCOMPARE(f.sent("2068").first().param().value("HeadImageID").toString(), QStringLiteral("9001"));
}

// The main function that runs each slot in turn; the moc output is included because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestArtCircleCreateVC)
#include "tst_artcirclecreatevc.moc"
