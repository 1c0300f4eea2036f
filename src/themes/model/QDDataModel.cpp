#include "QDDataModel.h"

#include "kit/util/StringFrame.h"
#include "net/convert/GradeTable.h"
#include "net/model/ServerValues.h"
#include "platform/util/VariantText.h"

QDDataModel QDDataModel::QDDataModelWithDict(const QVariantMap &dic)
{
    return QDDataModelWithDict(dic, QDateTime::currentDateTime());
}

QDDataModel QDDataModel::QDDataModelWithDict(const QVariantMap &dic, const QDateTime &now)
{
    using namespace ServerValues;
    QDDataModel m;
    m.QD_ThemeID = keptOf(dic, "ThemeID");
    m.QD_UserID = keptOf(dic, "UserID");
    m.QD_Address = keptOf(dic, "Address");
    const QVariant grade = dic.value(QStringLiteral("Grade"));
    m.QD_Grade =
        VariantText::isNull(grade) ? QStringLiteral("高中") : changeGrade(VariantText::intValue(grade));
    m.QD_Title = textOf(dic, "Title");
    m.QD_MediaType = textOf(dic, "MediaType");
    m.QD_type = textOf(dic, "type");
    m.QD_SubjectID = textOf(dic, "SubjectID");
    m.QD_IsShareOrType = textOf(dic, "IsShareOrType");
    m.QD_ShareComm = textOf(dic, "ShareComm");
    m.QD_SharedMessageID = textOf(dic, "SharedMessageID");
    m.QD_Content = textOf(dic, "Content");
    const QVariant sendTime = dic.value(QStringLiteral("SendTime"));
    m.QD_SendTime = VariantText::isNull(sendTime)
                        ? QString()
                        : StringFrame::returnUploadTime(VariantText::text(sendTime), now);
    m.QD_State = textOf(dic, "State");
    m.QD_PostUserName = textOf(dic, "PostUserName");
    m.QD_HeadImagePath = textOf(dic, "HeadImagePath");
    m.QD_PraiseNum = textOf(dic, "PraiseNum");
    m.QD_IsAttention = textOf(dic, "IsAttention");
    m.QD_IsPraise = textOf(dic, "IsPraise");
    m.QD_IsCollection = textOf(dic, "IsCollection");
    m.QD_CommNum = textOf(dic, "CommNum");
    m.QD_ShareNum = textOf(dic, "ShareNum");
    m.QD_IsHaveMedia = textOf(dic, "IsHaveMedia");
    m.QD_IsHaveAdver = textOf(dic, "IsHaveAdver");
    m.QD_MediaList = listOf(dic, "MediaList");
    m.QD_AdverList = listOf(dic, "AdverList");
    const QVariant showType = dic.value(QStringLiteral("AdverShowType"));
    m.QD_AdverShowType = VariantText::isNull(showType) ? QStringLiteral("0") : VariantText::text(showType);
    m.QD_isAnimation = false;
    return m;
}

QString QDDataModel::changeGrade(int grade)
{
    return GradeTable::nameOf(grade);
}
