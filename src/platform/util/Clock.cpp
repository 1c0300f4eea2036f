/*
 * Returns the fixed day when one is set, otherwise the system's current local date.
 */
#include "Clock.h"

namespace {
std::optional<QDate> &fixedCalendarDay()
{
    static std::optional<QDate> day;
    return day;
}
} // namespace

QDate Clock::today()
{
    return fixedCalendarDay().value_or(QDate::currentDate());
}

void Clock::setToday(std::optional<QDate> day)
{
    fixedCalendarDay() = day;
}
