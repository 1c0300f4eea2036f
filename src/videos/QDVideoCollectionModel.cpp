/*
 * Turns server records into video models. Each key is read through VideoRecordText by its kind
 * (text, count or cover size), and a reply's list is mapped entry by entry, keeping its order.
 */
#include "QDVideoCollectionModel.h"

#include "VideoRecordText.h"

#include "platform/util/VariantText.h"

QDVideoCollectionModel QDVideoCollectionModel::QDVideoCollectionModelDict(const QVariantMap &dict)
{
    QDVideoCollectionModel model;
    // Only the keys read here reach the model, and any other key of the record is dropped.
    model.VideoM_MsgID = VideoRecordText::text(dict, "MsgID");
    model.VideoM_MediaID = VideoRecordText::text(dict, "MediaID");
    model.VideoM_UserID = VideoRecordText::text(dict, "UserID");
    model.VideoM_Name = VideoRecordText::text(dict, "Name");
    model.VideoM_VideoTitle = VideoRecordText::text(dict, "VideoTitle");
    model.VideoM_VideoContent = VideoRecordText::text(dict, "VideoContent");
    model.VideoM_HeadPhotoUrl = VideoRecordText::text(dict, "HeadPhotoUrl");
    model.VideoM_CoverImageUrl = VideoRecordText::text(dict, "CoverImageUrl");
    model.VideoM_CreateDate = VideoRecordText::text(dict, "CreateDate");
    model.VideoM_ReadCount = VideoRecordText::count(dict, "ReadCount");
    model.VideoM_CommCount = VideoRecordText::count(dict, "CommCount");
    model.VideoM_PraiseCount = VideoRecordText::count(dict, "PraiseCount");
    // The Is* flags are read as counts, so they follow the same whole-number text rule as the
    // counts rather than being kept as booleans.
    model.VideoM_IsAttention = VideoRecordText::count(dict, "IsAttention");
    model.VideoM_IsCollection = VideoRecordText::count(dict, "IsCollection");
    model.VideoM_IsPraise = VideoRecordText::count(dict, "IsPraise");
    model.VideoM_CoverImageWidth = VideoRecordText::size(dict, "CoverImageWidth");
    model.VideoM_CoverImageHeight = VideoRecordText::size(dict, "CoverImageHeight");
    return model;
}

QList<QDVideoCollectionModel> QDVideoCollectionModel::modelsWithArray(const QVariantList &list)
{
    QList<QDVideoCollectionModel> models;
    // Exactly one model is appended per entry, so the list can be reserved at the input's size.
    models.reserve(list.size());
    for (const QVariant &entry : list)
        models.append(QDVideoCollectionModelDict(VariantText::normalised(entry).toMap()));
    return models;
}
