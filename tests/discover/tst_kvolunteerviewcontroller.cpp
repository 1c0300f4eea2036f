/*
 * Exercises a volunteer form that gathers filters such as area, level, major and rank from wheel
 * pickers and then pushes a school list. FormScreen pushes a KVolunteerViewController on a Stage
 * and drives it as a user would: open taps a box and waits for its picker, moveTo taps wheel rows
 * until the wanted one is selected, and confirm or cancel closes the picker. recommend taps the
 * button and returns the first request for action 2508, which tests compare with firstPage, the
 * expected paging fields plus the chosen filters. Other tests cover layout, the alert, where
 * provinces come from, and double taps during slide animations.
 */
#include "../circles/find/FindStage.h"

#include "discover/KSchoolListController.h"
#include "discover/KVolunteerViewController.h"
#include "kit/ui/KPaddingLabel.h"
#include "net/address/AreaAndCityHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/pickers/ListPicker.h"
#include "platform/ui/pickers/PickerWheel.h"

#include "Shots.h"
#include "TouchChecks.h"

#include <QScopeGuard>

using namespace FindTest;

namespace {

using Choice = KVolunteerViewController::Choice;

struct FormScreen
{
    // The provinces argument names the file the form reads provinces from; a path that does not
    // exist gives the empty-list case.
    explicit FormScreen(const QString &user = demoUser, qreal width = 375,
                        const QString &provinces = KVolunteerViewController::provinceResource)
        : stage(user, width)
    {
        form = stage.push(new KVolunteerViewController(provinces));
    }

    ListPicker *picker() const { return form->pickerView(); }
    // The open picker's first wheel, or null when no picker is shown, so the waits can poll it
    // without a crash.
    PickerWheel *wheel() const { return picker() ? picker()->wheels().value(0) : nullptr; }

    // Taps the choice's box (or its arrow box) and waits for its picker.
    void open(int choice, bool arrow = false)
    {
        // The arrow is cast to QWidget so that both branches of the conditional have the same
        // type.
        TouchChecks::tap(arrow ? static_cast<QWidget *>(form->arrowLabel(choice)) : form->inputLabel(choice));
        // index() reports which choice the open picker belongs to, so the wait fails if another
        // choice's picker opened.
        QTRY_VERIFY(wheel() && wheel()->isVisible() && form->index() == choice);
    }
    // Brings row into the picker's band by tapping the rows below it, as a user taps the wheel.
    void moveTo(int row)
    {
        // Moves at most two rows per tap; going from row 0 to row 5 takes taps of +2, +2 and +1.
        while (wheel()->selectedRow() != row) {
            const int step = std::clamp(row - wheel()->selectedRow(), -2, 2);
            const QRectF target = wheel()->rowRect(wheel()->selectedRow() + step);
            Touch::tapAt(wheel()->window(), wheel()->mapTo(wheel()->window(), target.center().toPoint()));
            // Each tap starts a scroll, and the next step is computed only after the wheel has
            // stopped, when selectedRow is final.
            QTRY_VERIFY(!wheel()->isDragging() && !wheel()->isDecelerating() &&
                        !wheel()->isAnimatingOffset());
        }
    }
    void confirm()
    {
        // The QPointer lets the wait pass whether the picker is hidden or deleted after the tap.
        QPointer<ListPicker> shown = picker();
        TouchChecks::tap(shown->doneButton());
        QTRY_VERIFY(!shown || !shown->isVisible());
    }
    void cancel()
    {
        QPointer<ListPicker> shown = picker();
        TouchChecks::tap(shown->cancelButton());
        QTRY_VERIFY(!shown || !shown->isVisible());
    }
    void choose(int choice, int row)
    {
        open(choice);
        moveTo(row);
        confirm();
    }
    QString box(int choice) const { return form->inputLabel(choice)->text(); }
    // Taps "帮我推荐" and waits for the list's first request.
    QVariantMap recommend()
    {
        TouchChecks::tap(form->recommendButton());
        // The result of this wait is not checked; a request that never came shows up in the
        // caller's comparison of the returned map.
        QTest::qWaitFor([&] { return !stage.sent("2508").isEmpty(); }, 5000);
        return stage.lastParam("2508");
    }

