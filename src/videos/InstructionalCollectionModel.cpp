/*
 * Turns server dictionaries into teaching video records, reading each field under its own key.
 * Cover width and height go through the size reader, the read count through the count reader, and
 * everything else is read as text.
 */
#include "InstructionalCollectionModel.h"

#include "VideoRecordText.h"

#include "platform/util/VariantText.h"

InstructionalCollectionModel
InstructionalCollectionModel::QDInstructionalCollectionModelDict(const QVariantMap &dict)
{
    InstructionalCollectionModel model;
    // Only these eleven keys are read, and any other key in the dictionary is ignored.
    model.InstructionalM_MsgID = VideoRecordText::text(dict, "MsgID");
    model.InstructionalM_MediaID = VideoRecordText::text(dict, "MediaID");
    model.InstructionalM_UserID = VideoRecordText::text(dict, "UserID");
    model.InstructionalM_Name = VideoRecordText::text(dict, "Name");
    model.InstructionalM_VideoTitle = VideoRecordText::text(dict, "VideoTitle");
    model.InstructionalM_VideoContent = VideoRecordText::text(dict, "VideoContent");
    model.InstructionalM_CoverImageUrl = VideoRecordText::text(dict, "CoverImageUrl");
    model.InstructionalM_CoverImageWidth = VideoRecordText::size(dict, "CoverImageWidth");
    model.InstructionalM_CoverImageHeight = VideoRecordText::size(dict, "CoverImageHeight");
    model.InstructionalM_CreateDate = VideoRecordText::text(dict, "CreateDate");
    model.InstructionalM_ReadCount = VideoRecordText::count(dict, "ReadCount");
    return model;
}

QList<InstructionalCollectionModel> InstructionalCollectionModel::modelsWithArray(const QVariantList &list)
{
    QList<InstructionalCollectionModel> models;
    // The result keeps the input's order and length, one record per entry, with space reserved up
    // front.
    models.reserve(list.size());
    for (const QVariant &entry : list)
        models.append(QDInstructionalCollectionModelDict(VariantText::normalised(entry).toMap()));
    return models;
}
