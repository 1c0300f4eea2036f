/*
 * Builds member models from a server dictionary, one shared model per entry, which the member
 * strip and the member list both use.
 */
#include "BriefIntroductionModel.h"

#include "platform/util/VariantText.h"

void BriefIntroductionModel::initWithDict(const QVariantMap &dic)
{
    // Only keys present in the dictionary overwrite a field, and `VariantText` decides what counts
    // as null.
    const auto text = [&dic](const char *key, QString &field) {
        const auto found = dic.constFind(QLatin1String(key));
        if (found != dic.constEnd())
            field = VariantText::isNull(*found) ? QString() : VariantText::text(*found);
    };
    text("ID", BF_ID);
    text("HeadPhotoUrl", BF_HeaderUrl);
    text("Name", BF_UserName);
    // "IsAdmin" is read as an integer, so any nonzero value marks an administrator.
    if (dic.contains(QStringLiteral("IsAdmin")))
        BF_IsAdmin = VariantText::intValue(dic.value(QStringLiteral("IsAdmin")));
}

// Each call starts from a fresh model, so any key the dictionary lacks stays "" or 0.
std::shared_ptr<BriefIntroductionModel> BriefIntroductionModel::BFDataModelWithDict(const QVariantMap &dic)
{
    auto model = std::make_shared<BriefIntroductionModel>();
    model->initWithDict(dic);
    return model;
}
