/*
 * Keeps one date, m_date, inside the range from m_minimum to m_maximum, and rebuilds all three
 * wheels from it with fillWheels() after every change. Owner calls clamp the date and refill the
 * wheels without a signal. A move on any wheel goes through wheelsMoved(), which reads the three
 * numbers back from the wheel texts, repairs and clamps the date, refills the wheels, and emits
 * dateChanged only when the date actually changed.
 */
#include "DatePicker.h"

#include "PickerWheel.h"

#include <QStringList>

namespace {

// Returns one text for each number from "from" to "to" with unit appended; the list is empty when
// from > to.
QStringList datePickerNumbers(int from, int to, const QString &unit)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts << QString::number(n) + unit;
    return texts;
}

} // namespace

DatePicker::DatePicker(QDate date, QWidget *parent) : BottomPicker(parent)
{
    m_year = addWheel();
    m_month = addWheel();
    m_day = addWheel();
    // An invalid date falls back to today, which is then clamped into the range.
    m_date = clamped(date.isValid() ? date : QDate::currentDate());
    fillWheels();
    for (PickerWheel *wheel : {m_year, m_month, m_day})
        connect(wheel, &PickerWheel::rowSelected, this, &DatePicker::wheelsMoved);
}

void DatePicker::setDate(QDate date)
{
    if (!date.isValid())
        return;
    m_date = clamped(date);
    fillWheels();
}

void DatePicker::setRange(QDate minimum, QDate maximum)
{
    // An invalid or inverted range is ignored and the old range stays.
    if (!minimum.isValid() || !maximum.isValid() || minimum > maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    m_date = clamped(m_date);
    fillWheels();
}

QDate DatePicker::clamped(QDate date) const
{
    return std::clamp(date, m_minimum, m_maximum);
}

// Each wheel offers only what the range allows with the wheels to its left.
void DatePicker::fillWheels()
{
    const int year = m_date.year();
    const int month = m_date.month();
    // Example: with a minimum of 2016-06-15 and m_date in June 2016, the months run from 6 to 12
    // and the days from 15 to 30; in any later year the months start at 1.
    const int firstMonth = year == m_minimum.year() ? m_minimum.month() : 1;
    const int lastMonth = year == m_maximum.year() ? m_maximum.month() : 12;
    const bool minMonth = year == m_minimum.year() && month == m_minimum.month();
    const bool maxMonth = year == m_maximum.year() && month == m_maximum.month();
    const int firstDay = minMonth ? m_minimum.day() : 1;
    const int lastDay = maxMonth ? m_maximum.day() : m_date.daysInMonth();

    m_year->setItems(datePickerNumbers(m_minimum.year(), m_maximum.year(), QStringLiteral("年")));
    m_year->selectRow(year - m_minimum.year());
    m_month->setItems(datePickerNumbers(firstMonth, lastMonth, QStringLiteral("月")));
    m_month->selectRow(month - firstMonth);
    m_day->setItems(datePickerNumbers(firstDay, lastDay, QStringLiteral("日")));
    m_day->selectRow(m_date.day() - firstDay);
}

void DatePicker::wheelsMoved()
{
    // chopped(1) removes the one-character unit suffix before the number is parsed.
    const auto number = [](const PickerWheel *wheel) { return wheel->selectedText().chopped(1).toInt(); };
    const int year = number(m_year);
    const int month = number(m_month);
    // A day the new month lacks (31 in June) falls back to the month's last one.
    const int day = std::min(number(m_day), QDate(year, month, 1).daysInMonth());
    const QDate picked = clamped(QDate(year, month, day));
    const bool changed = picked != m_date;
    m_date = picked;
    fillWheels();
    if (changed)
        emit dateChanged(m_date);
}

void DatePicker::confirm()
{
    emit done(m_date);
}
