#include "KNeighbouringModel.h"

#include <cmath>
#include <limits>

namespace {
// 2^63: whole numbers below it in size fit a qint64.
constexpr double kNearbyWholeLimit = 9223372036854775808.0;

QString nearbyText(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        // A whole number is written without its fraction; only one within 64 bits can be cast
        // (NaN, infinities and numbers such as 1e19 cannot), the others are written as they are.
        const double number = value.toDouble();
        if (std::isfinite(number) && std::abs(number) < kNearbyWholeLimit && number == std::trunc(number))
            return QString::number(qint64(number));
    }
    return value.toString();
}

int nearbyNumber(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toInt();
    // A number beyond int (or none at all: NaN) counts as unreadable; only one within can be cast.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !(std::abs(number) <= double(std::numeric_limits<int>::max())))
        return 0;
    const int whole = value.toInt(&ok);
    return ok ? whole : 0;
}
} // namespace

KNeighbouringModel KNeighbouringModel::neighbouringWithDict(const QVariantMap &dict)
{
    KNeighbouringModel m;
    m.UserID = nearbyText(dict, "UserID");
    m.address = nearbyText(dict, "address");
    m.distance = nearbyText(dict, "distance");
    m.HeadPhotoUrl = nearbyText(dict, "HeadPhotoUrl");
    m.Name = nearbyText(dict, "Name");
    m.Sex = nearbyNumber(dict, "Sex");
    m.Birthday = nearbyText(dict, "Birthday");
    m.Level = nearbyNumber(dict, "Level");
    m.UserType = nearbyNumber(dict, "UserType");
    m.SubjectID = nearbyText(dict, "SubjectID");
    m.Grade = nearbyNumber(dict, "Grade");
    m.ReadCount = nearbyNumber(dict, "ReadCount");
    m.AttUserCount = nearbyNumber(dict, "AttUserCount");
    m.ToAttUserCount = nearbyNumber(dict, "ToAttUserCount");
    m.DymCount = nearbyNumber(dict, "DymCount");
    m.VideoCount = nearbyNumber(dict, "VideoCount");
    m.IsAttention = nearbyNumber(dict, "IsAttention");
    return m;
}

QList<KNeighbouringModel> KNeighbouringModel::neighbouring(const QVariantList &list)
{
    QList<KNeighbouringModel> users;
    for (const QVariant &entry : list)
        if (entry.typeId() == QMetaType::QVariantMap)
            users.append(neighbouringWithDict(entry.toMap()));
    return users;
}