    Stage stage;
    KVolunteerViewController *form = nullptr;
};

// Builds the expected first request: page 1, 20 rows, a UserID only when signed in, and then the
// filters.
QVariantMap firstPage(const QVariantMap &filters, const QString &user = demoUser)
{
    QVariantMap param{{"PageIndex", "1"}, {"ShowIndexNumber", "20"}};
    if (!user.isEmpty())
        param.insert("UserID", user);
    param.insert(filters);
    return param;
}

} // namespace

class TestKVolunteerViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void provincesAreThoseOfTheAddressDatabase();
    void formFollowsTheScreen_data();
    void formFollowsTheScreen();
    void choicesSendTheirNumbers_data();
    void choicesSendTheirNumbers();
    void confirmingAtOnceChoosesTheFirstRow_data();
    void confirmingAtOnceChoosesTheFirstRow();
    void cancelKeepsTheEarlierChoice();
    void anotherBoxReplacesThePanelAndEveryPickerStartsAtTheTop();
    void nothingChosenShowsTheAlert();
    void withoutProvincesTheAreaStaysUnchosen();
    void formKeepsItsChoicesForTheWayBack();
    void aDoubleTapRecommendsOnceAndGoesBackOneScreen();
    void shots_data();
    void shots();
};

void TestKVolunteerViewController::provincesAreThoseOfTheAddressDatabase()
{
    TestHome home;
    // The database must be copied into the test home before readProvinces and the helper can read
    // it.
    QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
    const QVariantList entries = KVolunteerViewController::readProvinces();
    const QVariantList database = AreaAndCityHelper::setPromarysAndCitiesArray();
    QCOMPARE(entries.size(), database.size());
    QVERIFY(entries.size() > 30);
    // Entries must follow the database's order: each name is the first key of the matching
    // database entry, and each id is the one the helper gives for that name.
    for (int i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        const QString name = database.at(i).toMap().firstKey();
        QCOMPARE(entry.value("nPName").toString(), name);
        QCOMPARE(entry.value("proID").toString(),
                 AreaAndCityHelper::proIDWithProName(name).value_or(QString()));
    }
    // A file that does not exist yields an empty list.
    QVERIFY(KVolunteerViewController::readProvinces(home.path() + "/no-such.plist").isEmpty());
}

void TestKVolunteerViewController::formFollowsTheScreen_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKVolunteerViewController::formFollowsTheScreen()
{
    QFETCH(qreal, width);
    FormScreen s(demoUser, width);
    QWidget *page = s.form->view();
    const int viewHeight = page->height();
    QCOMPARE(s.form->navTitleViewButton()->title(), QStringLiteral("院校推荐"));
    // At width 375 the button spans 335 points and ends 10 above the view's bottom; at width 320
    // it spans 280.
    QCOMPARE(s.form->recommendButton()->geometry(), QRect(20, viewHeight - 54, int(width) - 40, 44));
    QCOMPARE(s.form->recommendButton()->title(), QStringLiteral("帮我推荐"));
    const QWidget *panel = s.form->inputLabel(Choice::Area)->parentWidget();
    // The panel's bottom edge sits 64 above the view's bottom, which is 10 above the button's top.
    QCOMPARE(panel->geometry(), QRect(10, 10, int(width) - 20, viewHeight - 74));
    for (int choice = Choice::Area; choice <= Choice::Rank; ++choice) {
        const QRect box = s.form->inputLabel(choice)->geometry();
        const QRect arrow = s.form->arrowLabel(choice)->geometry();
        QCOMPARE(box.left(), 120);
        // Each box sits 50 points below the one before it and is 30 high.
        QCOMPARE(box.top(), 115 + 50 * (choice - 1));
        QCOMPARE(box.height(), 30);
        QCOMPARE(arrow.size(), QSize(30, 30));
        // At width 375 the panel is 355 wide, so the arrow starts at x 295.
        QCOMPARE(arrow.left(), panel->width() - 60);
        // QRect::right is left + width - 1, so the box ends on the arrow's first column.
        QCOMPARE(box.right(), arrow.left()); // one point over the arrow box
        // Before any choice, each box shows its placeholder.
        QCOMPARE(s.box(choice), KVolunteerViewController::placeholder(choice));
    }
}

