/*
 * Tests PersonalInfoVC, the profile editor, through touches: the rows it fills from a stored
 * profile, editing with typed text and pickers, the 1021 save and its checks, the leave prompt on
 * both the back button and a back swipe, the head picture upload, and keeping the field being
 * typed above the soft keyboard. Each test builds an InfoEditor, which writes a profile for user
 * 10086, prepares the area database, sets the 1020 load reply, pushes the editor and waits until
 * that load has been sent. Tests then switch to editing with the right bar button and change
 * fields through InfoEditor's touch helpers. They read what was sent with lastSaved and what was
 * stored with storedInfo.
 */
#include "PersonalPicking.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TouchChecks.h"
#include "Transitions.h"

#include "kit/form/RoundImageView.h"
#include "kit/form/ScrollerCell.h"
#include "kit/ui/MyButton.h"
#include "net/address/AreaAndCityHelper.h"
#include "net/session/MyMessageObject.h"
#include "personal/PersonalInfoVC.h"
#include "personal/PublicPersonalinformationView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/pickers/ListPicker.h"
#include "platform/ui/pickers/PickerWheel.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QtTest>

namespace {

// The profile each InfoEditor stores unless a test passes another. rowsShowTheStoredProfile
// expects Sex 1, Grade 11 and SubjectID 5 to show as 男, 高二 and 美术, and the empty Mail to show as
// 未填写.
const QVariantMap kInfoProfile{{"UserID", "10086"},
                               {"Name", "塔墨同学"},
                               {"Phone", "13800138000"},
                               {"Sex", 1},
                               {"Birthday", "2000-06-15 00:00:00"},
                               {"PromaryID", "330000"},
                               {"CityID", "330100"},
                               {"Mail", ""},
                               {"MyMsg", ""},
                               {"SchoolName", "杭州市第二中学"},
                               {"Grade", 11},
                               {"SubjectID", 5},
                               {"RegisterTime", "2015-09-01 08:30:00.000"},
                               {"LastLoginDate", "2016-05-20 09:30:00"}};

// Reads back what is stored for 10086. A missing file gives an empty map, so each value() then
// converts to an empty string.
QVariantMap storedInfo()
{
    return WriteHelper::getUserInfosFromFileWithUserID(QStringLiteral("10086")).value_or(QVariantMap());
}

// The editor pushed for the demo user over the stored profile; "1020" answers with nothing to store
// unless a test says otherwise.
struct InfoEditor
{
    explicit InfoEditor(const QVariantMap &profile = kInfoProfile,
                        const QByteArray &loadReply = LocalServer::successReply(), qreal width = 375)
        : stage(QStringLiteral("10086"), width)
    {
        // The area database is copied first, so the address row can turn the stored province and
        // city IDs into names, such as 浙江省/杭州市.
        QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
        QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
        MyMessageObject::MySelfInfoUserID(QStringLiteral("10086"));
        // The load reply is set before the push, so the editor's first request gets it.
        stage.fixture.server().setReply("1020", loadReply);
        stage.nav->pushViewController(new PersonalInfoVC, false);
        vc = qobject_cast<PersonalInfoVC *>(stage.nav->topViewController());
        QVERIFY(vc);
        rows = vc->personalin();
        // Waiting for exactly one 1020 request ensures the load has started before any test step
        // runs.
        QTRY_COMPARE(stage.sent("1020").size(), 1);
    }
    QWidget *window() { return stage.window.get(); }
    void tapRight() { TouchChecks::tap(vc->rightBarButton()); }
    // Scrolls the row into view first, because a tap off screen would miss it; the tap lands 20 px
    // in, at mid-height, on the row's button.
    void tapRow(ScrollerCell *row)
    {
        rows->scrollView()->scrollRectToVisible(QRectF(row->geometry()), false);
        TouchChecks::tap(row->mybutton(), QPoint(20, row->height() / 2));
    }
    // Replaces what a text field holds, typing as a user does.
    void retype(PersonalInfoVC::FieldTag tag, const QString &text)
    {
        LimitedTextField *field = vc->field(tag);
        // Done with the field before: its return key puts the keyboard away.
        if (stage.window->softKeyboard()->isShown())
            QVERIFY(Touch::tapKey(window(), QStringLiteral("return")));
        // The field's grandparent is taken as its row, and that row is scrolled into view as a
        // whole.
        rows->scrollView()->scrollRectToVisible(QRectF(field->parentWidget()->parentWidget()->geometry()),
                                                false);
        // Typing nothing focuses the field; select-all and backspace then clear it, and only
        // non-empty text is committed, so retype with "" leaves the field empty.
        QVERIFY(Touch::type(field, QString()));
        field->selectAll();
        Touch::key(Qt::Key_Backspace);
        if (!text.isEmpty())
            QVERIFY(Touch::commit(field, text));
    }
    // Chooses the row below the preselected one in the open list picker.
    void pickNextInList()
    {
        auto *picker = qobject_cast<ListPicker *>(vc->pickview());
        QVERIFY(picker);
        PickerWheel *wheel = picker->wheels().first();
        // selectedRow() + 1 is the row just below the preselected one; QTRY then waits for the
        // wheel to settle on it before Done.
        const QRectF next = wheel->rowRect(wheel->selectedRow() + 1);
        Touch::tapAt(window(), wheel->mapTo(window(), next.center().toPoint()));
        QTRY_VERIFY(picker->selectedRow() >= 1);
        TouchChecks::tap(picker->doneButton());
    }
    QVariantMap lastSaved()
    {
        // Gives the parameters of the last 1021 save, or an empty map when none was sent.
        return stage.sent("1021").isEmpty() ? QVariantMap() : stage.sent("1021").last().param();
    }

