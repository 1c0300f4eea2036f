/*
 * Turns one theme row of a server reply into a QDDataModel. A sorted table pairs each wanted key
 * with a reader that stores the value as text, as a kept variant or as a list. One merged walk
 * over the reply map and the table fills those fields. Grade, send time and advert show type are
 * then read by key, each with its own null rule, and the send time becomes an age measured against
 * a given instant. firstLargePicture reads the stored media list afterwards.
 */
#include "QDDataModel.h"

#include "kit/util/StringFrame.h"
#include "net/convert/GradeTable.h"
#include "platform/util/VariantText.h"

#include <algorithm>
#include <array>

namespace {

// The text form of a value, "" for null; plain text (what a parsed reply mostly holds) is taken as
// it is, without the general conversion's copies.
QString textOf(const QVariant &value)
{
    // The value is read straight from the variant's storage only when its type is QString, so the
    // cast never meets another type.
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    return VariantText::text(value);
}

QVariant keptOf(const QVariant &value)
{
    // A string variant is returned untouched. A null becomes an empty string, and any other value
    // is normalised but keeps its own type.
    if (value.typeId() == QMetaType::QString)
        return value;
    return VariantText::isNull(value) ? QVariant(QString(QLatin1String(""))) : VariantText::normalised(value);
}

QVariantList listOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    // A string list becomes a list of variants. Any other value, null included, gives an empty
    // list.
    const QVariant plain = VariantText::normalised(value);
    const int typeId = plain.typeId();
    const bool isList = typeId == QMetaType::QVariantList || typeId == QMetaType::QStringList;
    return isList ? plain.toList() : QVariantList();
}

using Reader = void (*)(QDDataModel &, const QVariant &);

// The readers are templates over a member pointer, so each table entry is a plain function pointer
// with nothing to capture.
template <QString QDDataModel::*field> void text(QDDataModel &m, const QVariant &value)
{
    m.*field = textOf(value);
}

template <QVariant QDDataModel::*field> void kept(QDDataModel &m, const QVariant &value)
{
    m.*field = keptOf(value);
}

template <QVariantList QDDataModel::*field> void list(QDDataModel &m, const QVariant &value)
{
    m.*field = listOf(value);
}

struct Key
{
    QString name;
    Reader read;
};

// Grade, send time and advert kind are read apart: their null values have meanings of their own.
struct Keys
{
    // The array's size must equal the number of entries; a spare element would hold an empty name
    // and no reader.
    std::array<Key, 24> byName{{
        {QStringLiteral("Address"), kept<&QDDataModel::QD_Address>},
        {QStringLiteral("AdverList"), list<&QDDataModel::QD_AdverList>},
        {QStringLiteral("CommNum"), text<&QDDataModel::QD_CommNum>},
        {QStringLiteral("Content"), text<&QDDataModel::QD_Content>},
        {QStringLiteral("HeadImagePath"), text<&QDDataModel::QD_HeadImagePath>},
        {QStringLiteral("IsAttention"), text<&QDDataModel::QD_IsAttention>},
        {QStringLiteral("IsCollection"), text<&QDDataModel::QD_IsCollection>},
        {QStringLiteral("IsHaveAdver"), text<&QDDataModel::QD_IsHaveAdver>},
        {QStringLiteral("IsHaveMedia"), text<&QDDataModel::QD_IsHaveMedia>},
        {QStringLiteral("IsPraise"), text<&QDDataModel::QD_IsPraise>},
        {QStringLiteral("IsShareOrType"), text<&QDDataModel::QD_IsShareOrType>},
        {QStringLiteral("MediaList"), list<&QDDataModel::QD_MediaList>},
        {QStringLiteral("MediaType"), text<&QDDataModel::QD_MediaType>},
        {QStringLiteral("PostUserName"), text<&QDDataModel::QD_PostUserName>},
        {QStringLiteral("PraiseNum"), text<&QDDataModel::QD_PraiseNum>},
        {QStringLiteral("ShareComm"), text<&QDDataModel::QD_ShareComm>},
        {QStringLiteral("ShareNum"), text<&QDDataModel::QD_ShareNum>},
        {QStringLiteral("SharedMessageID"), text<&QDDataModel::QD_SharedMessageID>},
        {QStringLiteral("State"), text<&QDDataModel::QD_State>},
        {QStringLiteral("SubjectID"), text<&QDDataModel::QD_SubjectID>},
        {QStringLiteral("ThemeID"), kept<&QDDataModel::QD_ThemeID>},
        {QStringLiteral("Title"), text<&QDDataModel::QD_Title>},
        {QStringLiteral("UserID"), kept<&QDDataModel::QD_UserID>},
        {QStringLiteral("type"), text<&QDDataModel::QD_type>},
    }};
    Keys()
    {
        // In the map's own order, so one walk over both finds every key.
        std::sort(byName.begin(), byName.end(), [](const Key &a, const Key &b) { return a.name < b.name; });
    }
};

} // namespace

