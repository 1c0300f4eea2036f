#include "KNeighbouringModel.h"

namespace {
QString nearbyText(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == double(qint64(number)))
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
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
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
