#include "QDVideoCollectionModel.h"

#include "platform/util/VariantText.h"

namespace {
QString textRule(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    if (!dict.contains(name))
        return {};
    const QVariant value = dict.value(name);
    return VariantText::isNull(value) ? QStringLiteral("") : VariantText::text(value);
}

QString countRule(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    return QString::number(VariantText::isNull(value) ? 0 : VariantText::intValue(value));
}

QString sizeRule(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    const QVariant value = dict.value(name);
    if (dict.contains(name) && VariantText::isNull(value))
        return QStringLiteral("");
    return QString::number(VariantText::intValue(value));
}
} // namespace

QDVideoCollectionModel QDVideoCollectionModel::QDVideoCollectionModelDict(const QVariantMap &dict)
{
    QDVideoCollectionModel model;
    model.VideoM_MsgID = textRule(dict, "MsgID");
    model.VideoM_MediaID = textRule(dict, "MediaID");
    model.VideoM_UserID = textRule(dict, "UserID");
    model.VideoM_Name = textRule(dict, "Name");
    model.VideoM_VideoTitle = textRule(dict, "VideoTitle");
    model.VideoM_VideoContent = textRule(dict, "VideoContent");
    model.VideoM_HeadPhotoUrl = textRule(dict, "HeadPhotoUrl");
    model.VideoM_CoverImageUrl = textRule(dict, "CoverImageUrl");
    model.VideoM_CreateDate = textRule(dict, "CreateDate");
    model.VideoM_ReadCount = countRule(dict, "ReadCount");
    model.VideoM_CommCount = countRule(dict, "CommCount");
    model.VideoM_PraiseCount = countRule(dict, "PraiseCount");
    model.VideoM_IsAttention = countRule(dict, "IsAttention");
    model.VideoM_IsCollection = countRule(dict, "IsCollection");
    model.VideoM_IsPraise = countRule(dict, "IsPraise");
    model.VideoM_CoverImageWidth = sizeRule(dict, "CoverImageWidth");
    model.VideoM_CoverImageHeight = sizeRule(dict, "CoverImageHeight");
    return model;
}

QList<QDVideoCollectionModel> QDVideoCollectionModel::modelsWithArray(const QVariantList &list)
{
    QList<QDVideoCollectionModel> models;
    models.reserve(list.size());
    for (const QVariant &entry : list)
        models.append(QDVideoCollectionModelDict(VariantText::normalised(entry).toMap()));
    return models;
}
