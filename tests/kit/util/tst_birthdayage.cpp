/*
 * Table-driven checks of `BirthdayAge::yearsOn`, which counts completed years from ISO date text
 * up to a given day. They cover month and day boundaries, a 29 February birthday and text that
 * gives no age. A second test checks that `years` takes today from the `Clock` override and that
 * clearing the override restores the real date.
 */
#include "kit/util/BirthdayAge.h"
#include "platform/util/Clock.h"

#include <QTest>

// Whole years from a birthday, on a given day and on the calendar's today.
class TestBirthdayAge : public QObject
{
    Q_OBJECT
private slots:
    void yearsOn_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age"); // -1: no age
        QTest::newRow("the day before") << "2000-06-15" << QDate(2016, 6, 14) << 15;
        QTest::newRow("the birthday") << "2000-06-15" << QDate(2016, 6, 15) << 16;
        QTest::newRow("a later month") << "2000-06-15" << QDate(2016, 7, 1) << 16;
        QTest::newRow("an earlier month, later day") << "2000-06-15" << QDate(2016, 5, 30) << 15;
        // In a common year there is no 29 February, so the birthday counts as reached only on 1
        // March: 14 on 28 February, 15 on 1 March.
        QTest::newRow("29 February, a common year") << "2000-02-29" << QDate(2015, 2, 28) << 14;
        QTest::newRow("29 February, the first of March") << "2000-02-29" << QDate(2015, 3, 1) << 15;
        QTest::newRow("born today") << "2016-06-15" << QDate(2016, 6, 15) << 0;
        // Empty text, a non-ISO layout and an impossible day all give no value, which `value_or`
        // turns into -1.
        QTest::newRow("empty") << "" << QDate(2016, 6, 15) << -1;
        QTest::newRow("another format") << "15/06/2000" << QDate(2016, 6, 15) << -1;
        QTest::newRow("no such day") << "2000-02-30" << QDate(2016, 6, 15) << -1;
    }
    void yearsOn()
    {
        QFETCH(QString, birthday);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(BirthdayAge::yearsOn(birthday, today).value_or(-1), age);
    }

    void todayComesFromTheClock()
    {
        Clock::setToday(QDate(2016, 6, 14));
        QCOMPARE(BirthdayAge::years(QStringLiteral("2000-06-15")).value_or(-1), 15);
        Clock::setToday(QDate(2016, 6, 15));
        QCOMPARE(BirthdayAge::years(QStringLiteral("2000-06-15")).value_or(-1), 16);
        // Clearing the override with `nullopt` brings back the real current date, so later tests
        // are unaffected.
        Clock::setToday(std::nullopt);
        QCOMPARE(Clock::today(), QDate::currentDate());
    }
};

QTEST_GUILESS_MAIN(TestBirthdayAge)
#include "tst_birthdayage.moc"
