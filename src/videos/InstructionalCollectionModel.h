#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One teaching video as the server describes it, every value held as text. A null value gives
// "" ("0" for the read count); a missing key leaves a text without a value and the read count and
// cover sizes "0". Numbers are held as the decimal text of their whole value.
class InstructionalCollectionModel
{
public:
    static InstructionalCollectionModel QDInstructionalCollectionModelDict(const QVariantMap &dict);
    // The records of a reply's list, in order; entries that are no dictionary count as empty ones.
    static QList<InstructionalCollectionModel> modelsWithArray(const QVariantList &list);

    QString InstructionalM_MsgID;
    QString InstructionalM_MediaID;
    QString InstructionalM_UserID;
    QString InstructionalM_Name;
    QString InstructionalM_VideoTitle;
    QString InstructionalM_VideoContent;
    QString InstructionalM_CoverImageUrl;
    QString InstructionalM_CoverImageWidth;
    QString InstructionalM_CoverImageHeight;
    QString InstructionalM_CreateDate;
    QString InstructionalM_ReadCount;
};