    // stage is declared first, so it is built before the constructor body runs and gives that body
    // its server and navigation stack.
    ScreenStage stage;
    PersonalInfoVC *vc = nullptr;
    PublicPersonalinformationView *rows = nullptr;
};

} // namespace

class TestPersonalInfoVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void rowsShowTheStoredProfile_data();
    void rowsShowTheStoredProfile();
    void saveChecksAndSends_data();
    void saveChecksAndSends();
    void nameTakesTwelveCharacters();
    void pickedSexBirthdayAndAddressAreSent();
    void leavePromptSaves_data();
    void leavePromptSaves();
    void backSwipeAsksAsTheBackButtonDoes_data();
    void backSwipeAsksAsTheBackButtonDoes();
    void aSwipeCalledOffKeepsTheFieldBeingTyped_data();
    void aSwipeCalledOffKeepsTheFieldBeingTyped();
    void doneIsInertWhileSaving();
    void loadStoresOnlyTheOwnProfile_data();
    void loadStoresOnlyTheOwnProfile();
    void newHeadIsCutUploadedAndOnlyItsAddressStored();
    void theFieldBeingTypedShowsAboveTheKeyboard_data();
    void theFieldBeingTypedShowsAboveTheKeyboard();
    void mailTypedOnTheKeysIsSaved_data();
    void mailTypedOnTheKeysIsSaved();
};

void TestPersonalInfoVC::rowsShowTheStoredProfile_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestPersonalInfoVC::rowsShowTheStoredProfile()
{
    QFETCH(qreal, width);
    InfoEditor e(kInfoProfile, LocalServer::successReply(), width);
    QCOMPARE(e.vc->title(), QStringLiteral("个人信息"));
    QCOMPARE(e.vc->rightBarButton()->currentTitle(), QStringLiteral("编辑"));
    QCOMPARE(e.rows->nameCell->showMessageLable()->text(), QStringLiteral("塔墨同学"));
    QCOMPARE(e.rows->xingBieCell->messageLable()->text(), QStringLiteral("男"));
    QCOMPARE(e.rows->shengRiCell->messageLable()->text(), QStringLiteral("2000-06-15"));
    QCOMPARE(e.rows->diZhiCell->messageLable()->text(), QStringLiteral("浙江省/杭州市"));
    QCOMPARE(e.rows->phoneCell->showMessageLable()->text(), QStringLiteral("13800138000"));
    QCOMPARE(e.rows->youXiangCell->showMessageLable()->text(), QStringLiteral("未填写"));
    QCOMPARE(e.rows->greadCell->messageLable()->text(), QStringLiteral("高二"));
    QCOMPARE(e.rows->teChangCell->showMessageLable()->text(), QStringLiteral("美术"));
    QCOMPARE(e.rows->zhuCeTimeCell->showMessageLable()->text(), QStringLiteral("2015-09-01 08:30:00"));
    // The last row sits at y 682 and is 50 tall, so it ends at 732; the scroll content is 752
    // tall, 20 more.
    QCOMPARE(e.rows->zhuCeTimeCell->geometry(), QRect(0, 682, int(width), 50));
    QCOMPARE(e.rows->scrollView()->contentSize().height(), 752.0);
    // The mail field asks for an ASCII-capable keyboard, unlike the default.
    QCOMPARE(e.vc->field(PersonalInfoVC::MailField)->keyboard(), LimitedTextField::Keyboard::AsciiCapable);
    Shots::save(e.window(), "personal", QStringLiteral("profile_editor_%1").arg(int(width)));
}

