/*
 * Reads server dictionaries into NewsModel and InstitutionsModel. Text fields go through
 * VariantText::text. Counts go through newsCount, which tells a missing key apart from a null
 * value. The creation date is reformatted for display when it parses.
 */
#include "NewsModel.h"

#include "platform/util/VariantText.h"

#include <QDateTime>

namespace {

QString newsText(const QVariantMap &dict, const char *key)
{
    return VariantText::text(dict.value(QLatin1String(key)));
}

// A count: "0" when missing, empty when null, else its whole number.
QString newsCount(const QVariantMap &dict, const char *key)
{
    // constFind is used rather than value() so that a missing key ("0") and a key present but null
    // (empty) give different results.
    const auto found = dict.constFind(QLatin1String(key));
    if (found == dict.constEnd())
        return QStringLiteral("0");
    if (VariantText::isNull(*found))
        return QString();
    return QString::number(VariantText::intValue(*found));
}

} // namespace

QString NewsModel::shownDate(const QString &sent)
{
    const QDateTime at = QDateTime::fromString(sent, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A string that does not match the pattern exactly, milliseconds included, fails to parse and
    // is shown unchanged.
    return at.isValid() ? at.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : sent;
}

NewsModel NewsModel::NewsModelWithDict(const QVariantMap &dict)
{
    NewsModel model;
    model.NM_ID = newsText(dict, "ID");
    model.NM_Title = newsText(dict, "Title");
    // CoverType is read like a count, so a missing key gives "0" rather than empty text.
    model.NM_CoverType = newsCount(dict, "CoverType");
    model.NM_PublisherName = newsText(dict, "PublisherName");
    const QVariant covers = dict.value(QStringLiteral("CoverList"));
    // A null cover list becomes an empty-string QVariant; any other value is kept after
    // VariantText::normalised, so NM_CoverList can hold a non-text value.
    model.NM_CoverList = VariantText::isNull(covers) ? QVariant(QString()) : VariantText::normalised(covers);
    model.NM_CreateDate = shownDate(newsText(dict, "CreateDate"));
    model.NM_Content = newsText(dict, "Content");
    model.NM_IsCollection = newsCount(dict, "IsCollection");
    model.NM_ReadCount = newsCount(dict, "ReadCount");
    model.NM_UserID = newsText(dict, "UserID");
    return model;
}

InstitutionsModel InstitutionsModel::InstitutionsModelWithDict(const QVariantMap &dict)
{
    InstitutionsModel model;
    model.IM_ID = newsText(dict, "ID");
    model.IM_HeadPhotoUrl = newsText(dict, "HeadPhotoUrl");
    model.IM_Name = newsText(dict, "Name");
    model.IM_PorMaryID = newsText(dict, "PorMaryID");
    model.IM_CRM_SchoolLevelStr = newsText(dict, "CRM_SchoolLevelStr");
    model.IM_SchoolTypeItem = newsText(dict, "SchoolTypeItem");
    model.IM_CRM_TestSubject = newsText(dict, "CRM_TestSubject");
    return model;
}
