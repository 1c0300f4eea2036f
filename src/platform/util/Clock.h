#pragma once

#include <QDate>

#include <optional>

// The calendar day the app takes as today. Ages and other day counts read it here, so a test can
// fix the day; otherwise it is the local calendar's day.
class Clock
{
public:
    static QDate today();
    // A fixed day, or the local calendar again for nothing.
    static void setToday(std::optional<QDate> day);
};
