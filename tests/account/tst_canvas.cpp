/*
 * Drives the speciality chooser Canvas on a test host page and checks its buttons, its drawn
 * sectors, the timed highlight that walks the identity ring and then the subject ring, and where a
 * finished choice leads. Each test builds a fresh Stage, shows the chooser with showCanvas, taps
 * buttons looked up by speciality index through kind and tap, and reads the drawing back through
 * pixelAt. Time moves only through Delay::fastForward, so highlight steps land exactly on its
 * 0.7-second advances. init resets the shared world and builds a new TestHome; cleanup drops it
 * and clears any forced reachability so nothing carries into the next test.
 */
#include "AccountTestKit.h"
#include "Shots.h"

#include "account/Canvas.h"
#include "account/SpecialityButton.h"
#include "core/shell/QDTabBarController.h"
#include "net/session/CacheController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

using namespace AccountTestKit;

namespace {
// The chooser over the whole host page, shown and drawn once.
Canvas *showCanvas(Stage &stage)
{
    // The chooser is parented to the host's view and sized to its whole rect, so the centre
    // pixelAt measures from is the page centre.
    auto *canvas = new Canvas(stage.host->view());
    canvas->setGeometry(stage.host->view()->rect());
    canvas->show();
    // repaint draws at once rather than on a later event, so a grab straight after already holds
    // the sectors.
    canvas->repaint();
    return canvas;
}

// Index 0 to 2 are the identity buttons (student, teacher, institution) and 3 onwards the subjects
// in title order; value yields null for an index past the end instead of failing.
SpecialityButton *kind(Canvas *canvas, int speciality)
{
    return canvas->buttons().value(speciality);
}

void tap(SpecialityButton *button)
{
    click(button);
}

// The colour drawn at a distance from the centre and an angle (clockwise from the right).
QColor pixelAt(Canvas *canvas, qreal distance, qreal angle)
{
    // grab renders the current state each call, so a highlight moved by fastForward shows in the
    // next sample.
    const QImage image = canvas->grab().toImage();
    const QPointF centre = QRectF(canvas->rect()).center();
    // Widget y grows downwards, so a positive angle turns clockwise from the right: angle pi/2 at
    // distance 10 lands 10 pixels below the centre.
    const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
    return image.pixelColor(at.toPoint());
}
} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Animations are switched off once for every test in this class, so geometry and pixels are
    // read without waiting on transitions.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // resetWorld runs before TestHome is built, so the new home starts from the cleared state.
        resetWorld();
        m_home = std::make_unique<TestHome>();
    }
    void cleanup()
    {
        m_home.reset();
        // Clears a forced reachability so an offline case cannot leak into the next test.
        Reachability::shared().setOverride(std::nullopt);
    }

    void buttonsAndWindowParts();
    void sectorsAreFilledByTheirMarks();
    void identityHighlightRunsUntilTheFirstIdentityTap();
    void subjectHighlightStartsOnSectorOne();
    void subjectBeforeAnyIdentityAsksForTheIdentity();
    void institutionCannotChooseASubject();
    void studentOrTeacherSubjectIsStoredAndOpensTheShell_data();
    void studentOrTeacherSubjectIsStoredAndOpensTheShell();
    void skipOpensTheShellWithoutStoring();
    void grabChooser();

private:
    // Fresh for each test: created in init and dropped in cleanup.
    std::unique_ptr<TestHome> m_home;
};

