/*
 * Drives the bottom pickers by taps and drags on a window that shows the sample screen, with
 * animations off for the whole case. For the list picker it checks its place and size at two
 * screen widths, the row it answers after no touch, a tap or a drag, and that cancel emits only
 * cancelled. For the date picker it checks that the day wheel follows the month and year and that
 * the date is clamped to a range. For the area picker it checks a picker built from the address
 * database.
 */
#include "../SampleScreen.h"
#include "Shots.h"
#include "TestHome.h"
#include "Touch.h"

#include "net/address/AreaAndCityHelper.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/pickers/AreaPicker.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/ListPicker.h"
#include "platform/ui/pickers/PickerWheel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The window point at the centre of a wheel's row that lies offset rows below its band.
QPoint rowBelowBand(PickerWheel *wheel, int rowsBelow)
{
    // Row indexes count from the selected row, so rowsBelow 1 is the row just under the band. Its
    // centre is mapped to window coordinates because Touch works in those.
    const QRectF row = wheel->rowRect(wheel->selectedRow() + rowsBelow);
    return wheel->mapTo(wheel->window(), row.center().toPoint());
}

// A drag on the wheel that moves its content up by rows rows.
void dragWheelUp(PickerWheel *wheel, int rows)
{
    // The drag starts 20 points above the wheel's bottom to leave room upward, and ends rows row
    // heights higher. For example, rows 2 moves the content up by two rowHeight.
    const QPoint start = wheel->mapTo(wheel->window(), QPoint(wheel->width() / 2, wheel->height() - 20));
    const QPoint end = start - QPoint(0, int(rows * PickerWheel::Style::rowHeight));
    Touch::drag(wheel->window(), start, end);
}

} // namespace

class TestBottomPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void sitsAtTheBottomAndLeavesTheScreenTappable();
    void listAnswersWithTheRowInTheBand_data();
    void listAnswersWithTheRowInTheBand();
    void cancelAnswersNothing();
    void dateDayFollowsTheMonth_data();
    void dateDayFollowsTheMonth();
    void dateStaysInItsRange();
    void areaOverTheAddressDatabase();
};

void TestBottomPickers::sitsAtTheBottomAndLeavesTheScreenTappable()
{
    // The loop runs once at the default width and once at the narrow one; the size is set before
    // each Window is created.
    for (const int width : {375, 320}) {
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        Window window;
        showSampleScreen(window);
        auto *picker = new ListPicker({"男", "女"});
        picker->showIn();
        // The picker is 250 tall, flush with the window's bottom and as wide as the screen. Its
        // wheel starts 44 below its top and fills the other 206.
        QCOMPARE(picker->geometry(), QRect(0, window.height() - 250, width, 250));
        QCOMPARE(picker->wheels().first()->geometry(), QRect(0, 44, width, 206));
        Shots::save(&window, "ui", QStringLiteral("listpicker-%1").arg(width));
        // Not modal: a tap above it reaches the screen, a tap on it reaches the picker.
        QVERIFY(Touch::widgetAt(&window, QPoint(width / 2, 200)) != picker);
        QVERIFY(!picker->isAncestorOf(Touch::widgetAt(&window, QPoint(width / 2, 200))));
        // Each pass ends with a tap on done, which must reach the picker.
        QVERIFY(Touch::tap(picker->doneButton()));
    }
    // The default size is restored so later tests see the standard screen.
    ScreenMetrics::reset();
}

void TestBottomPickers::listAnswersWithTheRowInTheBand_data()
{
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("untouched: the first row") << ""
                                              << "none" << 0;
    QTest::newRow("preselected and untouched") << "高二"
                                               << "none" << 1;
    QTest::newRow("tap on the row below the band") << ""
                                                   << "tap" << 1;
    QTest::newRow("drag up two rows") << ""
                                      << "drag2" << 2;
    // With 高二 preselected at row 1, a two-row drag would reach row 3, which three items do not
    // have, so the wheel stops at row 2.
    QTest::newRow("drag past the end stops at the last") << "高二"
                                                         << "drag2" << 2;
}