void TestPersonalInfoVC::saveChecksAndSends_data()
{
    QTest::addColumn<QVariantMap>("changes"); // stored profile changes
    QTest::addColumn<QString>("name");        // typed; "-" keeps it
    QTest::addColumn<QString>("mail");
    QTest::addColumn<bool>("pickGrade"); // the row after the shown one
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QVariantMap>("sent"); // keys the save must carry
    // A blank name or a malformed mail stops the save with a toast, and the editor stays.
    QTest::newRow("blank name") << QVariantMap() << "   "
                                << "" << false << "昵称不能为空" << QVariantMap();
    QTest::newRow("bad mail") << QVariantMap() << "-"
                              << "a@b" << false << "邮箱格式错误" << QVariantMap();
    // Empty address IDs go out as "0". With Grade 0 stored, the row after the preselected one is
    // 高二, which is sent as 11.
    QTest::newRow("no address, 高二 picked")
        << QVariantMap{{"PromaryID", ""}, {"CityID", ""}, {"Grade", 0}} << "-"
        << "" << true << ""
        << QVariantMap{{"CityID", "0"}, {"PromaryID", "0"}, {"Grade", "11"}, {"Mail", ""}};
    // An untouched grade 13 goes out as it is. This row lists all eleven keys the save carries,
    // which matches the size check below.
    QTest::newRow("untouched grade 13") << QVariantMap{{"Grade", 13}} << "画画的小林"
                                        << "lin@tamor.cn" << false << ""
                                        << QVariantMap{{"Grade", "13"},
                                                       {"Name", "画画的小林"},
                                                       {"Mail", "lin@tamor.cn"},
                                                       {"CityID", "330100"},
                                                       {"PromaryID", "330000"},
                                                       {"SubjectID", "5"},
                                                       {"Sex", "1"},
                                                       {"Birthday", "2000-06-15"},
                                                       {"MyMsg", ""},
                                                       {"SchoolName", "杭州市第二中学"},
                                                       {"UserID", "10086"}};
    // Picking the row after 10 gives 11.
    QTest::newRow("grade 11 picked from 10") << QVariantMap{{"Grade", 10}} << "-"
                                             << "" << true << "" << QVariantMap{{"Grade", "11"}};
}

void TestPersonalInfoVC::saveChecksAndSends()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, name);
    QFETCH(QString, mail);
    QFETCH(bool, pickGrade);
    QFETCH(QString, toast);
    QFETCH(QVariantMap, sent);
    QVariantMap profile = kInfoProfile;
    // insert(map) overwrites matching keys, so changes replace the stored values before the editor
    // opens.
    profile.insert(changes);
    InfoEditor e(profile);
    e.tapRight();
    QVERIFY(e.vc->isEditing());
    QCOMPARE(e.vc->rightBarButton()->currentTitle(), QStringLiteral("完成"));
    QCOMPARE(e.vc->field(PersonalInfoVC::NameField)->text(), QStringLiteral("塔墨同学"));
    // "-" leaves the name as stored.
    if (name != "-")
        e.retype(PersonalInfoVC::NameField, name);
    if (!mail.isEmpty())
        e.retype(PersonalInfoVC::MailField, mail);
    if (pickGrade) {
        e.tapRow(e.rows->greadCell);
        e.pickNextInList();
    }
    e.tapRight();
    if (!toast.isEmpty()) {
        QTRY_VERIFY(e.stage.toasts().contains(toast));
        // nothingSentFor watches for 200 ms for a 1021 request that must not come.
        QVERIFY(e.stage.fixture.nothingSentFor(RequestMatch::action("1021"), 200));
        QCOMPARE(e.stage.nav->topViewController(), e.vc);
        return;
    }
    QTRY_COMPARE(e.stage.sent("1021").size(), 1);
    const QVariantMap param = e.lastSaved();
    // Only the keys the row lists are compared, as strings; the size check then pins the total at
    // 11, so no extra key slips in.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        QCOMPARE(param.value(it.key()).toString(), it.value().toString());
    QCOMPARE(param.size(), 11);
    QTRY_VERIFY(e.stage.toasts().contains("保存成功"));
    QTRY_VERIFY(e.stage.nav->topViewController() != e.vc);
    // The grade that was sent is also what is stored after a successful save.
    QCOMPARE(storedInfo().value("Grade").toString(), sent.value("Grade").toString());
}

