/*
 * Tests the task list screen as the home tab's entry opens it. It checks that the list loads once
 * with the user's ID, that each row draws its icon, colour, count and bar from the 1901 reply, and
 * that unusable replies show the no-content tip. It also checks that row buttons open the screen
 * for each mission type, or ask for sign-in when nobody is signed in. Each test builds a fresh
 * TaskStage, sets any 1901 reply before open() so the first load gets it, and waits for rows and
 * handled replies before checking.
 */
#include "TaskStage.h"

#include "core/shell/DrawerScreens.h"
#include "core/shell/ThemeListScreens.h"
#include "platform/ui/Animations.h"

#include "Shots.h"

using namespace TaskTest;

namespace {
// The class of what a maker makes now, so the test follows whichever screen is installed.
QString madeBy(const std::function<ViewController *()> &maker)
{
    // Builds one instance only to read its class name, and the unique_ptr destroys it at once; a
    // null maker, or a maker returning null, gives an empty name.
    std::unique_ptr<ViewController> made(maker ? maker() : nullptr);
    return made ? QString::fromLatin1(made->metaObject()->className()) : QString();
}
} // namespace

class TestKTaskViewController : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase runs once before every slot, so navigation in all tests finishes without
    // waiting for animations.
    void initTestCase() { Animations::setEnabled(false); }

    void loadsOnceWithTheUser();
    void rowShowsProgressIconAndCount_data();
    void rowShowsProgressIconAndCount();
    void unusableRepliesShowTheTip_data();
    void unusableRepliesShowTheTip();
    void buttonOpensTheTaskScreen_data();
    void buttonOpensTheTaskScreen();
    void signedOutTapPresentsSignIn_data();
    void signedOutTapPresentsSignIn();
    void shots_data();
    void shots();
};

void TestKTaskViewController::loadsOnceWithTheUser()
{
    TaskStage s(taskUser);
    QVERIFY(s.open());
    // The default sample reply holds five tasks; rows() also waits for every reply to be handled,
    // so the request count below is final.
    QVERIFY(s.rows(5));
    QCOMPARE(s.sent("1901").size(), 1);
    // The request carries only the UserID, with nothing else in its parameters.
    QCOMPARE(s.lastParam("1901"), (QVariantMap{{"UserID", taskUser}}));
    QVERIFY(!s.tasks->noContentTipsView()->isVisible());
    // The sample icons are code points the icon font draws.
    const QFontMetricsF metrics(s.row(0)->iconLabel()->font());
    // Each icon must be exactly one character that the row-0 label's font can draw; a failure
    // prints the code point in hex.
    for (int i = 0; i < 5; ++i) {
        const QString glyph = s.row(i)->iconLabel()->text();
        QCOMPARE(glyph.size(), 1);
        QVERIFY2(metrics.inFont(glyph.at(0)), qPrintable(QString::number(glyph.at(0).unicode(), 16)));
    }
    QCOMPARE(s.row(0)->titleLabel()->text(), QStringLiteral("邀请好友"));
    QCOMPARE(s.row(0)->taskButton()->title(), QStringLiteral("去邀请"));
    // Coming back from a task's screen does not reload the list.
    QVERIFY(s.tapButton(3));
    QTRY_VERIFY(s.nav->topViewController() != s.tasks);
    s.nav->popViewController(false);
    QTRY_COMPARE(s.nav->topViewController(), static_cast<ViewController *>(s.tasks));
    // holdsFor needs the condition to stay true for the whole 200 ms, so a late second 1901
    // request also fails.
    QVERIFY(Waits::holdsFor(200, [&] { return s.sent("1901").size() == 1; }));
}

