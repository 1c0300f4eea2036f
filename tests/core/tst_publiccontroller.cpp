/*
 * Exercises PublicController, the base screen that builds its navigation bar through several
 * SetNavState builders and owns a no-content tip, an activity indicator and a dot label.
 * RecordingScreen overrides the bar-button callback to collect each sender's tag, and the
 * asksBeforeLeaving hook so a test can choose whether the back button asks first. The tests check
 * which widgets each builder creates, reuses or replaces on a second call, how button sizes and
 * fonts follow the button text, and that taps reach NavButtonClick once each with the left, title
 * and right tags 110, 111 and 112. The last group drives the navigation controller's back swipe.
 */
#include "ShellTestKit.h"
#include "Shots.h"
#include "TestHome.h"

#include "core/base/PublicController.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "kit/util/StringFrame.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include "Transitions.h"

#include <QLabel>

using namespace ShellTestKit;

namespace {
// A screen that records which bar buttons reported to it.
class RecordingScreen : public PublicController
{
public:
    // Tags in the order the callbacks arrive, so a repeated report shows up as a repeated entry.
    QList<int> tags;
    // Does not call the base version, so a tap here only records the tag.
    void NavButtonClick(Button *sender) override { tags.append(sender->tag()); }
    bool asks = false; // its back button would ask before leaving
    bool asksBeforeLeaving() const override { return asks; }
};

QColor red()
{
    // The red passed as bar-button title and background colour throughout the tests.
    return QColor(230, 0, 68);
}
} // namespace

class TestPublicController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void pageStartsGreyUnderOpaqueWhiteBarWithHiddenTip();
    void glyphOrTextByLength_data();
    void glyphOrTextByLength();
    void rightButtonSizes();
    void tenArgumentBuilderTwiceKeepsOneTitleViewAndButtons();
    void titleStrBuilderReplacesTitleView();
    void titleViewBuilderReplacesButtons();
    void everyBuilderTagsItsButtons_data();
    void everyBuilderTagsItsButtons();
    void dotFlagShowsRemovesAndReusesTheLabel();
    void activityOnlyWithATitleText();
    void whiteRightTitleHighlightsGrey();
    void noBackSwipeOnARoot();
    void backSwipeTakesTheBackButtonsWayWhenItAsks_data();
    void backSwipeTakesTheBackButtonsWayWhenItAsks();
    void grabBars();

private:
    TestHome m_home;
};

void TestPublicController::pageStartsGreyUnderOpaqueWhiteBarWithHiddenTip()
{
    auto *screen = new RecordingScreen;
    auto *nav = new NavigationController(screen);
    auto window = showInWindow(nav);
    // A freshly shown screen paints its view in the page grey and has its navigation controller
    // show a visible, opaque, white bar.
    QCOMPARE(View::backgroundColor(screen->view()), Palette::pageGrey);
    QVERIFY(!nav->isNavigationBarHidden());
    QVERIFY(!nav->navigationBar()->isTranslucent());
    QCOMPARE(nav->navigationBar()->barTintColor(), QColor(Qt::white));
    NoContentTipsView *tip = screen->nocontTipsView();
    QVERIFY(tip);
    QVERIFY(tip->isHidden());
    const QRect v(QPoint(0, 0), ScreenMetrics::size().toSize());
    // The tip takes the full width, starts a quarter of the way down and is 30 percent of the
    // height tall: for a 375 x 667 view that is y 166.75 and height 200.1, which toRect makes (0,
    // 167, 375, 200).
    QCOMPARE(tip->geometry(), QRectF(0, v.height() * 0.25, v.width(), v.height() * 0.3).toRect());
    // The tip starts hidden and appears only when told to.
    screen->hiddenNoContentTipsView(false);
    QVERIFY(!tip->isHidden());
}