void TestPersonalInfoVC::nameTakesTwelveCharacters()
{
    QVariantMap profile = kInfoProfile;
    profile.insert("Name", QStringLiteral("一二三四五六七八九十甲乙丙丁")); // 14 stored
    InfoEditor e(profile);
    e.tapRight();
    LimitedTextField *name = e.vc->field(PersonalInfoVC::NameField);
    QCOMPARE(name->text().size(), 14);
    // Twelve characters fit. The thirteenth, committed next, is refused and the text stays as it
    // was.
    e.retype(PersonalInfoVC::NameField, QStringLiteral("一二三四五六七八九十甲乙"));
    QCOMPARE(name->text().size(), 12);
    QVERIFY(Touch::commit(name, QStringLiteral("丙")));
    QCOMPARE(name->text(), QStringLiteral("一二三四五六七八九十甲乙"));
    // A long stored name that is not edited goes out cut.
    InfoEditor again(profile);
    again.tapRight();
    // The first tap enters editing and the second saves straight away, without any typing.
    again.tapRight();
    QTRY_COMPARE(again.stage.sent("1021").size(), 1);
    QCOMPARE(again.lastSaved().value("Name").toString(), QStringLiteral("一二三四五六七八九十甲乙"));
}

void TestPersonalInfoVC::pickedSexBirthdayAndAddressAreSent()
{
    InfoEditor e;
    e.tapRow(e.rows->xingBieCell);
    QVERIFY(e.vc->isEditing());
    // Tag 0 marks the sex picker here and tag 1 the date picker below.
    QCOMPARE(e.vc->pickview()->tag(), 0);
    QCOMPARE(qobject_cast<ListPicker *>(e.vc->pickview())->selectedText(), QStringLiteral("男"));
    Shots::save(e.window(), "personal", "profile_editor_sex_picker");
    e.pickNextInList();
    QCOMPARE(e.rows->xingBieCell->messageLable()->text(), QStringLiteral("女"));
    // Done closes the picker, so pickview() is null afterwards.
    QVERIFY(!e.vc->pickview());

    e.tapRow(e.rows->shengRiCell);
    QCOMPARE(e.vc->pickview()->tag(), 1);
    BottomPicker *date = e.vc->pickview();
    // The third wheel is the day; a tap on the row below 15日 selects 16日.
    PickerWheel *day = date->wheels().at(2);
    QCOMPARE(day->selectedText(), QStringLiteral("15日"));
    Touch::tapAt(e.window(), day->mapTo(e.window(), day->rowRect(day->selectedRow() + 1).center().toPoint()));
    QTRY_COMPARE(day->selectedText(), QStringLiteral("16日"));
    TouchChecks::tap(date->doneButton());
    QCOMPARE(e.rows->shengRiCell->messageLable()->text(), QStringLiteral("2000-06-16"));

    e.tapRow(e.rows->diZhiCell);
    BottomPicker *area = e.vc->pickview();
    QCOMPARE(area->wheels().at(0)->selectedText(), QStringLiteral("浙江省"));
    QCOMPARE(area->wheels().at(1)->selectedText(), QStringLiteral("杭州市"));
    PickerWheel *cities = area->wheels().at(1);
    // The city below 杭州市 is 宁波市; the save then sends CityID 330200, with PromaryID unchanged.
    Touch::tapAt(e.window(),
                 cities->mapTo(e.window(), cities->rowRect(cities->selectedRow() + 1).center().toPoint()));
    QTRY_COMPARE(cities->selectedText(), QStringLiteral("宁波市"));
    TouchChecks::tap(area->doneButton());
    QCOMPARE(e.rows->diZhiCell->messageLable()->text(), QStringLiteral("浙江省/宁波市"));

    // A tap on the page takes an open picker away.
    e.tapRow(e.rows->greadCell);
    QVERIFY(e.vc->pickview());
    Touch::tapAt(e.window(), QPoint(200, 80));
    QVERIFY(!e.vc->pickview());

    // The tap on the sex row already switched the editor into editing, so this tap saves.
    e.tapRight();
    QTRY_COMPARE(e.stage.sent("1021").size(), 1);
    const QVariantMap param = e.lastSaved();
    // Sex 2 follows from picking 女.
    QCOMPARE(param.value("Sex").toString(), QStringLiteral("2"));
    QCOMPARE(param.value("Birthday").toString(), QStringLiteral("2000-06-16"));
    QCOMPARE(param.value("PromaryID").toString(), QStringLiteral("330000"));
    QCOMPARE(param.value("CityID").toString(), QStringLiteral("330200"));
}

