/*
 * Maps a subject button's screen position to its wire SubjectID through a fixed table.
 */
#include "AccountSubjects.h"

#include <array>

namespace {
constexpr std::array<int, 8> kSubjectIds{5, 6, 1, 8, 7, 2, 4, 3};
} // namespace

QStringList AccountSubjects::screenOrderTitles()
{
    return {QStringLiteral("美术"), QStringLiteral("音乐"), QStringLiteral("舞蹈"), QStringLiteral("编导"),
            QStringLiteral("播音"), QStringLiteral("表演"), QStringLiteral("空乘"), QStringLiteral("书法")};
}

int AccountSubjects::subjectIdAtPosition(int position)
{
    // Position 1 gives kSubjectIds[0], which is 5, and position 8 gives 3; 0 or 9 fall outside and
    // give 0.
    return position >= 1 && position <= int(kSubjectIds.size()) ? kSubjectIds[size_t(position - 1)] : 0;
}
