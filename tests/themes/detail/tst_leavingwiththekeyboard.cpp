#include "themes/detail/DetailsViewController.h"
#include "themes/detail/QDBoardView.h"
#include "themes/lists/MyArtCircleVC.h"
#include "themes/lists/UserThemeList.h"
#include "themes/rating/DaZhongDetailsController.h"
#include "themes/rating/PingFenView.h"

#include "account/FindPasswordView.h"
#include "account/FindPasswordViewController.h"
#include "account/LoginView.h"
#include "account/LoginViewController.h"
#include "account/MobilePhoneBindingControll.h"
#include "account/MobilePhoneChangeBindViewController.h"
#include "account/PasswordSettingsController.h"
#include "account/RegisterView.h"
#include "account/RegisterViewController.h"
#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/create/ArtCircleCreateVC.h"
#include "circles/detail/ResignAdminVC.h"
#include "circles/find/ArtCircleSearchVC.h"
#include "composer/PostOnController.h"
#include "composer/PostedViewController.h"
#include "core/shell/ComposerScreens.h"
#include "core/shell/LoginGate.h"
#include "discover/KSearchViewController.h"
#include "net/session/MyMessageObject.h"
#include "personal/PersonalInfoVC.h"
#include "personal/settings/FeedbackViewController.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/TouchLock.h"
#include "videos/InstructionalSearchController.h"

#include "kit/form/QDTextView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SoftKeyboard.h"

#include "../lists/ListStage.h"
#include "Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>

using ListTest::Stage;

namespace {

// The user's own circle page: its themes, questions and ratings, each a row away from a page
// whose input comes up with the keyboard.
struct CircleStage : Stage
{
    explicit CircleStage(qreal width) : Stage(QStringLiteral("3003"), width)
    {
        fixture.server().setReply(QStringLiteral("1030"),
                                  ListTest::sampleBody(fixture.server(), QStringLiteral("1030.json")));
        circle = new MyArtCircleVC;
        nav->pushViewController(circle, false);
    }
    ThemeListHost *list(int segment) const
    {
        return QList<ThemeListHost *>{circle->themeView(), circle->wenDaView(), circle->daZhongView()}.at(
            segment);
    }
    bool loaded()
    {
        return QTest::qWaitFor([&] { return list(0)->rowCount() == 18 && list(1)->rowCount() == 18; },
                               5000) &&
               QTest::qWaitFor([&] { return list(2)->rowCount() == 18 && Waits::repliesHandled(); }, 5000);
    }
    // Taps a segment and waits until its list has slid into place.
    bool showSegment(int index)
    {
        SegmentedControl *seg = circle->segCtr();
        const int w = seg->width() / seg->numberOfSegments();
        Touch::tap(seg, QPoint(w * index + w / 2, seg->height() / 2));
        return QTest::qWaitFor(
            [&] {
                return list(index)->isVisible() && Touch::windowPoint(list(index), QPoint(0, 0)).x() == 0;
            },
            3000);
    }
    // Taps the button at slot of a row's bar. The bar grows out of the row's "more" button as it
    // opens, its buttons revealed as it widens: the tap waits until it has come wholly open.
    bool tapBarButton(int segment, int row, int slot)
    {
        if (!ListTest::openBar(*this, list(segment), row))
            return false;
        ExpandView *bar = list(segment)->expandView();
        const bool open = QTest::qWaitFor(
            [&] {
                int right = 0;
                for (const QWidget *button : {bar->icon_Left(), bar->icon_Center(), bar->icon_Right()})
                    if (!button->isHidden())
                        right = std::max(right, button->geometry().right());
                return bar->width() >= right;
            },
            3000);
        if (!open)
            return false;
        ListTest::tapBarButton(list(segment), slot);
        return true;
    }
    // Taps a row's text, which opens its page.
    void tapRow(int segment, int row)
    {
        Touch::tapAt(window.get(),
                     Touch::windowPoint(ListTest::showRow(list(segment), row)->lbl_TextMessger()));
    }
    ViewController *top() const { return nav->topViewController(); }
    SoftKeyboard *keyboard() const { return window->softKeyboard(); }