void TestPersonalInfoVC::leavePromptSaves_data()
{
    QTest::addColumn<QString>("code");    // the server's answer to a save
    QTest::addColumn<QString>("name");    // typed; empty keeps it
    QTest::addColumn<bool>("viaDone");    // the save starts at "完成", not in the leave prompt
    QTest::addColumn<QString>("refusal"); // the toast of a refused save; empty when it is taken
    QTest::newRow("taken") << "10000"
                           << "" << false << "";
    // A save answered with 20000 shows the refusal toast and leaves the editor on top.
    QTest::newRow("refused") << "20000"
                             << "" << false << "操作失败,请确认信息填写正确!";
    // A blank name fails before anything is sent, whether the save starts in the prompt or at 完成.
    QTest::newRow("blank name") << "10000"
                                << "   " << false << "昵称不能为空";
    QTest::newRow("blank name at 完成") << "10000"
                                        << "   " << true << "昵称不能为空";
}

void TestPersonalInfoVC::leavePromptSaves()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, viaDone);
    QFETCH(QString, refusal);
    InfoEditor e;
    // Set before editing, so the single save gets this code.
    e.stage.fixture.server().setReply("1021", LocalServer::codeReply(code));
    e.tapRight();
    // The edited school leaves something unsaved, so leaving asks the question.
    e.retype(PersonalInfoVC::SchoolField, QStringLiteral("中国美术学院附中"));
    if (!name.isEmpty())
        e.retype(PersonalInfoVC::NameField, name);
    if (viaDone) {
        e.tapRight();
    } else {
        TouchChecks::tap(e.vc->leftBarButton());
        AlertView *prompt = e.stage.alert(QStringLiteral("是否保存个人信息？"));
        QVERIFY(prompt);
        // Button 1 of the prompt is 保存.
        TouchChecks::tap(prompt->buttonAtIndex(1));
    }
    if (refusal.isEmpty()) {
        QTRY_COMPARE(e.stage.sent("1021").size(), 1);
        QTRY_VERIFY(e.stage.toasts().contains("保存成功"));
        QTRY_VERIFY(e.stage.nav->topViewController() != e.vc);
        QCOMPARE(storedInfo().value("SchoolName").toString(), QStringLiteral("中国美术学院附中"));
        return;
    }
    QTRY_VERIFY(e.stage.toasts().contains(refusal));
    // In these rows a blank name never sends, while a refusal comes back after one send.
    QCOMPARE(e.stage.sent("1021").size(), code == "10000" ? 0 : 1);
    QCOMPARE(e.stage.nav->topViewController(), e.vc);
    QCOMPARE(storedInfo().value("SchoolName").toString(), QStringLiteral("杭州市第二中学"));
    // Fast-forwarding lets the refusal toast expire before the next prompt is checked.
    Delay::fastForward(1);
    QTRY_VERIFY(e.stage.shownToasts().isEmpty());
    // The edit is still unsaved: leaving asks again, and stays until the prompt is answered.
    TouchChecks::tap(e.vc->leftBarButton());
    AlertView *again = nullptr;
    QTRY_VERIFY((again = e.stage.alert(QStringLiteral("是否保存个人信息？"))));
    QCOMPARE(e.stage.nav->topViewController(), e.vc);
    QCOMPARE(e.vc->field(PersonalInfoVC::SchoolField)->text(), QStringLiteral("中国美术学院附中"));
    // "取消" leaves without saving.
    const qsizetype saves = e.stage.sent("1021").size();
    TouchChecks::tap(again->buttonAtIndex(0));
    QTRY_VERIFY(e.stage.nav->topViewController() != e.vc);
    // Leaving with 取消 must not start a late save.
    QVERIFY(e.stage.fixture.nothingSentFor(RequestMatch::action("1021"), 200));
    QCOMPARE(e.stage.sent("1021").size(), saves);
    QCOMPARE(storedInfo().value("SchoolName").toString(), QStringLiteral("杭州市第二中学"));
}

void TestPersonalInfoVC::backSwipeAsksAsTheBackButtonDoes_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer"); // the question's button: 0 "取消", 1 "保存"
    for (const qreal width : {375.0, 320.0}) {
        const QString size = QString::number(int(width));
        // -1 is never tapped: with nothing edited, the swipe leaves without a question.
        QTest::newRow(qPrintable(size + ": nothing edited, leaves at once")) << width << false << -1;
        QTest::newRow(qPrintable(size + ": edited, 取消 leaves unsaved")) << width << true << 0;
        QTest::newRow(qPrintable(size + ": edited, 保存 saves, then leaves")) << width << true << 1;
    }
}