void TestCanvas::buttonsAndWindowParts()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    QStringList titles;
    // buttons() is walked in its own order, which the comparison below pins as the three
    // identities and then the eight subjects.
    for (SpecialityButton *button : canvas->buttons())
        titles << button->label()->text();
    QCOMPARE(titles.join(QLatin1Char(',')),
             QStringLiteral("学生,老师,机构,音乐,美术,空乘,书法,表演,舞蹈,编导,播音"));
    QVERIFY(kind(canvas, 0)->picture());
    QCOMPARE(kind(canvas, 0)->picture()->imageName(), QStringLiteral("学生.png"));
    // The button at index 5 has no picture, so picture() is null for it, while the student
    // button's picture is named after its title.
    QVERIFY(!kind(canvas, 5)->picture());
    // The tip and the skip button lie on the window, not on the chooser.
    QCOMPARE(canvas->tipLabel()->parentWidget(), stage.window.get());
    QCOMPARE(canvas->tipLabel()->text(), QStringLiteral("请按照实际情况选择身份及专业"));
    QCOMPARE(canvas->skipButton()->parentWidget(), stage.window.get());
    // The skip button is 100 by 30, centred within one pixel, with its top 75 above the window's
    // bottom, so its lower edge sits 45 above it.
    QCOMPARE(canvas->skipButton()->size(), QSize(100, 30));
    QVERIFY(qAbs(canvas->skipButton()->geometry().center().x() - stage.window->width() / 2) <= 1);
    QCOMPARE(canvas->skipButton()->y(), stage.window->height() - 75);
}

void TestCanvas::sectorsAreFilledByTheirMarks()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // For a chooser 375 wide: outer radius 187.5 * 0.8 = 150, inner 187.5 * 0.4 = 75, so ring =
    // 112.5, the middle of the subject band.
    const qreal outer = canvas->width() / 2.0 * 0.8;
    const qreal inner = canvas->width() / 2.0 * 0.4;
    const qreal ring = (inner + outer) / 2;
    // Outer sectors 0, 4 and 6 are the darker grey; the others the lighter one. Sample near the
    // sector edges, away from the buttons in the middle of each sector.
    QCOMPARE(pixelAt(canvas, ring, M_PI / 4 * 0.15), QColor(200, 200, 200));
    // Each outer sector spans pi/4; 1.15 * pi/4 sits 15% into sector 1, clear of the button in its
    // middle.
    QCOMPARE(pixelAt(canvas, ring, M_PI / 4 * 1.15), QColor(212, 212, 212));
    // 4.15 * pi/4 falls in sector 4, one of the three darker sectors.
    QCOMPARE(pixelAt(canvas, ring, M_PI / 4 * 4.15), QColor(200, 200, 200));
    // The student's sector (bottom) starts highlighted, the others red.
    QCOMPARE(pixelAt(canvas, inner * 0.9, 0.7), QColor(239, 133, 140));
    // Angle 2.8 rad (about 160 degrees) at 0.9 of the inner radius lands in an identity sector
    // that is not highlighted at the start.
    QCOMPARE(pixelAt(canvas, inner * 0.9, 2.8), QColor(255, 0, 0));
}

void TestCanvas::identityHighlightRunsUntilTheFirstIdentityTap()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // The identity timer starts with the chooser; cgcolor2 holds one flag per identity sector,
    // with 1 on the highlighted one.
    QVERIFY(canvas->isIdentityTimerRunning());
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    // Each 0.7-second advance moves the single 1 one sector on: 0, then 1, then 2.
    Delay::fastForward(0.7);
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
    Delay::fastForward(0.7);
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    // Tapping an identity stops the identity timer, starts the subject timer and holds the
    // highlight on the tapped identity.
    tap(kind(canvas, 1)); // teacher: inner sector 2
    QVERIFY(!canvas->isIdentityTimerRunning());
    QVERIFY(canvas->isSubjectTimerRunning());
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    // A later identity tap still moves the highlight, to the student's sector 0.
    tap(kind(canvas, 0)); // student: inner sector 0
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    // With the identity timer stopped, a further 0.7 seconds leaves the highlight on 0.
    Delay::fastForward(0.7);
    QCOMPARE(canvas->cgcolor2(),
             (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
}

void TestCanvas::subjectHighlightStartsOnSectorOne()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // Institution is tapped to start the subject timer; cgcolor, one flag per outer sector, has no
    // 1 until the first tick.
    tap(kind(canvas, 2));
    QCOMPARE(canvas->cgcolor().indexOf(QStringLiteral("1")), -1);
    Delay::fastForward(0.7);
    // The first tick lights sector 1, not 0, and only one sector is lit at a time.
    QCOMPARE(canvas->cgcolor().indexOf(QStringLiteral("1")), 1);
    QCOMPARE(canvas->cgcolor().count(QStringLiteral("1")), 1);
    // Seven more ticks carry the highlight from 1 through 7 and wrap it to 0, so the walk runs
    // over eight outer sectors.
    for (int i = 0; i < 7; ++i)
        Delay::fastForward(0.7);
    QCOMPARE(canvas->cgcolor().indexOf(QStringLiteral("1")), 0);
}