void TestKVolunteerViewController::choicesSendTheirNumbers_data()
{
    QTest::addColumn<QList<int>>("choices"); // pairs of choice and row
    QTest::addColumn<QVariantMap>("filters");
    // Major, level and rank rows send their row plus one: 书法 at row 2 sends 3, level row 3 sends 4
    // and rank row 5 sends 6. An area sends its province id, so row 3 gives 140000.
    QTest::newRow("only 书法") << QList<int>{Choice::Major, 2} << QVariantMap{{"SubjectID", "3"}};
    QTest::newRow("专科 and 师范") << QList<int>{Choice::Level, 3, Choice::Rank, 5}
                                   << QVariantMap{{"CRM_EducationLevel", "4"}, {"SchoolTypeItem", "6"}};
    QTest::newRow("an area and 编导") << QList<int>{Choice::Area, 3, Choice::Major, 7}
                                      << QVariantMap{{"ProMaryID", "140000"}, {"SubjectID", "8"}};
}

void TestKVolunteerViewController::choicesSendTheirNumbers()
{
    QFETCH(QList<int>, choices);
    QFETCH(QVariantMap, filters);
    FormScreen s;
    // Reads the list two values at a time; an odd trailing value would be skipped.
    for (int i = 0; i + 1 < choices.size(); i += 2)
        s.choose(choices.at(i), choices.at(i + 1));
    QCOMPARE(s.recommend(), firstPage(filters));
    // The recommendation pushes the school list on top.
    QTRY_VERIFY(qobject_cast<KSchoolListController *>(s.stage.nav->topViewController()));
}

void TestKVolunteerViewController::confirmingAtOnceChoosesTheFirstRow_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariantMap>("filters");
    QTest::newRow("major") << int(Choice::Major) << false << "舞蹈" << QVariantMap{{"SubjectID", "1"}};
    QTest::newRow("area, from its arrow")
        << int(Choice::Area) << true << "北京市" << QVariantMap{{"ProMaryID", "110000"}};
}

void TestKVolunteerViewController::confirmingAtOnceChoosesTheFirstRow()
{
    QFETCH(int, choice);
    QFETCH(bool, arrow);
    QFETCH(QString, shown);
    QFETCH(QVariantMap, filters);
    FormScreen s;
    s.open(choice, arrow);
    // The picker opens on row 0, so its first value is selected before any move.
    QCOMPARE(s.form->selectedValue(), shown);
    s.confirm();
    QCOMPARE(s.box(choice), shown);
    QCOMPARE(s.recommend(), firstPage(filters));
}

void TestKVolunteerViewController::cancelKeepsTheEarlierChoice()
{
    FormScreen s;
    s.choose(Choice::Area, 1);
    QCOMPARE(s.box(Choice::Area), QStringLiteral("天津市"));
    s.open(Choice::Area);
    // Moving the wheel without confirming changes only the picker's selected value, not the box.
    s.moveTo(4);
    QCOMPARE(s.form->selectedValue(), QStringLiteral("内蒙古自治区"));
    s.cancel();
    QCOMPARE(s.box(Choice::Area), QStringLiteral("天津市"));
    // Row 1 of the area list is 天津市, which is sent as 120000.
    QCOMPARE(s.recommend(), firstPage({{"ProMaryID", "120000"}}));
}

void TestKVolunteerViewController::anotherBoxReplacesThePanelAndEveryPickerStartsAtTheTop()
{
    FormScreen s;
    s.choose(Choice::Level, 2);
    s.open(Choice::Major);
    s.moveTo(3);
    QPointer<ListPicker> major = s.picker();
    // The level box is still reachable under the open panel.
    s.open(Choice::Level);
    QTRY_VERIFY(!major || !major->isVisible());
    const QList<ListPicker *> pickers = s.form->view()->findChildren<ListPicker *>();
    // Exactly one picker in the form's view is visible: the level one.
    QCOMPARE(std::count_if(pickers.begin(), pickers.end(), [](ListPicker *p) { return p->isVisible(); }), 1);
    QCOMPARE(s.wheel()->items(), KVolunteerViewController::levelListArr());
    // The new picker starts at row 0 even though level row 2 was chosen earlier, while the box
    // keeps that earlier choice.
    QCOMPARE(s.wheel()->selectedRow(), 0);
    QCOMPARE(s.form->selectedValue(), QStringLiteral("一本"));
    QCOMPARE(s.box(Choice::Level), QStringLiteral("三本"));
    QCOMPARE(s.box(Choice::Major), KVolunteerViewController::placeholder(Choice::Major));
}

