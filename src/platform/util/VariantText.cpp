/*
 * Converts loosely typed variants, JSON wrappers among them, into text and integers. Each public
 * call first unwraps JSON types through normalised. It treats invalid, null and nullptr values as
 * null, which gives empty text or 0.
 */
#include "VariantText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

bool isRealType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

QString realText(double number)
{
    // Integral values print as integers, as a JSON reader hands 1.0 and 1 alike.
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    // Below 2^53 every whole double is exact and fits a qint64, so 3.0 prints as 3; larger,
    // fractional or infinite values take the shortest g form instead.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < exactLimit)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// Cut toward zero; a NaN or a number beyond int is not a number (0), as converting it is undefined.
int intOrZero(double number)
{
    const double whole = std::trunc(number);
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Written as a negated test so NaN, which fails both comparisons, is rejected too: 3e9 gives 0
    // while -7.9 gives -7.
    if (!(whole >= low && whole <= high))
        return 0;
    return static_cast<int>(whole);
}

int leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    // Digits accumulate in a double, so a long digit run cannot overflow while it is read, and
    // intOrZero then rejects anything beyond int. " -3x" gives -3, "7.9" stops at the dot with 7,
    // "abc" gives 0.
    double magnitude = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
    return intOrZero(negative ? -magnitude : magnitude);
}

} // namespace

QVariant VariantText::normalised(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QJsonValue>())
        return value.value<QJsonValue>().toVariant();
    if (type == QMetaType::fromType<QJsonObject>())
        return value.value<QJsonObject>().toVariantMap();
    if (type == QMetaType::fromType<QJsonArray>())
        return value.value<QJsonArray>().toVariantList();
    return value;
}

bool VariantText::isNull(const QVariant &value)
{
    const QVariant plain = normalised(value);
    return !plain.isValid() || plain.isNull() || plain.metaType() == QMetaType::fromType<std::nullptr_t>();
}

QString VariantText::text(const QVariant &value)
{
    if (isNull(value))
        return QString();
    const QVariant plain = normalised(value);
    const int typeId = plain.typeId();
    if (typeId == QMetaType::Bool)
        return plain.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isRealType(typeId))
        return realText(plain.toDouble());
    return plain.toString();
}

int VariantText::intValue(const QVariant &value)
{
    if (isNull(value))
        return 0;
    const QVariant plain = normalised(value);
    const int typeId = plain.typeId();
    if (typeId == QMetaType::QString)
        return leadingInteger(plain.toString());
    if (typeId == QMetaType::QByteArray)
        return leadingInteger(QString::fromUtf8(plain.toByteArray()));
    bool ok = false;
    const double number = plain.toDouble(&ok);
    return ok ? intOrZero(number) : 0;
}
