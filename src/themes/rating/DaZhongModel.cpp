/*
 * Reads one rating's four text fields from a reply dictionary, each kept as text.
 */
#include "DaZhongModel.h"

#include "platform/util/VariantText.h"

namespace {
void read(const QVariantMap &dict, const char *key, QString &field)
{
    const auto it = dict.constFind(QLatin1String(key));
    if (it == dict.constEnd())
        return;
    // A present key with a null value becomes empty text. A missing key returns early, so the
    // field keeps its prior value.
    field = VariantText::isNull(*it) ? QStringLiteral("") : VariantText::text(*it);
}
} // namespace

DaZhongModel DaZhongModel::DZDataModelWithDict(const QVariantMap &dict)
{
    return DaZhongModel(dict);
}

void DaZhongModel::initWithDict(const QVariantMap &dict)
{
    read(dict, "UserID", m_userID);
    read(dict, "Name", m_name);
    read(dict, "HeadPhotoUrl", m_headPhotoUrl);
    read(dict, "Meanscore", m_meanscore);
}
