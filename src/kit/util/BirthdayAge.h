#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Whole years from a birthday, on the day Clock gives (or another). The rows of user lists and the
// name cards of nearby users show the same age through this.
class BirthdayAge
{
public:
    // "yyyy-MM-dd" text; nothing for any other text. One year less until the birthday of this year
    // has come.
    static std::optional<int> years(const QString &birthday);
    static std::optional<int> yearsOn(const QString &birthday, const QDate &today);
};
