/*
 * Sorts QVariant values into property-list node kinds and converts dates to and from seconds since
 * the property-list epoch. The writers call kindOf for each value to pick its encoding and
 * dictionaryOf to get a dictionary's entries in a fixed order. The date helpers work in UTC at
 * millisecond precision.
 */
#include "PlistValue.h"

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace PlistValue {

Kind kindOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return Kind::Dictionary;
    case QMetaType::QVariantList:
    // A QStringList counts as an array, so the writer reaches it through toList().
    case QMetaType::QStringList:
        return Kind::Array;
    case QMetaType::QString:
        return Kind::String;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Kind::Integer;
    case QMetaType::ULongLong:
        // For example 2^63 stored as ULongLong is Unsigned, while 5 stored as ULongLong is Integer
        // and is written through toLongLong().
        return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? Kind::Unsigned
                                                                                 : Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::QByteArray:
        return Kind::Data;
    case QMetaType::QDateTime:
        // An invalid date is None, so it is left out rather than written.
        return value.toDateTime().isValid() ? Kind::Date : Kind::None;
    case QMetaType::Nullptr:
    case QMetaType::UnknownType:
        return Kind::None;
    default:
        // Any other type Qt can turn into text is stored as that text and reads back as a QString,
        // not as its own type.
        return value.canConvert<QString>() ? Kind::String : Kind::None;
    }
}

QVariantMap dictionaryOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantHash)
        return value.toMap();
    QVariantMap map;
    const QVariantHash hash = value.toHash();
    // QVariantMap keeps keys sorted, so the entries come out in key order whatever order the hash
    // held them in.
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

double secondsSinceEpoch(const QDateTime &when)
{
    // 2001-01-01T00:00:01.5Z gives 978307201500 ms, minus 978307200000, which is 1.5 seconds.
    return double(when.toMSecsSinceEpoch() - epochOffsetSeconds * 1000) / 1000.0;
}

std::optional<QDateTime> dateFromSeconds(double seconds)
{
    // About 3 million years either way: far inside what QDateTime holds, far beyond any real date.
    constexpr double limit = 1e14;
    // NaN and infinities have no date, and the limit keeps the millisecond product below the range
    // of qint64.
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit)
        return std::nullopt;
    // Rounded to the nearest millisecond: 1.0004 seconds becomes 1000 ms, plus the epoch offset in
    // ms.
    const qint64 ms = qint64(std::llround(seconds * 1000.0)) + epochOffsetSeconds * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

} // namespace PlistValue
