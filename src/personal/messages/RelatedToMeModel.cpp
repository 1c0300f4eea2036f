/*
 * Builds one RelatedToMeModel from a server dictionary of the related-to-me list. Text fields are
 * read with ServerValues::textOf. Each integer field falls back to a fixed default when
 * VariantText reports its value as null. The one-argument builder ages "Date" against the current
 * time. The two-argument builder lets a caller use one moment for a whole page. The comment's
 * media kind is read from the first entry of its media list.
 */
#include "RelatedToMeModel.h"

#include "kit/util/StringFrame.h"
#include "net/convert/HelperClass.h"
#include "net/model/ServerValues.h"
#include "platform/util/VariantText.h"

namespace {
// The defaults passed below match the struct's initial values: -1 for CommIsDown, CommIsVoice,
// Grade and ThemeMediaType, and 0 for the lengths, CommMediaType and IsRead.
int relatedIntOf(const QVariantMap &dict, const char *key, int nullGives)
{
    const QVariant value = dict.value(QLatin1String(key));
    return VariantText::isNull(value) ? nullGives : VariantText::intValue(value);
}
} // namespace

RelatedToMeModel RelatedToMeModel::QDRelatedToMeModelWithDict(const QVariantMap &dict)
{
    return QDRelatedToMeModelWithDict(dict, QDateTime::currentDateTime());
}

RelatedToMeModel RelatedToMeModel::QDRelatedToMeModelWithDict(const QVariantMap &dict, const QDateTime &now)
{
    using ServerValues::textOf;
    RelatedToMeModel model;
    model.RTMM_CommContent = textOf(dict, "CommContent");
    model.RTMM_CommIsDown = relatedIntOf(dict, "CommIsDown", -1);
    model.RTMM_CommIsVoice = relatedIntOf(dict, "CommIsVoice", -1);
    model.RTMM_CommMediaID = textOf(dict, "CommMediaID");
    model.RTMM_CommMediaLength = relatedIntOf(dict, "CommMediaLength", 0);
    model.RTMM_CommMediaList = ServerValues::listOf(dict, "CommMediaList");
    model.RTMM_CommMediaType = relatedIntOf(dict, "CommMediaType", 0);
    model.RTMM_CommMediaUrl = textOf(dict, "CommMediaUrl");
    // "Date" is stored already turned into relative text, reckoned against now. The text does not
    // change later while the item stays in memory.
    model.RTMM_Date = StringFrame::returnUploadTime(textOf(dict, "Date"), now);
    model.RTMM_Grade = relatedIntOf(dict, "Grade", -1);
    // The grade text is made from the already defaulted Grade, so a null grade is converted as -1.
    model.RTMM_GradeStr = HelperClass::changeGrade(model.RTMM_Grade);
    model.RTMM_HeadImagePath = textOf(dict, "HeadImagePath");
    model.RTMM_IsRead = relatedIntOf(dict, "IsRead", 0);
    model.RTMM_Name = textOf(dict, "Name");
    model.RTMM_ThemeContent = textOf(dict, "ThemeContent");
    model.RTMM_ThemeID = textOf(dict, "ThemeID");
    model.RTMM_ThemeMediaLength = relatedIntOf(dict, "ThemeMediaLength", 0);
    model.RTMM_ThemeMediaType = relatedIntOf(dict, "ThemeMediaType", -1);
    model.RTMM_ThemeMediaID = textOf(dict, "ThemeMediaID");
    model.RTMM_ThemeMediaUrl = textOf(dict, "ThemeMediaUrl");
    model.RTMM_UserID = textOf(dict, "UserID");
    return model;
}

QVariantMap RelatedToMeModel::firstMedia() const
{
    return RTMM_CommMediaList.isEmpty() ? QVariantMap() : RTMM_CommMediaList.first().toMap();
}

int RelatedToMeModel::firstMediaType() const
{
    // The kind comes from the list entry's "MediaType", not from RTMM_CommMediaType.
    // isVoiceComment compares it with voiceMedia (2).
    return VariantText::intValue(firstMedia().value(QStringLiteral("MediaType")));
}