// A back swipe from the editor with edits asks what "<" asks, over the editor back in its place
// with the edits; each answer does what it does after "<".
void TestPersonalInfoVC::backSwipeAsksAsTheBackButtonDoes()
{
    QFETCH(qreal, width);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    InfoEditor e(kInfoProfile, LocalServer::successReply(), width);
    // Saves succeed in this test, so 保存 ends with the editor gone.
    e.stage.fixture.server().setReply("1021", LocalServer::codeReply("10000"));
    // QPointer, because the editor may be deleted once popped; the checks below accept a null
    // pointer as gone.
    const QPointer<PersonalInfoVC> editor = e.vc;
    if (edited) {
        e.tapRight();
        e.retype(PersonalInfoVC::SchoolField, QStringLiteral("中国美术学院附中"));
    }
    // What moves from here on moves as in the app.
    const Transitions::AnimationsFor switched(true);
    const QPoint edge(5, 300);
    // A drag from x 5 across 70% of the width, 262 px at 375, makes a full back swipe.
    Touch::drag(e.window(), edge, edge + QPoint(int(width * 0.7), 0));
    if (!edited) {
        QTRY_VERIFY(!editor || e.stage.nav->topViewController() != editor);
        QVERIFY(!e.stage.alert(QStringLiteral("是否保存个人信息？")));
        return;
    }
    AlertView *question = nullptr;
    QTRY_VERIFY((question = e.stage.alert(QStringLiteral("是否保存个人信息？"))));
    // The editor is back in place, whole and still holding its edit.
    QCOMPARE(e.stage.nav->topViewController(), e.vc);
    QCOMPARE(e.vc->view()->geometry(), e.stage.nav->contentRect());
    QCOMPARE(e.vc->field(PersonalInfoVC::SchoolField)->text(), QStringLiteral("中国美术学院附中"));
    QTRY_VERIFY(!TouchLock::isHeld()); // a user waits for the question to come in
    TouchChecks::tap(question->buttonAtIndex(answer));
    QTRY_VERIFY(!editor || e.stage.nav->topViewController() != editor);
    QTRY_VERIFY(!e.stage.nav->isInTransition());
    // Only 保存 sends. After 取消 the stored school keeps its old value.
    QCOMPARE(e.stage.sent("1021").size(), answer == 1 ? 1 : 0);
    QCOMPARE(storedInfo().value("SchoolName").toString(),
             answer == 1 ? QStringLiteral("中国美术学院附中") : QStringLiteral("杭州市第二中学"));
}

void TestPersonalInfoVC::aSwipeCalledOffKeepsTheFieldBeingTyped_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("restMs"); // the finger rests before it moves: the list hands the press on
    for (const qreal width : {375.0, 320.0}) {
        // Each width runs once without a rest and once resting 250 ms before the move.
        QTest::addRow("%d", int(width)) << width << 0;
        QTest::addRow("%d, rested first", int(width)) << width << 250;
    }
}

// A back swipe begun over the row being typed in and called off leaves the field as it was: its
// text, its focus and the keyboard, and typing goes on. A tap on the row's margin still ends it.
void TestPersonalInfoVC::aSwipeCalledOffKeepsTheFieldBeingTyped()
{
    QFETCH(qreal, width);
    QFETCH(int, restMs);
    InfoEditor e(kInfoProfile, LocalServer::successReply(), width);
    const Transitions::AnimationsFor switched(true);
    e.tapRight();
    LimitedTextField *field = e.vc->field(PersonalInfoVC::NameField);
    SoftKeyboard *keyboard = e.stage.window->softKeyboard();
    QVERIFY(Touch::tap(field));
    QTRY_COMPARE(keyboard->input(), field);
    QVERIFY(Touch::typeOnKeys(e.window(), QStringLiteral("ab")));
    // Waits for the list to finish scrolling the field into view, so the y read below is where the
    // field stays.
    QTRY_VERIFY(!e.rows->scrollView()->isAnimatingOffset());

    const int y = Touch::windowPoint(field).y(); // over the field's own row
    QWidget *under = Touch::widgetAt(e.window(), QPoint(4, y));
    QVERIFY(under == e.rows->nameCell || e.rows->nameCell->isAncestorOf(under));
    // The drag covers a fifth of the width, 75 px at 375; the test expects this to call the swipe
    // off.
    const QPoint from(4, y), to(4 + int(width) / 5, y); // slow and short
    Touch::dragAfterRest(e.window(), from, to, restMs);
    // Called off means no transition left, the editor on top, and its view in its full place.
    QTRY_VERIFY(!e.stage.nav->isInTransition());
    QCOMPARE(e.stage.nav->topViewController(), e.vc);
    QCOMPARE(e.vc->view()->geometry(), e.stage.nav->contentRect());
    QVERIFY(field->hasFocus());
    QVERIFY(keyboard->isShown());
    QCOMPARE(keyboard->input(), field);
    QVERIFY(Touch::typeOnKeys(e.window(), QStringLiteral("c")));
    // contains rather than equality, since the name field already held text before "ab"; on
    // failure the field's text is printed.
    QVERIFY2(field->text().contains(QStringLiteral("abc")), qPrintable(field->text()));

    // A tap at the same margin point ends typing: the keyboard goes and the field loses focus.
    Touch::tapAt(e.window(), QPoint(4, y));
    QTRY_VERIFY(!keyboard->isShown());
    QVERIFY(!field->hasFocus());
}

