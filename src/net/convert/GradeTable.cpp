/*
 * Grade names sit in a fixed list where position plus kFirst is the grade number, and both lookups
 * read the same list, built once on first use.
 */
#include "GradeTable.h"

#include <QStringList>

namespace {

const QStringList &names()
{
    static const QStringList table{
        QStringLiteral("小一"), QStringLiteral("小二"), QStringLiteral("小三"), QStringLiteral("小四"),
        QStringLiteral("小五"), QStringLiteral("小六"), QStringLiteral("初一"), QStringLiteral("初二"),
        QStringLiteral("初三"), QStringLiteral("高一"), QStringLiteral("高二"), QStringLiteral("高三"),
        QStringLiteral("大一"), QStringLiteral("大二"), QStringLiteral("大三"), QStringLiteral("大四")};
    return table;
}

} // namespace

QString GradeTable::nameOf(int grade)
{
    // The range check comes first so at() is only handed an index from 0 to 15; grade 7 reads
    // index 6.
    if (grade < kFirst || grade > kLast)
        return QString();
    return names().at(grade - kFirst);
}

int GradeTable::numberOf(const QString &name)
{
    const qsizetype index = names().indexOf(name);
    // indexOf finds the first equal entry; a missing name gives -1 and so 0, which no grade uses.
    return index < 0 ? 0 : static_cast<int>(index) + kFirst;
}
