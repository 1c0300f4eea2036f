/*
 * Reads the application server's reply envelope with Qt's JSON classes. The body is parsed into a
 * map, "Code" is turned into comparable text whatever JSON type it came as, and a text "Value" is
 * parsed a second time into a map or a list. Each reader returns an empty or absent result on
 * input of the wrong shape, so callers can chain them without checks of their own.
 */
#include "ReplyConvention.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace {
// A whole number inside the 64-bit range; nothing for a fraction, a NaN or a number beyond it
// (converting those to an integer is undefined).
std::optional<qint64> wholeNumber(double number)
{
    // 2^63 is exactly representable as a double, so the range check accepts -2^63 but rejects 2^63
    // itself, which would overflow qint64. The negated form also rejects a NaN, because every
    // comparison with NaN is false. For example, 10000.0 gives 10000, while 1.5 fails the trunc
    // test.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(number >= -limit && number < limit) || std::trunc(number) != number)
        return std::nullopt;
    return static_cast<qint64>(number);
}
} // namespace

std::optional<QVariantMap> ReplyConvention::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A valid JSON array or scalar at the top level is refused just like malformed text.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

std::optional<QVariantMap> ReplyConvention::parse(const QString &body)
{
    return parse(body.toUtf8());
}

QString ReplyConvention::code(const QVariantMap &reply)
{
    const QVariant code = reply.value(QStringLiteral("Code"));
    // Int and LongLong give their decimal text directly; a Double must first prove it is whole.
    // Any other type, such as a bool or a map, gives empty text.
    switch (code.typeId()) {
    case QMetaType::QString:
        return code.toString();
    case QMetaType::Double: {
        // JSON numbers arrive as double; only whole numbers are codes.
        const std::optional<qint64> number = wholeNumber(code.toDouble());
        return number ? QString::number(*number) : QString();
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(code.toLongLong());
    default:
        return QString();
    }
}

bool ReplyConvention::isSuccess(const QVariantMap &reply)
{
    // trimmed() lets a text code with surrounding blanks, such as " 10000", still count as
    // success.
    return code(reply).trimmed() == successCode();
}

bool ReplyConvention::isSuccess(const QByteArray &body)
{
    const std::optional<QVariantMap> reply = parse(body);
    return reply && isSuccess(*reply);
}

QString ReplyConvention::valueText(const QVariantMap &reply)
{
    const QVariant value = reply.value(QStringLiteral("Value"));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariant ReplyConvention::value(const QVariantMap &reply)
{
    const QVariant raw = reply.value(QStringLiteral("Value"));
    switch (raw.typeId()) {
    case QMetaType::QString:
        // Text that is not JSON, or JSON that is neither an object nor an array (such as "5"),
        // ends up as an invalid QVariant through parseJsonText.
        return parseJsonText(raw.toString());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return raw;
    default:
        return QVariant();
    }
}

std::optional<QVariantMap> ReplyConvention::valueObject(const QVariantMap &reply)
{
    // Goes through value(), so a text payload is parsed here and the type test sees the parsed
    // result.
    const QVariant payload = value(reply);
    if (payload.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return payload.toMap();
}

std::optional<QVariantList> ReplyConvention::valueList(const QVariantMap &reply)
{
    const QVariant payload = value(reply);
    if (payload.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return payload.toList();
}

QVariant ReplyConvention::parseJsonText(const QString &text)
{
    QJsonParseError error;
    // fromJson reads bytes, so the text is encoded to UTF-8 first.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return QVariant();
    if (document.isObject())
        return document.object().toVariantMap();
    if (document.isArray())
        return document.array().toVariantList();
    return QVariant();
}
