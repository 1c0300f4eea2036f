#include "InstructionalCollectionModel.h"

#include "platform/util/VariantText.h"

namespace {
QString teachingText(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    if (!dict.contains(name))
        return {};
    const QVariant value = dict.value(name);
    return VariantText::isNull(value) ? QStringLiteral("") : VariantText::text(value);
}

// Sizes: a null value reads "", a missing one "0".
QString teachingSize(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    if (!dict.contains(name))
        return QStringLiteral("0");
    const QVariant value = dict.value(name);
    return VariantText::isNull(value) ? QStringLiteral("") : QString::number(VariantText::intValue(value));
}

QString teachingCount(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    return QString::number(VariantText::isNull(value) ? 0 : VariantText::intValue(value));
}
} // namespace

InstructionalCollectionModel
InstructionalCollectionModel::QDInstructionalCollectionModelDict(const QVariantMap &dict)
{
    InstructionalCollectionModel model;
    model.InstructionalM_MsgID = teachingText(dict, "MsgID");
    model.InstructionalM_MediaID = teachingText(dict, "MediaID");
    model.InstructionalM_UserID = teachingText(dict, "UserID");
    model.InstructionalM_Name = teachingText(dict, "Name");
    model.InstructionalM_VideoTitle = teachingText(dict, "VideoTitle");
    model.InstructionalM_VideoContent = teachingText(dict, "VideoContent");
    model.InstructionalM_CoverImageUrl = teachingText(dict, "CoverImageUrl");
    model.InstructionalM_CoverImageWidth = teachingSize(dict, "CoverImageWidth");
    model.InstructionalM_CoverImageHeight = teachingSize(dict, "CoverImageHeight");
    model.InstructionalM_CreateDate = teachingText(dict, "CreateDate");
    model.InstructionalM_ReadCount = teachingCount(dict, "ReadCount");
    return model;
}

QList<InstructionalCollectionModel> InstructionalCollectionModel::modelsWithArray(const QVariantList &list)
{
    QList<InstructionalCollectionModel> models;
    models.reserve(list.size());
    for (const QVariant &entry : list)
        models.append(QDInstructionalCollectionModelDict(VariantText::normalised(entry).toMap()));
    return models;
}
