#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One nearby user, as one object of the nearby list's "UserList" gives it. Numbers arrive as JSON
// numbers or as text holding one; a null or unreadable value counts as empty text or 0.
struct KNeighbouringModel
{
    QString UserID;
    QString address;
    QString distance;
    QString HeadPhotoUrl;
    QString Name;
    int Sex = 0;
    QString Birthday;
    int Level = 0;
    int UserType = 0;
    QString SubjectID;
    int Grade = 0;
    int ReadCount = 0;
    int AttUserCount = 0;
    int ToAttUserCount = 0;
    int DymCount = 0;
    int VideoCount = 0;
    int IsAttention = 0;

    static KNeighbouringModel neighbouringWithDict(const QVariantMap &dict);
    // Every map of list, in order; other entries are skipped.
    static QList<KNeighbouringModel> neighbouring(const QVariantList &list);
};
