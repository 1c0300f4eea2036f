/*
 * Converts the server's activity entries into records, reading each named key through
 * StringFrame::ToString so that every field is held as text.
 */
#include "KActivityListModel.h"

#include "kit/util/StringFrame.h"

KActivityListModel::KActivityListModel(const QVariantMap &dict)
    : ActivityID(StringFrame::ToString(dict.value(QStringLiteral("ActivityID")))),
      Title(StringFrame::ToString(dict.value(QStringLiteral("Title")))),
      CovertImageUrl(StringFrame::ToString(dict.value(QStringLiteral("CovertImageUrl")))),
      Height(StringFrame::ToString(dict.value(QStringLiteral("Height")))),
      Width(StringFrame::ToString(dict.value(QStringLiteral("Width")))),
      EndDate(StringFrame::ToString(dict.value(QStringLiteral("EndDate")))),
      Type(StringFrame::ToString(dict.value(QStringLiteral("Type")))),
      OpenUrl(StringFrame::ToString(dict.value(QStringLiteral("OpenUrl")))),
      ResidualTimeString(StringFrame::ToString(dict.value(QStringLiteral("ResidualTimeString"))))
{
}

QList<KActivityListModel> KActivityListModel::loadActivityList(const QVariantList &list)
{
    QList<KActivityListModel> records;
    records.reserve(list.size());
    // An entry that is not a map becomes an empty QVariantMap and still yields a record, so the
    // result keeps the input's length and order.
    for (const QVariant &entry : list)
        records << activityListDict(entry.toMap());
    return records;
}
