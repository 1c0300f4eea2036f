/*
 * Turns server rows, given as variant maps, into MyAttentionModel values. loadAttentionArray
 * passes each list entry through AttentionDict, which copies every field as text from its server
 * key.
 */
#include "MyAttentionModel.h"

#include "kit/util/StringFrame.h"

MyAttentionModel MyAttentionModel::AttentionDict(const QVariantMap &dict)
{
    // Every field is read the same way, so the server key named here is the only thing that
    // differs from one field to the next.
    const auto text = [&dict](const char *key) {
        return StringFrame::ToString(dict.value(QLatin1String(key)));
    };
    MyAttentionModel model;
    model.vk_HeadUrl = text("HeadPhotoUrl");
    model.vk_Leval = text("Level");
    model.vk_Sex = text("Sex");
    model.vk_Name = text("Name");
    model.vk_Age = text("Birthday");
    model.vk_Subject = text("SubjectID");
    model.vk_Grade = text("Grade");
    model.vk_UserID = text("UserID");
    model.vk_State = text("UserType");
    return model;
}

QList<MyAttentionModel> MyAttentionModel::loadAttentionArray(const QVariantList &array)
{
    QList<MyAttentionModel> models;
    models.reserve(array.size());
    for (const QVariant &row : array)
        models.append(AttentionDict(row.toMap()));
    return models;
}