void TestKTaskViewController::rowShowsProgressIconAndCount_data()
{
    QTest::addColumn<int>("myTime");
    QTest::addColumn<int>("maxTime");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("count"); // empty: no bar and no count
    QTest::addColumn<qreal>("fill");
    // Fill is the bar's 50-point width times myTime/maxTime: 2/5 of 50 gives 20.
    QTest::newRow("2 of 5") << 2 << 5 << "x\\ue601"
                            << "#FF8800" << QString(QChar(0xE601)) << QColor(255, 136, 0) << "2/5" << 20.0;
    // 7/5 of 50 gives 70, wider than the bar, and the count shows 7/5 as it is.
    QTest::newRow("not capped") << 7 << 5 << "x\\ue601"
                                << "#FF8800" << QString(QChar(0xE601)) << QColor(255, 136, 0) << "7/5"
                                << 70.0;
    // A maxTime of 0 hides the bar and the count, so fill is unused.
    QTest::newRow("no maximum") << 3 << 0 << "x\\ue601"
                                << "#FF8800" << QString(QChar(0xE601)) << QColor(255, 136, 0) << "" << 0.0;
    // The upper-case escape form decodes to U+222B, and a lower-case hex colour parses to
    // 82,195,241.
    QTest::newRow("upper-case escape")
        << 0 << 1 << "\\\\U222B"
        << "#52c3f1" << QString(QChar(0x222B)) << QColor(82, 195, 241) << "0/1" << 0.0;
    // The expected glyph is the input minus its first character, so none of these sequences is
    // decoded.
    QTest::newRow("only escapes decode") << 0 << 0 << "x\\n\"a\\u12"
                                         << "#000000"
                                         << "\\n\"a\\u12" << QColor(0, 0, 0) << "" << 0.0;
    // Here and in the next two rows the icon label ends up empty, and the invalid QColor() skips
    // the colour check.
    QTest::newRow("empty icon") << 0 << 0 << ""
                                << "#FF8800"
                                << "" << QColor() << "" << 0.0;
    QTest::newRow("empty colour") << 0 << 0 << "x\\ue601"
                                  << ""
                                  << "" << QColor() << "" << 0.0;
    QTest::newRow("colour not hex") << 0 << 0 << "x\\ue601"
                                    << "#GG0000"
                                    << "" << QColor() << "" << 0.0;
}

void TestKTaskViewController::rowShowsProgressIconAndCount()
{
    QFETCH(int, myTime);
    QFETCH(int, maxTime);
    QFETCH(QString, icon);
    QFETCH(QString, color);
    QFETCH(QString, glyph);
    QFETCH(QColor, colour);
    QFETCH(QString, count);
    QFETCH(qreal, fill);
    TaskStage s(taskUser);
    s.fixture.server().setReply("1901", missionList({task(10, myTime, maxTime, icon, color)}));
    s.open();
    QVERIFY(s.rows(1));
    KTaskCell *row = s.row(0);
    // Every case expects the same 70-point row height.
    QCOMPARE(row->height(), 70);
    QCOMPARE(row->iconLabel()->text(), glyph);
    if (colour.isValid())
        QCOMPARE(row->iconLabel()->textColor(), colour);
    // The count label, the bar and its fill share one visibility: all three are shown only when a
    // count is expected.
    QCOMPARE(row->countLabel()->isVisible(), !count.isEmpty());
    QCOMPARE(row->progressView()->isVisible(), !count.isEmpty());
    QCOMPARE(row->progressView()->fillView()->isVisible(), !count.isEmpty());
    if (!count.isEmpty()) {
        QCOMPARE(row->countLabel()->text(), count);
        QCOMPARE(row->progressView()->width(), 50);
        // The fractional fill is rounded to compare with the view's integer width.
        QCOMPARE(row->progressView()->fillView()->width(), qRound(fill));
        QCOMPARE(row->progressView()->fillView()->height(), 10);
        // Drawn from the bar's left edge, past its end when more is done than asked for.
        QCOMPARE(row->progressView()->fillView()->mapTo(row, QPoint()),
                 row->progressView()->mapTo(row, QPoint()));
    }
    // The button stays enabled even with no maximum, or with more done than asked for.
    QVERIFY(row->taskButton()->isEnabled());
}

void TestKTaskViewController::unusableRepliesShowTheTip_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("tip");
    // An empty or missing MissionList keeps the tip hidden, while a Value that is not JSON, or is
    // a JSON list, shows it; every case ends with zero rows.
    QTest::newRow("empty MissionList") << missionList({}) << false;
    QTest::newRow("no MissionList") << LocalServer::successReply(QVariantMap{{"Other", 1}}) << false;
    QTest::newRow("Value not JSON") << QByteArray(R"({"Code":"10000","Value":"[oops"})") << true;
    QTest::newRow("Value a list") << QByteArray(R"({"Code":"10000","Value":"[1,2]"})") << true;
}