void TestBottomPickers::listAnswersWithTheRowInTheBand()
{
    QFETCH(QString, preselected);
    QFETCH(QString, how);
    QFETCH(int, expectedRow);
    Window window;
    showSampleScreen(window);
    const QStringList grades{"高一", "高二", "高三"};
    QPointer<ListPicker> picker = new ListPicker(grades);
    if (!preselected.isEmpty())
        QVERIFY(picker->selectText(preselected));
    // A text that is not in the list is refused. The untouched case still expecting row 0 shows
    // that the refusal does not move the selection.
    QVERIFY(!picker->selectText("初三"));
    picker->showIn();
    // The spies are made after showIn, so a preselection made before showing is not counted as a
    // change.
    QSignalSpy changed(picker.data(), &ListPicker::selectionChanged);
    QSignalSpy done(picker.data(), &ListPicker::done);
    PickerWheel *wheel = picker->wheels().first();
    if (how == "tap")
        Touch::tapAt(&window, rowBelowBand(wheel, 1));
    else if (how == "drag2")
        dragWheelUp(wheel, 2);
    QTRY_COMPARE(picker->selectedRow(), expectedRow);
    // The wheel must be fully at rest before its position is measured.
    QTRY_VERIFY(!wheel->isDragging() && !wheel->isDecelerating() && !wheel->isAnimatingOffset());
    // The row rests exactly in the band.
    QCOMPARE(wheel->rowRect(expectedRow).center().y(), wheel->height() / 2.0);
    // A change is reported unless nothing was touched or the wheel landed back on the preselected
    // row. With no preselection, indexOf("") is -1, so every tap or drag counts as a change; with
    // 高二 preselected, drag2 lands on row 2 rather than 1, so it also counts.
    QCOMPARE(changed.isEmpty(), how == "none" || expectedRow == grades.indexOf(preselected));
    QVERIFY(Touch::tap(picker->doneButton()));
    QCOMPARE(done.count(), 1);
    // done carries the row first and its text second.
    QCOMPARE(done.first().at(0).toInt(), expectedRow);
    QCOMPARE(done.first().at(1).toString(), grades[expectedRow]);
    // The picker deletes itself after done, which the QPointer sees as null.
    QTRY_VERIFY(picker.isNull());
}

void TestBottomPickers::cancelAnswersNothing()
{
    Window window;
    showSampleScreen(window);
    QPointer<ListPicker> picker = new ListPicker({"男", "女"});
    // The tag is only stored and read back; nothing else here uses it.
    picker->setTag(2);
    QCOMPARE(picker->tag(), 2);
    picker->showIn();
    QSignalSpy done(picker.data(), &ListPicker::done);
    QSignalSpy cancelled(picker.data(), &BottomPicker::cancelled);
    QVERIFY(Touch::tap(picker->cancelButton()));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(done.count(), 0);
    // The picker goes away after cancel too.
    QTRY_VERIFY(picker.isNull());
}

void TestBottomPickers::dateDayFollowsTheMonth_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Jan, next month: 29 Feb in a leap year")
        << QDate(2016, 1, 31) << 1 << QDate(2016, 2, 29);
    // 2017 is not a leap year, so 29 February becomes the 28th.
    QTest::newRow("29 Feb, next year: 28 Feb") << QDate(2016, 2, 29) << 0 << QDate(2017, 2, 28);
    QTest::newRow("next day") << QDate(2000, 6, 15) << 2 << QDate(2000, 6, 16);
}

