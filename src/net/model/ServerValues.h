#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The conversions the theme records apply to one server value. An absent key reads as null.
namespace ServerValues {

// The value as it comes; null gives "".
QVariant keptOf(const QVariantMap &dic, const char *key);
// The value's text (numbers as decimal text); null gives "".
QString textOf(const QVariantMap &dic, const char *key);
// The value's integer reading as decimal text ("02" -> "2", 4.0 -> "4"); null gives "".
QString integerTextOf(const QVariantMap &dic, const char *key);
// The array as it comes (null entries kept); null or anything that is no array gives an empty list.
QVariantList listOf(const QVariantMap &dic, const char *key);

} // namespace ServerValues