    QPointer<MyArtCircleVC> circle;
};

// Goes back as the user does: the "<" of the screen's bar, or a drag from the window's left edge.
void goBack(ScreenStage &stage, PublicController *screen, bool swipe)
{
    if (swipe) {
        const int y = int(ScreenMetrics::H() / 2);
        Touch::drag(stage.window.get(), QPoint(4, y), QPoint(int(ScreenMetrics::W() * 0.8), y), 12, 16);
    } else {
        Touch::tap(screen->leftBarButton());
    }
}

// Whether the stack shows screen, arrived and still: what slid it in has ended and touches are
// taken again.
bool settledOn(NavigationController *nav, ViewController *screen)
{
    return QTest::qWaitFor(
        [&] {
            return screen && nav->topViewController() == screen && !nav->isInTransition() &&
                   !TouchLock::isHeld();
        },
        5000);
}

} // namespace

class TestLeavingWithTheKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // As the app runs: pushes, pops and the keyboard's moves take their time.
    void initTestCase() { Animations::setEnabled(true); }
    // An animation started on a widget already gone is what the crash looked like before it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("animation without target"))); }

    void goingBackFromATypedCommentLeavesTheCircleWorking_data();
    void goingBackFromATypedCommentLeavesTheCircleWorking();
    void goingBackFromATypedScoreLeavesTheCircleWorking_data();
    void goingBackFromATypedScoreLeavesTheCircleWorking();
    void goingBackFromTheTypedSignUpFormLeavesTheSignInWorking_data();
    void goingBackFromTheTypedSignUpFormLeavesTheSignInWorking();
    void leavingAScreenTakesItsKeyboardWithIt_data();
    void leavingAScreenTakesItsKeyboardWithIt();
};

namespace {
// Sizes and ways back for every case.
void addWaysBack(const std::function<void(const QString &, qreal, bool)> &row)
{
    for (const qreal width : {qreal(375), qreal(320)}) {
        row(QStringLiteral("%1, <").arg(int(width)), width, false);
        row(QStringLiteral("%1, back swipe").arg(int(width)), width, true);
    }
}

// The circle still answers: a tap on a row opens that row's page, which comes to rest.
bool circleAnswersTaps(CircleStage &stage, int segment)
{
    if (!settledOn(stage.nav, stage.circle))
        return false;
    stage.tapRow(segment, 2);
    if (!QTest::qWaitFor([&] { return stage.top() != stage.circle.data() && stage.top() != nullptr; }, 5000))
        return false;
    return settledOn(stage.nav, stage.top());
}
} // namespace

void TestLeavingWithTheKeyboard::goingBackFromATypedCommentLeavesTheCircleWorking_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("swipe");
    QTest::addColumn<int>("segment"); // 0: a theme, whose page's 评论 opens the board; 1: a question's 解答
    for (const int segment : {0, 1}) {
        addWaysBack([segment](const QString &name, qreal width, bool swipe) {
            QTest::newRow(qPrintable((segment ? QStringLiteral("解答, ") : QStringLiteral("评论, ")) + name))
                << width << swipe << segment;
        });
    }
}

// The comment board moves itself for the keyboard: going back takes it down with the focus in
// its text, which hides the keyboard while the page's widgets are being deleted.
void TestLeavingWithTheKeyboard::goingBackFromATypedCommentLeavesTheCircleWorking()
{
    QFETCH(qreal, width);
    QFETCH(bool, swipe);
    QFETCH(int, segment);
    CircleStage stage(width);
    QVERIFY(stage.loaded());
    if (segment == 1) {
        QVERIFY(stage.showSegment(1));
        QVERIFY(stage.tapBarButton(1, 0, 0)); // 解答
    } else {
        stage.tapRow(0, 1);
    }
    QTRY_VERIFY(qobject_cast<DetailsViewController *>(stage.top()));
    QPointer<DetailsViewController> page = qobject_cast<DetailsViewController *>(stage.top());
    QVERIFY(settledOn(stage.nav, page));
    QTRY_VERIFY_WITH_TIMEOUT(page->detailTableView()->isVisible() && Waits::repliesHandled(), 5000);
    if (segment == 0)
        Touch::tapAt(stage.window.get(), Touch::windowPoint(page->detailsBottomButton()->icon_Two()));
    QDBoardView *board = page->qdBoardView();
    QTRY_VERIFY(board->textView()->hasFocus());
    QTRY_VERIFY(stage.keyboard()->isShown());
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("hao")));
    QCOMPARE(board->textView()->toPlainText(), QStringLiteral("hao"));

    goBack(stage, page, swipe);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 5000);
    QTRY_VERIFY(!stage.keyboard()->isShown());
    QVERIFY(circleAnswersTaps(stage, segment));
}