void TestPersonalInfoVC::doneIsInertWhileSaving()
{
    InfoEditor e;
    // The slow fault holds the 1021 reply for 400 ms, which leaves time for the extra taps.
    e.stage.fixture.server().setFault("1021", LocalServer::Fault::Slow);
    e.stage.fixture.server().setSlowDelay(400);
    e.tapRight();
    // The first tap enters editing and the second starts the save; the two taps after it land
    // while saving and must not send again.
    e.tapRight();
    QVERIFY(e.vc->isSaving());
    e.tapRight();
    e.tapRight();
    QTRY_VERIFY(!e.vc->isSaving());
    QCOMPARE(e.stage.sent("1021").size(), 1);
}

void TestPersonalInfoVC::loadStoresOnlyTheOwnProfile_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("own") << "10086"
                         << "林小画";
    QTest::newRow("another user's") << "10087"
                                    << "塔墨同学";
    QTest::newRow("unsafe ID") << "../10086"
                               << "塔墨同学";
}

void TestPersonalInfoVC::loadStoresOnlyTheOwnProfile()
{
    QFETCH(QString, userId);
    QFETCH(QString, storedName);
    // The load reply names a user ID, and only a reply for 10086 replaces the stored and shown
    // name with the reply's name.
    InfoEditor e(kInfoProfile,
                 LocalServer::successReply(QVariantMap{{"UserID", userId}, {"Name", "林小画"}}));
    QTRY_COMPARE(e.rows->nameCell->showMessageLable()->text(), storedName);
    QCOMPARE(storedInfo().value("Name").toString(), storedName);
    // No file is written for the other ID either.
    QVERIFY(!QFile::exists(e.stage.fixture.home().documents() + "/10087.plist"));
}

void TestPersonalInfoVC::newHeadIsCutUploadedAndOnlyItsAddressStored()
{
    InfoEditor e;
    // A plain coloured photo is placed in the library for the album choice to pick.
    PersonalPicking::addLibraryPhoto("IMG_0001.JPG", QColor(200, 40, 60));
    e.tapRight();
    // An unsaved school edit, which the head upload must not store.
    e.retype(PersonalInfoVC::SchoolField, QStringLiteral("不会存下"));
    e.tapRow(e.rows->touXCell);
    ActionSheet *sheet = nullptr;
    // The sheet appears later, so QTRY polls for it; its first button 取消 is also its destructive
    // index 0.
    QTRY_VERIFY((sheet = e.window()->findChildren<ActionSheet *>().value(0)));
    QCOMPARE(sheet->title(), QStringLiteral("选择"));
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QCOMPARE(sheet->destructiveButtonIndex(), 0);
    PersonalPicking::pickFromSheet(e.window(), e.stage.nav, QStringLiteral("从相册选择"));
    // Picking from the album sends one multipart 1025 request, carrying the user's ID and a single
    // file under "Image".
    QTRY_COMPARE(e.stage.sent("1025").size(), 1);
    const RecordedRequest upload = e.stage.sent("1025").first();
    QVERIFY(upload.isMultipart());
    QCOMPARE(upload.param().value("UserID").toString(), QStringLiteral("10086"));
    QCOMPARE(upload.files.size(), 1);
    QCOMPARE(upload.files.first().fieldName, QStringLiteral("Image"));
    const QImage sentPicture = QImage::fromData(upload.files.first().bytes);
    // The picture is cut to 300x300 before it is sent.
    QCOMPARE(sentPicture.size(), QSize(300, 300));
    QVERIFY(QFile::exists(PersonalInfoVC::touxiangFullPath()));
    // Only the head's address goes into the stored profile; the school keeps its stored value.
    QTRY_VERIFY(storedInfo().value("HeadImagePath").toString().endsWith("/media/head-5.jpg"));
    QCOMPARE(storedInfo().value("SchoolName").toString(), QStringLiteral("杭州市第二中学"));
    // Choosing a head clears the prompt: leaving asks nothing.
    TouchChecks::tap(e.vc->leftBarButton());
    QTRY_VERIFY(e.stage.nav->topViewController() != e.vc);
}

