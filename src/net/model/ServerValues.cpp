/*
 * Reads one key and applies one conversion to it. valueOf() is the single lookup, so an absent key
 * and a JSON null both reach the same VariantText null test.
 */
#include "ServerValues.h"

#include "platform/util/VariantText.h"

namespace ServerValues {

namespace {
QVariant valueOf(const QVariantMap &dic, const char *key)
{
    return dic.value(QLatin1String(key));
}
} // namespace

QVariant keptOf(const QVariantMap &dic, const char *key)
{
    const QVariant value = valueOf(dic, key);
    // A null value becomes an explicit empty-string variant, not a null one.
    return VariantText::isNull(value) ? QVariant(QString(QLatin1String(""))) : VariantText::normalised(value);
}

QString textOf(const QVariantMap &dic, const char *key)
{
    return VariantText::text(valueOf(dic, key));
}

QString integerTextOf(const QVariantMap &dic, const char *key)
{
    const QVariant value = valueOf(dic, key);
    return VariantText::isNull(value) ? QString() : QString::number(VariantText::intValue(value));
}

QVariantList listOf(const QVariantMap &dic, const char *key)
{
    const QVariant value = VariantText::normalised(valueOf(dic, key));
    const int typeId = value.typeId();
    // A string list counts as an array and comes back as string entries. A map or a scalar gives
    // an empty list.
    const bool isList = typeId == QMetaType::QVariantList || typeId == QMetaType::QStringList;
    return isList ? value.toList() : QVariantList();
}

} // namespace ServerValues