void TestPublicController::glyphOrTextByLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("glyph");
    // The rows put the boundary between one and two characters: an empty string and single
    // characters count as glyphs and take the icon font, a two-character text does not.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("back arrow") << QStringLiteral("<") << true;
    QTest::newRow("private-use glyph") << QString(QChar(0xF8FF)) << true;
    QTest::newRow("submit") << QStringLiteral("提交") << false;
}

void TestPublicController::glyphOrTextByLength()
{
    QFETCH(QString, text);
    QFETCH(bool, glyph);
    QCOMPARE(PublicController::isGlyph(text), glyph);
    RecordingScreen screen;
    // The same string goes to both sides, so both buttons must make the same font choice for it.
    screen.SetNavStateTitle(QStringLiteral("标题"), Qt::black, Qt::white, text, red(), QColor(), text, red(),
                            QColor(), false);
    const QString icon = ImageNamed::iconFontFamily();
    QCOMPARE(screen.leftBarButton()->titleFont().family() == icon, glyph);
    QCOMPARE(screen.rightBarButton()->titleFont().family() == icon, glyph);
    if (glyph) {
        // Glyph buttons use a different icon-font size on each side, 22 left and 25 right, and the
        // left one is a fixed 26 x 26 square.
        QCOMPARE(screen.leftBarButton()->size(), QSize(26, 26));
        QCOMPARE(screen.leftBarButton()->titleFont().pixelSize(), 22);
        QCOMPARE(screen.rightBarButton()->titleFont().pixelSize(), 25);
    }
}

void TestPublicController::rightButtonSizes()
{
    RecordingScreen screen;
    // A glyph is exactly as large as it measures in the font it is drawn in, the icon font at 25,
    // so none of it is cut off.
    screen.SetNavStateTitle(QStringLiteral("标题"), Qt::black, Qt::white, QStringLiteral("<"), red(),
                            QColor(), QStringLiteral("p"), red(), QColor(), false);
    // The expected size is measured on its own with StringFrame in a 44 x 44 box in the icon font
    // at 25, then rounded to whole points by toSize.
    const QSizeF glyph = StringFrame::boundingRectWithSizeOne(QStringLiteral("p"), {44, 44}, Fonts::icon(25));
    QCOMPARE(screen.rightBarButton()->size(), glyph.toSize());
    // The font's advance width is a second, independent measure the button must reach.
    QVERIFY(screen.rightBarButton()->width() >= QFontMetricsF(Fonts::icon(25)).horizontalAdvance(u'p'));
    // Glyph buttons keep square corners.
    QCOMPARE(screen.rightBarButton()->box().cornerRadius, 0.0);
    // A short text is never narrower than 50 or lower than 30, with round corners.
    screen.SetNavStateTitle(QStringLiteral("标题"), Qt::black, Qt::white, QStringLiteral("<"), red(),
                            QColor(), QStringLiteral("发"), red(), QColor(), false);
    // This call follows a one-character text, so the size checked next must come from this call
    // and not be left from the one before.
    screen.SetNavStateTitle(QStringLiteral("标题"), Qt::black, Qt::white, QStringLiteral("<"), red(),
                            QColor(), QStringLiteral("提交"), red(), QColor(), false);
    // The short text lands exactly on the minimum size, so its measured width at this font is
    // below 50.
    QCOMPARE(screen.rightBarButton()->size(), QSize(50, 30));
    QCOMPARE(screen.rightBarButton()->box().cornerRadius, 5.0);
    // The right item is the button alone; the left one is pulled 5 points towards the edge.
    const QList<BarButtonItem> right = screen.navigationItem()->rightBarButtonItems();
    QCOMPARE(right.size(), 1);
    QCOMPARE(right.first().customView(), screen.rightBarButton());
    const QList<BarButtonItem> left = screen.navigationItem()->leftBarButtonItems();
    QCOMPARE(left.size(), 2);
    QVERIFY(left.first().isFixedSpace());
    QCOMPARE(left.first().width(), -5.0);
}