void TestLeavingWithTheKeyboard::goingBackFromATypedScoreLeavesTheCircleWorking_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("swipe");
    addWaysBack([](const QString &name, qreal width, bool swipe) {
        QTest::newRow(qPrintable(name)) << width << swipe;
    });
}

// The score input moves its bar for the keyboard, and goes with its page.
void TestLeavingWithTheKeyboard::goingBackFromATypedScoreLeavesTheCircleWorking()
{
    QFETCH(qreal, width);
    QFETCH(bool, swipe);
    CircleStage stage(width);
    QVERIFY(stage.loaded());
    QVERIFY(stage.showSegment(2));
    QVERIFY(stage.tapBarButton(2, 0, 1)); // 评分, after 赞
    QTRY_VERIFY(qobject_cast<DaZhongDetailsController *>(stage.top()));
    QPointer<DaZhongDetailsController> page = qobject_cast<DaZhongDetailsController *>(stage.top());
    QVERIFY(settledOn(stage.nav, page));
    QTRY_VERIFY_WITH_TIMEOUT(page->pingFenView() && page->pingFenView()->isVisible(), 5000);
    QTRY_VERIFY(stage.keyboard()->isShown());
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("8.5")));
    QCOMPARE(page->pingFenView()->pingFenTextField()->text(), QStringLiteral("8.5"));

    // The input covers the page, its bar too, dimmed: the first tap where "<" lies closes it; the
    // way back follows at once, while the keyboard and the input's bar are still on their way down.
    Touch::tapAt(stage.window.get(), Touch::windowPoint(page->leftBarButton()));
    QVERIFY(page->pingFenView()->isHidden());
    goBack(stage, page, swipe);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 5000);
    QTRY_VERIFY(!stage.keyboard()->isShown());
    QVERIFY(circleAnswersTaps(stage, 2));
}

void TestLeavingWithTheKeyboard::goingBackFromTheTypedSignUpFormLeavesTheSignInWorking_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("swipe");
    addWaysBack([](const QString &name, qreal width, bool swipe) {
        QTest::newRow(qPrintable(name)) << width << swipe;
    });
}

// The sign-up form lifts itself for the keyboard on the narrow screen.
void TestLeavingWithTheKeyboard::goingBackFromTheTypedSignUpFormLeavesTheSignInWorking()
{
    QFETCH(qreal, width);
    QFETCH(bool, swipe);
    ScreenStage stage(QString(), width);
    LoginGate::presentLogin(stage.host);
    auto *signIn = qobject_cast<NavigationController *>(stage.nav->presentedViewController());
    QVERIFY(signIn);
    QPointer<LoginViewController> login = qobject_cast<LoginViewController *>(signIn->topViewController());
    QVERIFY(settledOn(signIn, login));
    QVERIFY(Touch::tap(login->loginView()->lbl_RegisterNow()));
    QTRY_VERIFY(qobject_cast<RegisterViewController *>(signIn->topViewController()));
    QPointer<RegisterViewController> form =
        qobject_cast<RegisterViewController *>(signIn->topViewController());
    QVERIFY(settledOn(signIn, form));
    QVERIFY(Touch::tap(form->regsterV()->txt_Password()));
    QTRY_VERIFY(stage.window->softKeyboard()->isShown());
    if (width <= 320)
        QTRY_VERIFY(form->regsterV()->y() < 0);
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("abc123")));
    QCOMPARE(form->regsterV()->txt_Password()->text(), QStringLiteral("abc123"));

    goBack(stage, form, swipe);
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 5000);
    QTRY_VERIFY(!stage.window->softKeyboard()->isShown());
    // The sign-in screen answers: 注册 opens the form again.
    QVERIFY(settledOn(signIn, login));
    QVERIFY(Touch::tap(login->loginView()->lbl_RegisterNow()));
    QTRY_VERIFY(qobject_cast<RegisterViewController *>(signIn->topViewController()));
    QVERIFY(settledOn(signIn, signIn->topViewController()));
}

