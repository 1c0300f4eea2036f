#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One entertainment video as the server describes it, every value held as text. Texts keep their
// value (null becomes ""); counts are whole numbers ("12" and 12 give "12", null and junk "0");
// cover sizes are whole numbers, null giving "". A missing text key leaves a null string.
class QDVideoCollectionModel
{
public:
    static QDVideoCollectionModel QDVideoCollectionModelDict(const QVariantMap &dict);
    // The records of a reply's list, in order; entries that are no dictionary count as empty ones.
    static QList<QDVideoCollectionModel> modelsWithArray(const QVariantList &list);

    QString VideoM_MsgID;
    QString VideoM_MediaID;
    QString VideoM_UserID;
    QString VideoM_Name;
    QString VideoM_VideoTitle;
    QString VideoM_VideoContent;
    QString VideoM_HeadPhotoUrl;
    QString VideoM_CoverImageUrl;
    QString VideoM_CreateDate;
    QString VideoM_ReadCount;
    QString VideoM_CommCount;
    QString VideoM_PraiseCount;
    QString VideoM_IsAttention;
    QString VideoM_IsCollection;
    QString VideoM_IsPraise;
    QString VideoM_CoverImageWidth;
    QString VideoM_CoverImageHeight;
};
