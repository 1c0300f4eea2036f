/*
 * Table lookups and date arithmetic for the common helpers. One eight-row table links each wire
 * SubjectID, subject name and stored "professional" code, and each subject conversion is a linear
 * search of it by one column; grades go through GradeTable. The identity writer merges the role's
 * status with the subject's stored code and hands the map to CacheController. The date helpers
 * format, parse and subtract in local time.
 */
#include "CommonHelperNet.h"

#include "net/convert/GradeTable.h"
#include "net/session/CacheController.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

#include <QTimeZone>

#include <array>

namespace {
// The wire "SubjectID", the subject's name and the code stored as "professional".
struct Subject
{
    const char *subjectId;
    const char16_t *name;
    const char *code;
};

// IDs and codes are different permutations, so the columns must not be swapped: SubjectID "1" is
// stored as code "5", while code "1" means SubjectID "5".
constexpr std::array<Subject, 8> kSubjects{{
    {"1", u"舞蹈", "5"},
    {"2", u"表演", "4"},
    {"3", u"书法", "3"},
    {"4", u"空乘", "2"},
    {"5", u"美术", "1"},
    {"6", u"音乐", "0"},
    {"7", u"播音", "7"},
    {"8", u"编导", "6"},
}};

template <typename Match> const Subject *findSubject(Match match)
{
    for (const Subject &subject : kSubjects) {
        // The first matching row wins; no column repeats a value, so each lookup has at most one
        // answer.
        if (match(subject))
            return &subject;
    }
    return nullptr;
}

const Subject *bySubjectId(const QString &id)
{
    return findSubject([&](const Subject &s) { return id == QLatin1String(s.subjectId); });
}

const Subject *byCode(const QString &code)
{
    return findSubject([&](const Subject &s) { return code == QLatin1String(s.code); });
}

const Subject *byName(const QString &name)
{
    // Names are compared as exact UTF-16 text, with no trimming or case folding.
    return findSubject([&](const Subject &s) { return name == QString::fromUtf16(s.name); });
}

qint64 wholeSeconds(const QDateTime &newer, const QDateTime &older)
{
    // Milliseconds to seconds truncates toward zero, as the interval's integer part does.
    return (newer.toMSecsSinceEpoch() - older.toMSecsSinceEpoch()) / 1000;
}

constexpr qint64 kSecondsPerDay = 86400;
} // namespace

QString CommonHelperNet::professionalCodeForSubjectID(const std::optional<QString> &subjectId)
{
    if (!subjectId)
        return QString();
    const Subject *subject = bySubjectId(*subjectId);
    // An unknown ID such as "9" is stored as it is rather than dropped.
    return subject ? QString::fromLatin1(subject->code) : *subjectId;
}

bool CommonHelperNet::saveUserStatusAndProfessional(const std::optional<QString> &roleName,
                                                    const std::optional<QString> &subjectId)
{
    QVariantMap identity;
    // A non-empty role name wins and is converted by CacheController; otherwise the stored status
    // is carried over so that saving a subject alone does not erase it.
    if (roleName && !roleName->isEmpty()) {
        identity.insert(QStringLiteral("status"), CacheController::changeUser(*roleName));
    } else if (const std::optional<QVariantMap> stored = CacheController::MySelectDic();
               stored && stored->contains(QStringLiteral("status"))) {
        // Without a stored status the key stays out: an empty one would match no signed-in identity.
        identity.insert(QStringLiteral("status"), stored->value(QStringLiteral("status")).toString());
    }
    // "professional" is always written, so a null subjectId stores "" and clears any earlier code.
    identity.insert(QStringLiteral("professional"), professionalCodeForSubjectID(subjectId));
    return CacheController::MySaveUserStatusAndProfessional(identity);
}

QString CommonHelperNet::stringWithUserProfesional()
{
    const QString code = CacheController::MySelectDic()
                             .value_or(QVariantMap())
                             .value(QStringLiteral("professional"))
                             .toString();
    const Subject *subject = byCode(code);
    return subject ? QString::fromUtf16(subject->name) : QString();
}

QString CommonHelperNet::professionalNum(const QString &code)
{
    const Subject *subject = byCode(code);
    // Unknown codes fall back to "0", which names no subject in the table.
    return subject ? QString::fromLatin1(subject->subjectId) : QStringLiteral("0");
}

QString CommonHelperNet::SpecialtyChangeSpecialtyID(const QString &name)
{
    const Subject *subject = byName(name);
    return subject ? QString::fromLatin1(subject->subjectId) : QString();
}

QString CommonHelperNet::getZhuanye(const QString &subjectId)
{
    const Subject *subject = bySubjectId(subjectId);
    return subject ? QString::fromUtf16(subject->name) : QString();
}

QString CommonHelperNet::professionalFromServiceAtIndex(int subjectId)
{
    // Any number outside 1..8 gives "", because no SubjectID row matches it.
    return getZhuanye(QString::number(subjectId));
}

QString CommonHelperNet::greadStringFromGreadsID(int grade)
{
    return GradeTable::nameOf(grade);
}

std::optional<QString> CommonHelperNet::greadIDStringFromGreadsString(const QString &name)
{
    const int number = GradeTable::numberOf(name);
    // GradeTable answers 0 for names it lacks, and that becomes no value, so a found grade always
    // gives "1" to "16".
    if (number == 0)
        return std::nullopt;
    return QString::number(number);
}

void CommonHelperNet::saveProfeesionalsFromServiec(const std::optional<QVariantMap> &labelTree)
{
    if (!labelTree)
        return;
    PlistIO::write(AppPaths::documentFile(QStringLiteral("tmvProfessionals.plist")), *labelTree);
}

QString CommonHelperNet::dateNSDateWithString(const QDateTime &date)
{
    // The date is converted to local time first, so 12:00 UTC in a UTC+8 zone formats with
    // "20:00:00".
    return date.toLocalTime().toString(dateFormat());
}

std::optional<QDateTime> CommonHelperNet::dateStringWithNSDate(const QString &text)
{
    // fromString reads the text as local time, and text without the seconds field does not fit the
    // format and gives no value.
    const QDateTime date = QDateTime::fromString(text, dateFormat());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 CommonHelperNet::dateCompareDay(const QDateTime &newer, const QDateTime &older)
{
    // For example, 90,000 s is 1 day, and its remainder of 3,600 s gives 1 hour.
    return wholeSeconds(newer, older) / kSecondsPerDay;
}

qint64 CommonHelperNet::dateCompareHour(const QDateTime &newer, const QDateTime &older)
{
    return (wholeSeconds(newer, older) % kSecondsPerDay) / 3600;
}

qint64 CommonHelperNet::dateCompareMinite(const QDateTime &newer, const QDateTime &older)
{
    // Minutes are counted within the leftover day, not within the hour: 3,720 s gives hour 1 and
    // minute 62.
    return (wholeSeconds(newer, older) % kSecondsPerDay) / 60;
}

QDateTime CommonHelperNet::getNowDateFromatAnDate(const QDateTime &date)
{
    // The offset is taken at the date itself, so a daylight-saving shift uses the offset in force
    // then; in UTC+8 the result is eight hours later.
    return date.addSecs(QTimeZone::systemTimeZone().offsetFromUtc(date));
}