void TestPublicController::tenArgumentBuilderTwiceKeepsOneTitleViewAndButtons()
{
    auto *screen = new RecordingScreen;
    auto *nav = new NavigationController(screen);
    auto window = showInWindow(nav);
    // The first build uses a short title and a two-character right text; the second a much longer
    // title and one-character texts, so anything that followed the text would change.
    screen->SetNavStateTitle(QStringLiteral("短"), Qt::black, Qt::white, QStringLiteral("<"), red(), QColor(),
                             QStringLiteral("提交"), red(), QColor(), false);
    QWidget *titleView = screen->navigationItem()->titleView();
    Button *left = screen->leftBarButton();
    Button *right = screen->rightBarButton();
    Button *title = screen->navTitleViewButton();
    // Kept so the longer second title can be shown not to widen the title view.
    const int firstWidth = titleView->width();

    screen->SetNavStateTitle(QStringLiteral("一个长得多的标题"), Qt::black, Qt::white, QStringLiteral("N"),
                             red(), QColor(), QStringLiteral("M"), red(), QColor(), false);
    // The second build reuses the title view, the title button and both bar buttons, changing only
    // their texts.
    QCOMPARE(screen->navigationItem()->titleView(), titleView);
    QCOMPARE(titleView->width(), firstWidth);
    QCOMPARE(screen->navTitleViewButton(), title);
    QCOMPARE(title->title(), QStringLiteral("一个长得多的标题"));
    QCOMPARE(screen->leftBarButton(), left);
    QCOMPARE(screen->rightBarButton(), right);
    QCOMPARE(left->title(), QStringLiteral("N"));

    // Reused buttons report once per tap, not once per build. The longer title runs past the kept
    // title view, which shows (and takes taps on) its first part only.
    tap(left);
    // The tap point is the centre of the title view moved into the button's coordinates, so it
    // hits the part the view still shows: with a 200-wide view and the button at x 20, it lands at
    // x 80 within the button.
    tap(title, QPoint(titleView->width() / 2, title->height() / 2) - title->pos());
    tap(right);
    // Exactly one entry per tap, in tap order; a handler connected again on each build would add
    // repeats here.
    QCOMPARE(screen->tags, QList<int>({110, 111, 112}));
}

void TestPublicController::titleStrBuilderReplacesTitleView()
{
    RecordingScreen screen;
    screen.SetNavStateTitleStr(QStringLiteral("一"), Qt::black, QStringLiteral("<"), red(), red(), QString(),
                               Qt::transparent, Qt::transparent, false);
    // QPointer keeps the comparison with the old widgets valid even if they have been deleted
    // since.
    QPointer<QWidget> first = screen.navigationItem()->titleView();
    QPointer<Button> firstTitle = screen.navTitleViewButton();
    Button *left = screen.leftBarButton();
    screen.SetNavStateTitleStr(QStringLiteral("二"), Qt::black, QStringLiteral("<"), red(), red(), QString(),
                               Qt::transparent, Qt::transparent, false);
    // Unlike the ten-argument builder, this builder makes a new title view and title button on
    // each call, while the left button is kept.
    QVERIFY(screen.navigationItem()->titleView() != first.data());
    QVERIFY(screen.navTitleViewButton() != firstTitle.data());
    QCOMPARE(screen.navTitleViewButton()->title(), QStringLiteral("二"));
    QCOMPARE(screen.leftBarButton(), left);
    // The kept left button still highlights in red, the colour passed for it in both colour
    // arguments.
    QCOMPARE(left->titleColor(Button::Highlighted), red());
}