void TestKTaskViewController::unusableRepliesShowTheTip()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, tip);
    TaskStage s(taskUser);
    s.fixture.server().setReply("1901", reply);
    s.open();
    // Waits first for the request and then for its reply to be handled, so the tip's visibility is
    // read after the list has settled.
    QTRY_COMPARE(s.sent("1901").size(), 1);
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(s.tasks->noContentTipsView()->isVisible(), tip);
    // The tip's text is checked even in the cases where the tip stays hidden.
    QCOMPARE(s.tasks->noContentTipsView()->tipsLabel()->text(), QStringLiteral("暂时没有任务"));
    QCOMPARE(s.table()->numberOfRows(0), 0);
}

void TestKTaskViewController::buttonOpensTheTaskScreen_data()
{
    QTest::addColumn<int>("missionType");
    QTest::addColumn<QString>("screen"); // empty: nothing opens
    // Expected class names come from what the installed makers build now; type 40 is a fixed class
    // name, and 60 opens nothing.
    QTest::newRow("10 invitation") << 10 << madeBy(DrawerScreens::shared().invitation);
    QTest::newRow("20 profile") << 20 << madeBy(HomeEntryScreens::shared().profileEditor);
    QTest::newRow("40 hot themes") << 40 << QStringLiteral("KHotThemeViewController");
    QTest::newRow("50 tests") << 50 << madeBy(HomeEntryScreens::shared().exams);
    QTest::newRow("60 unknown") << 60 << QString();
}

void TestKTaskViewController::buttonOpensTheTaskScreen()
{
    QFETCH(int, missionType);
    QFETCH(QString, screen);
    // Stops a maker that yields no class from passing as the "nothing opens" case.
    QVERIFY(missionType == 60 || !screen.isEmpty());
    TaskStage s(taskUser);
    s.fixture.server().setReply("1901", missionList({task(missionType, 1, 2)}));
    s.open();
    QVERIFY(s.rows(1));
    QVERIFY(s.tapButton(0));
    if (screen.isEmpty()) {
        // For type 60 the task list must stay on top for a full 300 ms.
        QVERIFY(Waits::holdsFor(300, [&] { return s.nav->topViewController() == s.tasks; }));
        return;
    }
    QTRY_COMPARE(QString::fromLatin1(s.nav->topViewController()->metaObject()->className()), screen);
    // The opened screen is pushed rather than swapped in, so the stack holds three controllers.
    QCOMPARE(s.nav->viewControllers().size(), 3);
}

void TestKTaskViewController::signedOutTapPresentsSignIn_data()
{
    QTest::addColumn<int>("missionType");
    // Also covers type 30, which is not in the opening table; every type must ask for sign-in.
    for (int type : {10, 20, 30, 40, 50})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TestKTaskViewController::signedOutTapPresentsSignIn()
{
    QFETCH(int, missionType);
    // An empty user means nobody is signed in.
    TaskStage s{QString()};
    s.fixture.server().setReply("1901", missionList({task(missionType, 1, 2)}));
    s.open();
    QVERIFY(s.rows(1));
    QVERIFY(s.tapButton(0));
    QTRY_VERIFY(s.loginShown());
    // Sign-in is shown without pushing onto the stack, so the task list stays on top.
    QCOMPARE(s.nav->topViewController(), static_cast<ViewController *>(s.tasks));
}

void TestKTaskViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestKTaskViewController::shots()
{
    // Screenshots are taken only when Shots reports that they are enabled.
    if (!Shots::enabled())
        QSKIP("TAMOR_SHOTS is not set");
    QFETCH(qreal, width);
    TaskStage s(taskUser, width);
    s.open();
    QVERIFY(s.rows(5));
    // Saves the window under "activities" with the width in the name, for example task-list-320.
    Shots::save(s.window.get(), "activities", QStringLiteral("task-list-%1").arg(int(width)));
}

QTEST_MAIN(TestKTaskViewController)
#include "tst_ktaskviewcontroller.moc"
