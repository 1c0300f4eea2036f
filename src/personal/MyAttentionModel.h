#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One row of a follows or fans list, every field as text (a missing, null or blank value is empty
// text). The age is worked out from the birthday when the row is shown.
struct MyAttentionModel
{
    QString vk_HeadUrl; // "HeadPhotoUrl"
    QString vk_Leval;   // "Level"
    QString vk_Sex;     // "Sex": 1 male, 2 female
    QString vk_Name;    // "Name"
    QString vk_Age;     // "Birthday", "yyyy-MM-dd"
    QString vk_Subject; // "SubjectID", 1 to 8
    QString vk_Grade;   // "Grade", 1 to 16
    QString vk_UserID;  // "UserID"
    QString vk_State;   // "UserType": 1 student, 2 teacher, 3 institution
    qreal vk_CellHeight = 70;

    static MyAttentionModel AttentionDict(const QVariantMap &dict);
    static QList<MyAttentionModel> loadAttentionArray(const QVariantList &array);
};