QDDataModel QDDataModel::QDDataModelWithDict(const QVariantMap &dic)
{
    // The age needs only the instant; the UTC clock skips a time-zone lookup per row.
    return QDDataModelWithDict(dic, QDateTime::currentDateTimeUtc());
}

QDDataModel QDDataModel::QDDataModelWithDict(const QVariantMap &dic, const QDateTime &now)
{
    // Built and sorted once, on the first call, then shared by every later row.
    static const Keys keys;
    QDDataModel m;
    // Rows are read by the page, so one ordered walk over the row's keys and the wanted ones
    // replaces a lookup (and a key conversion) per field.
    auto wanted = keys.byName.cbegin();
    // Both sequences ascend, so neither iterator moves back. For a map holding "Address", "Grade"
    // and "Title", "Address" matches at once. "Grade" moves the table past "AdverList", "CommNum"
    // and "Content" to "HeadImagePath" and finds no match. "Title" then matches. The walk stops
    // once the table is used up.
    for (auto entry = dic.cbegin(); entry != dic.cend() && wanted != keys.byName.cend(); ++entry) {
        while (wanted != keys.byName.cend() && wanted->name < entry.key())
            ++wanted;
        if (wanted != keys.byName.cend() && wanted->name == entry.key())
            wanted->read(m, entry.value());
    }
    // Keys missing from the map leave these variants invalid; they become empty strings, as
    // present nulls do through keptOf.
    for (QVariant *id : {&m.QD_ThemeID, &m.QD_UserID, &m.QD_Address})
        if (!id->isValid())
            *id = QVariant(QString(QLatin1String("")));

    const QVariant grade = dic.value(QStringLiteral("Grade"));
    // Only a null grade gets the default name. Any other value is converted to an integer and
    // named by changeGrade.
    m.QD_Grade =
        VariantText::isNull(grade) ? QStringLiteral("高中") : changeGrade(VariantText::intValue(grade));
    const QVariant sendTime = dic.value(QStringLiteral("SendTime"));
    // A null send time leaves a null string; otherwise the text becomes an age measured against
    // now.
    m.QD_SendTime =
        VariantText::isNull(sendTime) ? QString() : StringFrame::returnUploadTime(textOf(sendTime), now);
    const QVariant showType = dic.value(QStringLiteral("AdverShowType"));
    // A null show type reads as "0", which QDFrame lays out as the text strip of 30 points per
    // advert.
    m.QD_AdverShowType = VariantText::isNull(showType) ? QStringLiteral("0") : textOf(showType);
    m.QD_isAnimation = false;
    return m;
}

QString QDDataModel::changeGrade(int grade)
{
    return GradeTable::nameOf(grade);
}

QString QDDataModel::firstLargePicture() const
{
    if (QD_MediaList.isEmpty())
        return {};
    // The first entry is normalised to a map. An entry that is not a map yields an empty map, so
    // the lookup comes back null and an empty string is returned.
    const QVariant large =
        VariantText::normalised(QD_MediaList.first()).toMap().value(QStringLiteral("HDImageUrl"));
    return VariantText::isNull(large) ? QString() : VariantText::text(large);
}