void TestPublicController::titleViewBuilderReplacesButtons()
{
    auto *screen = new RecordingScreen;
    auto *nav = new NavigationController(screen);
    auto window = showInWindow(nav);
    auto *segments = new QWidget;
    segments->resize(200, 32);
    // The caller's widget becomes both the title back view and the navigation item's title view,
    // and no title button is made.
    screen->SetNavStateTitleView(segments, QStringLiteral("N"), QStringLiteral("M"), false);
    QPointer<Button> left = screen->leftBarButton();
    QCOMPARE(screen->titleBackView(), segments);
    QCOMPARE(screen->navigationItem()->titleView(), segments);
    QVERIFY(!screen->navTitleViewButton());
    // The right button gets a fixed 30 x 44 here, and the left title defaults to the bar grey.
    QCOMPARE(screen->rightBarButton()->size(), QSize(30, 44));
    QCOMPARE(left->titleColor(), Palette::barGrey);

    // The colour overload builds a new left button instead of reusing it, with red for normal and
    // bar grey for highlighted.
    screen->SetNavStateTitleView(segments, QStringLiteral("N"), Qt::red, QString(), Qt::blue, false);
    QVERIFY(screen->leftBarButton() != left.data());
    QCOMPARE(screen->leftBarButton()->titleColor(), QColor(Qt::red));
    QCOMPARE(screen->leftBarButton()->titleColor(Button::Highlighted), Palette::barGrey);
    // The old button goes through a deferred delete, so pending deletions are run before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!left); // the old button is gone
    tap(screen->leftBarButton());
    // The new button reports once, with the left tag.
    QCOMPARE(screen->tags, QList<int>({110}));
}

void TestPublicController::everyBuilderTagsItsButtons_data()
{
    // Each row picks one case of the switch below, one per builder overload.
    QTest::addColumn<int>("builder");
    QTest::newRow("ten arguments") << 0;
    QTest::newRow("title view") << 1;
    QTest::newRow("title view with colours") << 2;
    QTest::newRow("title text with highlights") << 3;
    QTest::newRow("black title") << 4;
}

void TestPublicController::everyBuilderTagsItsButtons()
{
    QFETCH(int, builder);
    RecordingScreen screen;
    const QString title = QStringLiteral("标题");
    switch (builder) {
    case 0:
        screen.SetNavStateTitle(title, Qt::black, Qt::white, "<", red(), QColor(), "p", red(), QColor(),
                                false);
        break;
    case 1:
        screen.SetNavStateTitleView(new QWidget, "N", "M", false);
        break;
    case 2:
        screen.SetNavStateTitleView(new QWidget, "N", Qt::black, "M", Qt::black, false);
        break;
    case 3:
        screen.SetNavStateTitleStr(title, Qt::black, "<", red(), red(), "p", red(), red(), false);
        break;
    default:
        screen.SetNavStateTitle(title, "<", "p", false);
        break;
    }
    QCOMPARE(screen.leftBarButton()->tag(), 110);
    QCOMPARE(screen.rightBarButton()->tag(), 112);
    // The title tag is checked only where a title button exists.
    if (screen.navTitleViewButton())
        QCOMPARE(screen.navTitleViewButton()->tag(), 111);
    // Only the ten-argument builder and the two text builders (cases 0, 3 and the default) make a
    // title button; both title-view builders make none.
    QCOMPARE(screen.navTitleViewButton() != nullptr, builder == 0 || builder >= 3);
}

void TestPublicController::dotFlagShowsRemovesAndReusesTheLabel()
{
    RecordingScreen screen;
    // The last flag asks for the dot on the left button.
    screen.SetNavStateTitle(QStringLiteral("标题"), "N", "", true);
    Button *left = screen.leftBarButton();
    QPointer<Label> dot = screen.dotLabel();
    QVERIFY(dot);
    QCOMPARE(View::viewWithTag(left, 100), dot.data());
    // An 8 x 8 square at the left button's top-right corner: on a 44-wide button it sits at x 36.
    QCOMPARE(dot->geometry(), QRect(left->width() - 8, 0, 8, 8));
    QCOMPARE(dot->box().background, Palette::skyBlue);

    screen.SetNavStateTitle(QStringLiteral("标题"), "N", "", false);
    // Clearing the flag takes the dot out of the left button's tag-100 lookup.
    QVERIFY(!View::viewWithTag(left, 100));
    QVERIFY(dot); // kept for later

    screen.SetNavStateTitle(QStringLiteral("标题"), "N", "", true);
    QCOMPARE(View::viewWithTag(left, 100), dot.data());
    // Setting the flag again puts back the same label rather than making a new one.
    QCOMPARE(screen.dotLabel(), dot.data());

    // A replaced left button hands the dot on to the new one.
    screen.SetNavStateTitleView(new QWidget, "N", "", true);
    QCOMPARE(View::viewWithTag(screen.leftBarButton(), 100), dot.data());
}