namespace {
// A kind of screen with text fields, and the field of it a user taps.
struct FieldScreenKind
{
    QString name;
    // Presented in a stack of its own, as its root: "<" dismisses it, and no swipe goes back.
    bool presented = false;
    // Makes the screen with its view loaded.
    std::function<std::pair<PublicController *, QWidget *>()> make;
};

template <class Screen>
std::pair<PublicController *, QWidget *> withField(Screen *screen,
                                                   const std::function<QWidget *(Screen *)> &field)
{
    screen->loadViewIfNeeded();
    return {screen, field(screen)};
}

// Every kind of screen with a text field that the other tests of this file leave no way to.
const QList<FieldScreenKind> &fieldScreens()
{
    static const QList<FieldScreenKind> table{
        {QStringLiteral("theme composer"), false,
         [] {
             return withField<PostOnController>(PostOnController::initWithImage(QString(), 0),
                                                [](auto *s) { return s->textView()->textView(); });
         }},
        // The circles tab keeps one composer for every post and pushes it again each time.
        {QStringLiteral("question composer"), false,
         [] {
             const ComposerScreens &makers = ComposerScreens::shared();
             ViewController *composer = makers.postComposer();
             makers.preparePost(composer, 1, true, false);
             return withField<PostedViewController>(qobject_cast<PostedViewController *>(composer),
                                                    [](auto *s) { return s->textView()->textView(); });
         }},
        {QStringLiteral("sign-in"), true,
         [] {
             return withField<LoginViewController>(new LoginViewController,
                                                   [](auto *s) { return s->loginView()->txt_PhoneNum(); });
         }},
        {QStringLiteral("password finding"), true,
         [] {
             return withField<FindPasswordViewController>(
                 new FindPasswordViewController, [](auto *s) { return s->fpView()->txt_PhoneNum(); });
         }},
        {QStringLiteral("phone binding"), false,
         [] {
             return withField<MobilePhoneBindingControll>(new MobilePhoneBindingControll,
                                                          [](auto *s) { return s->mobilePhoneNumberText(); });
         }},
        {QStringLiteral("phone change"), false,
         [] {
             return withField<MobilePhoneChangeBindViewController>(new MobilePhoneChangeBindViewController,
                                                                   [](auto *s) { return s->passwordText(); });
         }},
        {QStringLiteral("password change"), false,
         [] {
             return withField<PasswordSettingsController>(new PasswordSettingsController,
                                                          [](auto *s) { return s->oldPasswordText(); });
         }},
        {QStringLiteral("circle creation"), false,
         [] {
             return withField<ArtCircleCreateVC>(
                 qobject_cast<ArtCircleCreateVC *>(CirclePages::shared().creation(nullptr)),
                 [](auto *s) { return s->nameField(); });
         }},
        {QStringLiteral("admin resignation"), false,
         [] {
             auto *screen = new ResignAdminVC;
             auto circle = std::make_shared<ArtCircleSearchCellModel>();
             circle->circleID = QStringLiteral("15");
             circle->circleName = QStringLiteral("素描圈");
             screen->setAcscm(circle);
             return withField<ResignAdminVC>(screen, [](auto *s) { return s->phoneField(); });
         }},
        // Its field is the bar's title.
        {QStringLiteral("circle search"), false,
         [] {
             return withField<ArtCircleSearchVC>(new ArtCircleSearchVC,
                                                 [](auto *s) { return s->tvSearch(); });
         }},
        {QStringLiteral("global search"), true,
         [] {
             return withField<KSearchViewController>(new KSearchViewController,
                                                     [](auto *s) { return s->inputField(); });
         }},
        {QStringLiteral("teaching video search"), true,
         [] {
             return withField<InstructionalSearchController>(new InstructionalSearchController,
                                                             [](auto *s) { return s->inputField(); });
         }},
        // Its fields come with its edit mode.
        {QStringLiteral("personal information"), false,
         [] {
             return withField<PersonalInfoVC>(new PersonalInfoVC,
                                              [](auto *s) { return s->field(PersonalInfoVC::NameField); });
         }},
        {QStringLiteral("feedback"), false,
         [] {
             return withField<FeedbackViewController>(new FeedbackViewController,
                                                      [](auto *s) { return s->textView(); });
         }},
    };
    return table;
}

const FieldScreenKind *fieldScreen(const QString &name)
{
    for (const FieldScreenKind &kind : fieldScreens())
        if (kind.name == name)
            return &kind;
    return nullptr;
}
} // namespace