void TestPersonalInfoVC::theFieldBeingTypedShowsAboveTheKeyboard_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("tag");
    for (const qreal width : {375.0, 320.0}) {
        // Three fields at both widths give six rows.
        QTest::addRow("我的邮箱 %d", int(width)) << width << int(PersonalInfoVC::MailField);
        QTest::addRow("个人介绍 %d", int(width)) << width << int(PersonalInfoVC::IntroField);
        QTest::addRow("所在院校 %d", int(width)) << width << int(PersonalInfoVC::SchoolField);
    }
}

// Each field lies where the keyboard comes; a tap on it brings it above the keyboard, where the
// typed text shows, and a tap there still reaches it.
void TestPersonalInfoVC::theFieldBeingTypedShowsAboveTheKeyboard()
{
    QFETCH(qreal, width);
    QFETCH(int, tag);
    InfoEditor e(kInfoProfile, LocalServer::successReply(), width);
    e.tapRight();
    LimitedTextField *field = e.vc->field(PersonalInfoVC::FieldTag(tag));
    SoftKeyboard *keyboard = e.stage.window->softKeyboard();
    const int keyboardTop = int(keyboard->shownFrame().top());
    // Precondition: the field's middle lies below the keyboard's top, so without the editor moving
    // it the keyboard would cover it.
    QVERIFY(Touch::windowPoint(field).y() + field->height() / 2 > keyboardTop);

    QVERIFY(Touch::type(field, QString()));
    field->selectAll();
    Touch::key(Qt::Key_Backspace);
    QVERIFY(Touch::type(field, QStringLiteral("lin")));
    QVERIFY(keyboard->isShown());
    QTRY_VERIFY(!e.rows->scrollView()->isAnimatingOffset());
    const QRect inWindow(Touch::windowPoint(field, QPoint(0, 0)), field->size());
    // After typing and scrolling, the field must lie wholly between y 64 and the keyboard's top;
    // on failure the message prints both spans.
    QVERIFY2(inWindow.top() >= 64 && inWindow.bottom() < keyboardTop,
             qPrintable(QStringLiteral("field at %1..%2, keyboard from %3")
                            .arg(inWindow.top())
                            .arg(inWindow.bottom())
                            .arg(keyboardTop)));
    QCOMPARE(field->text(), QStringLiteral("lin"));
    // A hit test at the field's centre proves the field is reachable there, not only drawn there.
    const QWidget *hit = Touch::widgetAt(e.window(), inWindow.center());
    QVERIFY(hit == field || field->isAncestorOf(hit));
}

void TestPersonalInfoVC::mailTypedOnTheKeysIsSaved_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

// An address typed on the on-screen keys, its "@" and "." from the keyboard's second page, is
// what 我的邮箱 shows and what the save sends; the editor moves the field for the keyboard as it
// does for a user.
void TestPersonalInfoVC::mailTypedOnTheKeysIsSaved()
{
    QFETCH(qreal, width);
    InfoEditor e(kInfoProfile, LocalServer::successReply(), width);
    e.tapRight();
    // Animations are turned on so the keyboard and the scroll move as in the app; the scope guard
    // turns them off again even when a check returns early.
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    LimitedTextField *field = e.vc->field(PersonalInfoVC::MailField);
    QVERIFY(Touch::type(field, QString()));
    QTRY_VERIFY(e.stage.window->softKeyboard()->isShown());
    const QString address = QStringLiteral("wang@example.com");
    QVERIFY(Touch::typeOnKeys(e.window(), address));
    QCOMPARE(field->text(), address);

    e.tapRight();
    QTRY_COMPARE(e.stage.sent("1021").size(), 1);
    QCOMPARE(e.lastSaved().value("Mail").toString(), address);
}

QTEST_MAIN(TestPersonalInfoVC)
#include "tst_personalinfovc.moc"