void TestPublicController::activityOnlyWithATitleText()
{
    RecordingScreen own;
    own.SetNavStateTitleView(new QWidget, "N", "", false);
    own.hiddenActivity(false); // nothing to start
    // A screen built from a caller's title view has no activity indicator, and asking to show it
    // creates none.
    QVERIFY(!own.activity());

    RecordingScreen text;
    text.SetNavStateTitle(QStringLiteral("加载"), Qt::black, Qt::white, "<", red(), QColor(), "", red(),
                          QColor(), false);
    // A text title does create one, idle at first and a child of the title view.
    ActivityIndicatorView *activity = text.activity();
    QVERIFY(activity);
    QVERIFY(!activity->isAnimating());
    QCOMPARE(activity->parentWidget(), text.navigationItem()->titleView());
    // Left of the title, inside the title view.
    QVERIFY(activity->geometry().right() < text.navTitleViewButton()->x());
    // Together with the check above, the indicator lies fully inside the title view, before the
    // title button.
    QVERIFY(activity->x() >= 0);
    QCOMPARE(activity->color(), Palette::barGrey);
    // Showing and hiding change visibility and animation together, so each step checks both.
    text.hiddenActivity(false);
    QVERIFY(activity->isAnimating());
    QVERIFY(!activity->isHidden());
    text.hiddenActivity(true);
    QVERIFY(!activity->isAnimating());
    QVERIFY(activity->isHidden());
}

void TestPublicController::whiteRightTitleHighlightsGrey()
{
    RecordingScreen screen;
    // With a white right title and a background colour given, the highlighted title uses the bar
    // grey and the button is filled with that colour.
    screen.SetNavStateTitle("t", Qt::black, Qt::white, "<", red(), QColor(), "完成", Qt::white, red(), false);
    QCOMPARE(screen.rightBarButton()->titleColor(Button::Highlighted), Palette::barGrey);
    QCOMPARE(screen.rightBarButton()->backgroundColor(), red());
    // With a red title and an invalid background colour, the highlight is white.
    screen.SetNavStateTitle("t", Qt::black, Qt::white, "<", red(), QColor(), "完成", red(), QColor(), false);
    QCOMPARE(screen.rightBarButton()->titleColor(Button::Highlighted), QColor(Qt::white));
}

void TestPublicController::noBackSwipeOnARoot()
{
    auto *root = new RecordingScreen;
    auto *nav = new NavigationController(root);
    auto window = showInWindow(nav);
    // A root screen refuses the back swipe, so a drag from the left edge across most of the screen
    // changes nothing.
    QVERIFY(!root->shouldBeginBackSwipe());
    drag(root->view(), QPoint(5, 300), QPoint(300, 300));
    QCOMPARE(nav->viewControllers().size(), 1);
    QVERIFY(!nav->isBackSwipeActive());

    auto *pushed = new RecordingScreen;
    nav->pushViewController(pushed, false);
    // Pushed above the root, a screen accepts the swipe, and a drag from x 5 to 330 pops back to
    // the root.
    QVERIFY(pushed->shouldBeginBackSwipe());
    QVERIFY(nav->isBackSwipeEnabled());
    drag(pushed->view(), QPoint(5, 300), QPoint(330, 300));
    QCOMPARE(nav->viewControllers(), QList<ViewController *>{root});
}

void TestPublicController::backSwipeTakesTheBackButtonsWayWhenItAsks_data()
{
    QTest::addColumn<bool>("asks");
    QTest::newRow("asks before leaving") << true;
    QTest::newRow("asks nothing") << false;
}

