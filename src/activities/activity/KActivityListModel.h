#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One activity of the list; every field as text ("" for an absent, null or blank value).
struct KActivityListModel
{
    QString ActivityID;
    QString Title;
    QString CovertImageUrl;
    QString Height;
    QString Width;
    QString EndDate;
    QString Type;
    QString OpenUrl;
    QString ResidualTimeString;

    KActivityListModel() = default;
    explicit KActivityListModel(const QVariantMap &dict);
    static KActivityListModel activityListDict(const QVariantMap &dict) { return KActivityListModel(dict); }
    // The records of an "ActivityList" array, in its order.
    static QList<KActivityListModel> loadActivityList(const QVariantList &list);
};