void TestCanvas::subjectBeforeAnyIdentityAsksForTheIdentity()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // A subject tapped with no identity chosen gives one alert and stores no selection, so
    // MySelectDic stays empty.
    tap(kind(canvas, 4));
    QCOMPARE(stage.alerts(),
             QStringList{QStringLiteral("系统提示|请先选择身份再选择专业(红色扇形区域为身份)!")});
    QVERIFY(!CacheController::MySelectDic());
}

void TestCanvas::institutionCannotChooseASubject()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // A subject tap after the institution identity is refused by alert, and the root stays the
    // sign-in navigation.
    tap(kind(canvas, 2));
    tap(kind(canvas, 4));
    QCOMPARE(stage.alerts(), QStringList{QStringLiteral("塔墨维提示|请选择老师或学生身份")});
    QCOMPARE(stage.window->rootViewController(), stage.rootNav);
}

void TestCanvas::studentOrTeacherSubjectIsStoredAndOpensTheShell_data()
{
    QTest::addColumn<int>("identity");
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("professional");
    // Rows: identity index, subject index, then the stored texts; status is the identity index and
    // professional is the subject index less 3 (6 gives 3, 10 gives 7).
    QTest::newRow("student, 音乐") << 0 << 3 << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("teacher, 书法") << 1 << 6 << QStringLiteral("1") << QStringLiteral("3");
    QTest::newRow("student, 播音") << 0 << 10 << QStringLiteral("0") << QStringLiteral("7");
}

void TestCanvas::studentOrTeacherSubjectIsStoredAndOpensTheShell()
{
    QFETCH(int, identity);
    QFETCH(int, subject);
    QFETCH(QString, status);
    QFETCH(QString, professional);
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // Held as a QPointer so the final check sees null once the tip label is deleted, though the
    // label lives on the window, not on the chooser.
    QPointer<Label> tip = canvas->tipLabel();
    tap(kind(canvas, identity));
    tap(kind(canvas, subject));
    // value_or turns an empty selection into an empty map, so a missing store fails the comparison
    // instead of throwing.
    QCOMPARE(
        CacheController::MySelectDic().value_or(QVariantMap()),
        (QVariantMap{{QStringLiteral("status"), status}, {QStringLiteral("professional"), professional}}));
    // A completed choice replaces the window's root with the tab shell.
    QVERIFY(qobject_cast<QDTabBarController *>(stage.window->rootViewController()));
    // Polled rather than checked at once, so the tip's removal may land after the tap returns.
    QTRY_VERIFY(!tip);
}

void TestCanvas::skipOpensTheShellWithoutStoring()
{
    Stage stage;
    Canvas *canvas = showCanvas(stage);
    // Skip goes straight to the shell with no identity or subject chosen, so nothing is stored.
    click(canvas->skipButton());
    QVERIFY(qobject_cast<QDTabBarController *>(stage.window->rootViewController()));
    QVERIFY(!CacheController::MySelectDic());
}

void TestCanvas::grabChooser()
{
    // Screenshots run only when Shots::enabled allows it; otherwise the test is skipped.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // Each width gets its own Stage, so both layouts start from an untouched chooser.
    for (const qreal width : {375.0, 320.0}) {
        Stage stage(width);
        Canvas *canvas = showCanvas(stage);
        shot(stage.window.get(), QStringLiteral("canvas_%1").arg(int(width)));
        tap(kind(canvas, 1));
        // Two ticks after the teacher tap move the subject highlight to sector 1 and then 2 before
        // the second shot.
        Delay::fastForward(0.7);
        Delay::fastForward(0.7);
        shot(stage.window.get(), QStringLiteral("canvas_teacher_%1").arg(int(width)));
    }
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