void TestBottomPickers::dateDayFollowsTheMonth()
{
    QFETCH(QDate, start);
    QFETCH(int, wheel);
    QFETCH(QDate, expected);
    Window window;
    showSampleScreen(window);
    QPointer<DatePicker> picker = new DatePicker(start);
    picker->showIn();
    QCOMPARE(picker->date(), start);
    QCOMPARE(picker->wheels().at(0)->selectedText(), QString::number(start.year()) + "年");
    QSignalSpy done(picker.data(), &DatePicker::done);
    Touch::tapAt(&window, rowBelowBand(picker->wheels().at(wheel), 1));
    QTRY_COMPARE(picker->date(), expected);
    // The day wheel has as many rows as the month has days, for example 29 for February 2016.
    QCOMPARE(picker->wheels().at(2)->count(), expected.daysInMonth());
    QCOMPARE(picker->wheels().at(2)->selectedText(), QString::number(expected.day()) + "日");
    Shots::save(&window, "ui", "datepicker");
    QVERIFY(Touch::tap(picker->doneButton()));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toDate(), expected);
}

void TestBottomPickers::dateStaysInItsRange()
{
    DatePicker picker(QDate(2030, 5, 5));
    // Setting the range clamps a date past its end down to 2016-06-14.
    picker.setRange(QDate(1990, 3, 10), QDate(2016, 6, 14));
    QCOMPARE(picker.date(), QDate(2016, 6, 14));
    // In the range's last year the months stop at June, and in that month the days stop at the
    // 14th.
    QCOMPARE(picker.wheels().at(1)->items().last(), QString("6月"));
    QCOMPARE(picker.wheels().at(2)->items().last(), QString("14日"));
    picker.setDate(QDate(1980, 1, 1));
    QCOMPARE(picker.date(), QDate(1990, 3, 10));
    // In the range's first year the months start at March, and in that month the days start at the
    // 10th.
    QCOMPARE(picker.wheels().at(1)->items().first(), QString("3月"));
    QCOMPARE(picker.wheels().at(2)->items().first(), QString("10日"));
    // An invalid QDate leaves the date where it was, at the range's start.
    picker.setDate(QDate());
    QCOMPARE(picker.date(), QDate(1990, 3, 10));
}

void TestBottomPickers::areaOverTheAddressDatabase()
{
    TestHome home;
    // The database must be copied into the test home before the provinces can be read from it.
    QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
    const QList<AreaPicker::Province> provinces =
        AreaPicker::provincesFromMaps(AreaAndCityHelper::setPromarysAndCitiesArray());
    QVERIFY(provinces.size() > 30);
    QCOMPARE(provinces.first().name, QString("北京市"));
    Window window;
    showSampleScreen(window);
    QPointer<AreaPicker> picker = new AreaPicker(provinces);
    QCOMPARE(picker->province(), QString("北京市"));
    // With no selection made, the picker shows the first province and its first city.
    QCOMPARE(picker->city(), QString("东城区"));
    // An unknown pair is refused, while a known pair is selected before the picker is shown.
    QVERIFY(!picker->select("火星省", "某市"));
    QVERIFY(picker->select("浙江省", "宁波市"));
    picker->showIn();
    Shots::save(&window, "ui", "areapicker");
    QCOMPARE(picker->city(), QString("宁波市"));
    QSignalSpy done(picker.data(), &AreaPicker::done);
    // Turning the province starts its cities at the first.
    PickerWheel *provinceWheel = picker->wheels().at(0);
    // value() yields an empty string instead of reading past the end of the list.
    const QString next = provinceWheel->items().value(provinceWheel->selectedRow() + 1);
    Touch::tapAt(&window, rowBelowBand(provinceWheel, 1));
    QTRY_COMPARE(picker->province(), next);
    const auto nextProvince = std::find_if(provinces.begin(), provinces.end(),
                                           [&](const AreaPicker::Province &p) { return p.name == next; });
    // Changing the province resets the city to the first in the new province's list.
    QCOMPARE(picker->city(), nextProvince->cities.value(0));
    QVERIFY(Touch::tap(picker->doneButton()));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toString(), next);
    QCOMPARE(done.first().at(1).toString(), nextProvince->cities.value(0));
}

QTEST_MAIN(TestBottomPickers)
#include "tst_bottompickers.moc"