void TestLeavingWithTheKeyboard::leavingAScreenTakesItsKeyboardWithIt_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("swipe");
    for (const FieldScreenKind &kind : fieldScreens()) {
        addWaysBack([&kind](const QString &way, qreal width, bool swipe) {
            if (!swipe || !kind.presented)
                QTest::newRow(qPrintable(kind.name + QStringLiteral(", ") + way))
                    << kind.name << width << swipe;
        });
    }
}

// Whatever screen the keyboard came up on, it goes as the screen starts to go ("<", which is a
// dismissal for a presented screen, or a back swipe) and stays down over what shows next.
void TestLeavingWithTheKeyboard::leavingAScreenTakesItsKeyboardWithIt()
{
    QFETCH(QString, screen);
    QFETCH(qreal, width);
    QFETCH(bool, swipe);
    ScreenStage stage(QStringLiteral("10086"), width);
    // The composers want the signed-in user's profile with a subject.
    WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("10086")},
         {QStringLiteral("NickName"), QStringLiteral("画画的小林")},
         {QStringLiteral("SubjectID"), 5}});
    MyMessageObject::MySelfInfoUserID(QStringLiteral("10086"));
    const FieldScreenKind *kind = fieldScreen(screen);
    QVERIFY(kind);
    const std::pair<PublicController *, QWidget *> made = kind->make();
    QPointer<PublicController> page = made.first;
    QPointer<QWidget> field = made.second;
    QVERIFY(page && field);
    // A screen kept alive for the next time is its opener's to delete.
    const auto release = qScopeGuard([&page] {
        if (page && page->keptAlive() && !page->parent())
            delete page.data();
    });
    NavigationController *stack = stage.nav;
    const QPointer<ViewController> below = stage.nav->topViewController();
    if (kind->presented) {
        stack = new NavigationController(page);
        stage.nav->presentViewController(stack, true);
    } else {
        stage.nav->pushViewController(page, true);
    }
    QVERIFY(settledOn(stack, page));
    if (auto *info = qobject_cast<PersonalInfoVC *>(page.data())) {
        QVERIFY(Touch::tap(info->rightBarButton()));
        QTRY_VERIFY(field->isVisible());
    }
    SoftKeyboard *keyboard = stage.window->softKeyboard();
    QVERIFY(Touch::tap(field));
    QTRY_COMPARE(keyboard->input(), field.data());
    QVERIFY(Touch::typeOnKeys(stage.window.get(), QStringLiteral("12")));

    goBack(stage, page, swipe);
    // Leaving the edit mode unsaved asks first, by "<" at once, by a swipe once the screen has
    // sprung back; "取消" leaves without saving.
    AlertView *alert = nullptr;
    if (qobject_cast<PersonalInfoVC *>(page.data()))
        QTRY_VERIFY_WITH_TIMEOUT((alert = stage.alert(PersonalInfoVC::Style::leavePrompt)), 10000);
    if (alert) {
        QWidget *cancel = alert->buttonAtIndex(0);
        QTRY_VERIFY(Touch::widgetAt(stage.window.get(), Touch::windowPoint(cancel)) == cancel &&
                    !TouchLock::isHeld());
        QVERIFY(Touch::tap(cancel));
    }
    QVERIFY(!keyboard->isShown()); // as the screen starts to go, not once it has gone
    QTRY_VERIFY_WITH_TIMEOUT(!page || page->appearance() == ViewController::Appearance::Disappeared, 5000);
    QTRY_VERIFY(!stage.nav->presentedViewController());
    QVERIFY(!stage.nav->viewControllers().contains(page.data()));
    // Back where the screen was opened from: the way back opened nothing under the finger.
    QVERIFY(below);
    QCOMPARE(stage.nav->topViewController(), below.data());
    QVERIFY(settledOn(stage.nav, below));
    QVERIFY(Waits::holdsFor(150, [&] {
        return !keyboard->isShown() && !SoftKeyboard::isTextInput(QApplication::focusWidget());
    }));
}

QTEST_MAIN(TestLeavingWithTheKeyboard)
#include "tst_leavingwiththekeyboard.moc"
