#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// One row of a theme list as the server sent it. Values are held as text, except the identifiers
// and the place, which are kept as they come; a null (or absent) value becomes "", a null grade
// "高中", a null advert kind "0" and a null list an empty list. Nothing is validated.
class QDDataModel
{
public:
    static QDDataModel QDDataModelWithDict(const QVariantMap &dic);
    // The send time's age is taken against now, once, so a list shows the age at load time.
    static QDDataModel QDDataModelWithDict(const QVariantMap &dic, const QDateTime &now);

    // "小一" to "大四" for 1 to 16; a null string (no grade) for any other number.
    static QString changeGrade(int grade);

    // The large picture of the first media entry ("HDImageUrl"); empty when there is none.
    QString firstLargePicture() const;

    QVariant QD_ThemeID;
    QVariant QD_UserID;
    QVariant QD_Address;
    QString QD_Grade;
    QString QD_Title;
    QString QD_MediaType;
    QString QD_type;
    QString QD_SubjectID;
    QString QD_IsShareOrType;
    QString QD_ShareComm;
    QString QD_SharedMessageID;
    QString QD_Content;
    QString QD_SendTime;
    QString QD_State;
    QString QD_PostUserName;
    QString QD_HeadImagePath;
    QString QD_PraiseNum;
    QString QD_IsAttention;
    QString QD_IsPraise;
    QString QD_IsCollection;
    QString QD_CommNum;
    QString QD_ShareNum;
    QString QD_IsHaveMedia;
    QString QD_IsHaveAdver;
    QVariantList QD_MediaList;
    QVariantList QD_AdverList;
    QString QD_AdverShowType;
    bool QD_isAnimation = false;
};
