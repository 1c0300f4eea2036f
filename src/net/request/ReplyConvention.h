#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// How every reply of the application server is read: a JSON object whose "Code" is "10000" on
// success and whose "Value" is JSON text, parsed a second time for the payload. Every reader is
// total: bad input gives nothing, never a crash.
class ReplyConvention
{
public:
    // The reply body as a JSON object; nothing when it is not JSON or not an object.
    static std::optional<QVariantMap> parse(const QByteArray &body);
    static std::optional<QVariantMap> parse(const QString &body);

    // "Code" as text ("10001"); a number sent as a number gives its decimal text. Empty when the
    // reply has no "Code", it is null, or a number that is not whole or lies beyond 64 bits.
    static QString code(const QVariantMap &reply);
    // "Code" is the text "10000" or the number 10000.
    static bool isSuccess(const QVariantMap &reply);
    // The body is a JSON object with a successful "Code".
    static bool isSuccess(const QByteArray &body);

    // "Value" as the server sent it (JSON text), for readers that store it unparsed. Empty when
    // absent or null.
    static QString valueText(const QVariantMap &reply);
    // "Value" parsed a second time: a map or a list; an invalid QVariant when it is not JSON text.
    // A "Value" that already is an object or a list is taken as it is.
    static QVariant value(const QVariantMap &reply);
    // The payload when it is an object, respectively a list; nothing otherwise.
    static std::optional<QVariantMap> valueObject(const QVariantMap &reply);
    static std::optional<QVariantList> valueList(const QVariantMap &reply);

    // JSON text (object or list) parsed; an invalid QVariant when it is not JSON.
    static QVariant parseJsonText(const QString &text);

    static QString successCode() { return QStringLiteral("10000"); }
};
