/*
 * Computes ages in whole years from "yyyy-MM-dd" text.
 */
#include "BirthdayAge.h"

#include "platform/util/Clock.h"

std::optional<int> BirthdayAge::years(const QString &birthday)
{
    return yearsOn(birthday, Clock::today());
}

std::optional<int> BirthdayAge::yearsOn(const QString &birthday, const QDate &today)
{
    const QDate born = QDate::fromString(birthday.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!born.isValid() || !today.isValid())
        return std::nullopt;
    int age = today.year() - born.year();
    // Born month 5 day 20 with today month 5 day 19 gives one year less; a 29 February birthday
    // counts from 1 March in other years.
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return age;
}
