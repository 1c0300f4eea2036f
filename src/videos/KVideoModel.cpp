/*
 * Fills a KVideoModel from a server dictionary by converting each of its fifteen keys through
 * StringFrame::ToString, and turns a list of such dictionaries into models in the same order.
 */
#include "KVideoModel.h"

#include "kit/util/StringFrame.h"

void KVideoModel::initWithDict(const QVariantMap &dict)
{
    // Every field is reassigned, so reusing a model keeps nothing from its previous dictionary.
    const auto text = [&dict](const char *key) {
        return StringFrame::ToString(dict.value(QLatin1String(key)));
    };
    VideoTitle = text("VideoTitle");
    CoverImageUrl = text("CoverImageUrl");
    ReadCount = text("ReadCount");
    MsgID = text("MsgID");
    UserID = text("UserID");
    MediaID = text("MediaID");
    VideoContent = text("VideoContent");
    CreateDate = text("CreateDate");
    CommCount = text("CommCount");
    PraiseCount = text("PraiseCount");
    IsPraise = text("IsPraise");
    IsAttention = text("IsAttention");
    IsCollection = text("IsCollection");
    CoverImageWidth = text("CoverImageWidth");
    CoverImageHeight = text("CoverImageHeight");
}

QList<KVideoModel> KVideoModel::loadVideoArray(const QVariantList &list)
{
    QList<KVideoModel> models;
    models.reserve(list.size());
    for (const QVariant &entry : list)
        models.append(KVideoModel(entry.toMap()));
    return models;
}