void TestKVolunteerViewController::nothingChosenShowsTheAlert()
{
    FormScreen s;
    // A picker opened and cancelled chooses nothing either.
    s.open(Choice::Rank);
    s.cancel();
    TouchChecks::tap(s.form->recommendButton());
    AlertView *alert = s.stage.alert(QStringLiteral("请至少选择一项进行查询"));
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // No request goes out within 200 ms, and the form stays on top.
    QVERIFY(s.stage.fixture.nothingSentFor(RequestMatch::action("2508"), 200));
    QCOMPARE(s.stage.nav->topViewController(), s.form);
}

void TestKVolunteerViewController::withoutProvincesTheAreaStaysUnchosen()
{
    FormScreen s(demoUser, 375, QStringLiteral("/no/such/province.plist"));
    s.open(Choice::Area);
    // A missing province file gives an empty wheel with no selected value, so confirming leaves
    // the placeholder.
    QVERIFY(s.wheel()->items().isEmpty());
    QCOMPARE(s.form->selectedValue(), QString());
    s.confirm();
    QCOMPARE(s.box(Choice::Area), KVolunteerViewController::placeholder(Choice::Area));
    s.choose(Choice::Rank, 0);
    // Only the rank filter is sent; no ProMaryID appears.
    QCOMPARE(s.recommend(), firstPage({{"SchoolTypeItem", "1"}}));
}

void TestKVolunteerViewController::formKeepsItsChoicesForTheWayBack()
{
    // A null user runs the form signed out, so the request has no UserID.
    FormScreen s{QString()};
    s.choose(Choice::Major, 4);
    QCOMPARE(s.recommend(), firstPage({{"SubjectID", "5"}}, QString()));
    auto *list = qobject_cast<KSchoolListController *>(s.stage.nav->topViewController());
    QVERIFY(list);
    TouchChecks::tap(list->leftBarButton());
    QTRY_COMPARE(s.stage.nav->topViewController(), s.form);
    // Coming back from the list, the box still shows the value of row 4.
    QCOMPARE(s.box(Choice::Major), QStringLiteral("美术"));
}

// Two taps 60 ms apart, while the screen they open (or close) slides: one list, one request, and
// "<" goes back one screen, not two.
void TestKVolunteerViewController::aDoubleTapRecommendsOnceAndGoesBackOneScreen()
{
    FormScreen s;
    s.choose(Choice::Major, 4);
    // Animations are turned on so the second tap lands while the screen slides. The scope guard
    // turns them off again even when a check fails and returns early.
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    // Settled means no navigation transition is running and no touch lock is held.
    const auto settled = [&] { return !s.stage.nav->isInTransition() && !TouchLock::isHeld(); };

    QVERIFY(Touch::doubleTap(s.form->recommendButton()));
    QTRY_VERIFY(settled());
    QTRY_COMPARE(s.stage.sent("2508").size(), 1);
    // No second request appears during the 300 ms after the first.
    QVERIFY(Waits::holdsFor(300, [&] { return s.stage.sent("2508").size() == 1; }));
    QCOMPARE(s.stage.lastParam("2508"), firstPage({{"SubjectID", "5"}}));
    auto *list = qobject_cast<KSchoolListController *>(s.stage.nav->topViewController());
    QVERIFY(list);
    QCOMPARE(s.stage.nav->viewControllers().size(), 3); // the stage's screen, the form, one list

    QVERIFY(Touch::doubleTap(list->leftBarButton()));
    QTRY_VERIFY(settled());
    // The form stays on top for 200 ms, so the second tap did not pop it as well.
    QVERIFY(Waits::holdsFor(200, [&] { return s.stage.nav->topViewController() == s.form; }));
    QCOMPARE(s.stage.nav->viewControllers().size(), 2);
}

void TestKVolunteerViewController::shots_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << 375.0;
    QTest::newRow("320") << 320.0;
}

void TestKVolunteerViewController::shots()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QFETCH(qreal, width);
    FormScreen s(demoUser, width);
    // Area row 8 is chosen and the major picker is left open at row 2, so the shot shows a filled
    // box and an open wheel.
    s.choose(Choice::Area, 8);
    s.open(Choice::Major);
    s.moveTo(2);
    Shots::save(s.stage.window.get(), "home", QStringLiteral("volunteer_form_%1").arg(int(width)));
}

QTEST_MAIN(TestKVolunteerViewController)
#include "tst_kvolunteerviewcontroller.moc"
