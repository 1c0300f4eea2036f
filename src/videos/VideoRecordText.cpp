/*
 * Reads reply dictionary values as text, each function with its own rule for null and missing
 * keys.
 */
#include "VideoRecordText.h"

#include "platform/util/VariantText.h"

QString VideoRecordText::text(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    // A missing key returns a null QString, which differs from the empty "" returned for a null
    // value.
    if (!dict.contains(name))
        return {};
    const QVariant value = dict.value(name);
    return VariantText::isNull(value) ? QStringLiteral("") : VariantText::text(value);
}

QString VideoRecordText::count(const QVariantMap &dict, const char *key)
{
    const QVariant value = dict.value(QLatin1String(key));
    return QString::number(VariantText::isNull(value) ? 0 : VariantText::intValue(value));
}

QString VideoRecordText::size(const QVariantMap &dict, const char *key)
{
    const QString name = QLatin1String(key);
    const QVariant value = dict.value(name);
    // A present null gives "". A missing key falls through to intValue of an invalid QVariant.
    if (dict.contains(name) && VariantText::isNull(value))
        return QStringLiteral("");
    return QString::number(VariantText::intValue(value));
}
