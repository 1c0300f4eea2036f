#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A collected news item or image-text tutorial as a list entry sends it. Nulls read as empty
// text; the three counts read "0" when their key is missing.
struct NewsModel
{
    QString NM_ID;
    QString NM_Title;
    QString NM_CoverType;
    QString NM_PublisherName;
    QVariant NM_CoverList;
    // "yyyy.MM.dd HH:mm" when sent as "yyyy-MM-dd HH:mm:ss.SSS", else as sent.
    QString NM_CreateDate;
    QString NM_Content;
    QString NM_IsCollection;
    QString NM_ReadCount;
    QString NM_UserID;

    static NewsModel NewsModelWithDict(const QVariantMap &dict);
    // The server's date-time with milliseconds as the list shows it; other text unchanged.
    static QString shownDate(const QString &sent);
};

// A collected academy (school) as its list entry sends it; nulls read as empty text.
struct InstitutionsModel
{
    QString IM_ID;
    QString IM_HeadPhotoUrl;
    QString IM_Name;
    QString IM_PorMaryID;
    QString IM_CRM_SchoolLevelStr;
    QString IM_SchoolTypeItem;
    QString IM_CRM_TestSubject;

    static InstitutionsModel InstitutionsModelWithDict(const QVariantMap &dict);
};