// A screen whose back button asks before leaving is not swiped away: it comes back and its back
// button's way runs (the question is the screen's own); any other screen goes.
void TestPublicController::backSwipeTakesTheBackButtonsWayWhenItAsks()
{
    QFETCH(bool, asks);
    // Unlike the rest of the run, animations are on here, so the swipe runs as a transition that
    // QTRY_VERIFY waits out.
    const Transitions::AnimationsFor switched(true);
    auto *root = new RecordingScreen;
    auto *nav = new NavigationController(root);
    auto window = showInWindow(nav);
    auto *pushed = new RecordingScreen;
    pushed->asks = asks;
    nav->pushViewController(pushed, false);
    // The builder gives the pushed screen a left back button for the swipe to hand over to.
    pushed->SetNavStateTitle(QStringLiteral("编辑资料"), "<", "", false);
    drag(pushed->view(), QPoint(5, 300), QPoint(300, 300));
    QTRY_VERIFY(!nav->isInTransition());
    if (!asks) {
        QCOMPARE(nav->viewControllers(), QList<ViewController *>{root});
        return;
    }
    // The pushed screen stays, its left-tag callback has run once, and its view is back on the
    // full content rectangle rather than left part-way across.
    QCOMPARE(nav->viewControllers(), (QList<ViewController *>{root, pushed}));
    QCOMPARE(pushed->tags, QList<int>{PublicController::kLeftTag});
    QCOMPARE(pushed->view()->geometry(), nav->contentRect());
}

void TestPublicController::grabBars()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // Each entry pairs a file name with a builder call made on a fresh screen.
    struct Shot
    {
        QString name;
        std::function<void(RecordingScreen *)> build;
    };
    const QList<Shot> shots = {
        {"bar_ten_arguments",
         [](RecordingScreen *s) {
             s->SetNavStateTitle(QStringLiteral("发表主题"), QColor(105, 103, 103), Qt::white, "<",
                                 QColor(230, 3, 68), QColor(), QStringLiteral("提交"), Qt::white,
                                 QColor(230, 0, 68), true);
             // Shows the spinning indicator so it appears in the picture.
             s->hiddenActivity(false);
         }},
        {"bar_title_view",
         [](RecordingScreen *s) {
             auto *v = new QLabel(QStringLiteral("自定义标题视图"));
             v->setAlignment(Qt::AlignCenter);
             v->resize(160, 32);
             s->SetNavStateTitleView(v, "N", "M", true);
         }},
        {"bar_title_view_colours",
         [](RecordingScreen *s) {
             auto *v = new QLabel(QStringLiteral("彩色按钮"));
             v->setAlignment(Qt::AlignCenter);
             v->resize(120, 32);
             s->SetNavStateTitleView(v, "<", QColor(230, 3, 68), QString(QChar(0x00D4)), QColor(230, 3, 68),
                                     false);
         }},
        {"bar_title_str",
         [](RecordingScreen *s) {
             s->SetNavStateTitleStr(QStringLiteral("更多工具"), Qt::black, "<", QColor(230, 3, 68),
                                    QColor(230, 3, 68), QStringLiteral("创建"), QColor(230, 3, 68), Qt::white,
                                    false);
         }},
        {"bar_black_title",
         [](RecordingScreen *s) { s->SetNavStateTitle(QStringLiteral("用户权限"), "<", "p", false); }},
    };
    // A fresh screen, navigation controller and window per entry keep one builder's widgets out of
    // the next picture.
    for (const Shot &shot : shots) {
        auto *screen = new RecordingScreen;
        auto *nav = new NavigationController(screen);
        auto window = showInWindow(nav);
        shot.build(screen);
        // Only the navigation bar is grabbed, not the whole window.
        ShellTestKit::shot(nav->navigationBar(), shot.name);
    }
}

QTEST_MAIN(TestPublicController)
#include "tst_publiccontroller.moc"
