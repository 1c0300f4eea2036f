#pragma once

#include <QString>

// Grade numbers 1 to 16 and their names, "小一" to "大四", as the server and the profile use them.
class GradeTable
{
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 16;

    // The name of a grade number; "" outside 1..16.
    static QString nameOf(int grade);

    // The number of a grade name; 0 for a name that is not in the table.
    static int numberOf(const QString &name);
};
