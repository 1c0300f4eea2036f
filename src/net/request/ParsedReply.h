#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What one request to the application server came back with, read once by the transport so that
// no screen parses reply text itself (the reading rules are ReplyConvention's).
//
// finished(): an HTTP reply arrived and its body was read whole, whatever its status. Anything
// else (no connection, a body cut off, the deadline, a body that could not be sent) is a failure,
// with errorString() saying why and no body.
class ParsedReply
{
public:
    ParsedReply() = default;
    // A reply that arrived whole with this status and body.
    static ParsedReply fromBody(int statusCode, const QByteArray &body);
    // No reply.
    static ParsedReply failure(const QString &errorString);

    bool finished() const { return m_finished; }
    // HTTP status of the reply; 0 without one.
    int statusCode() const { return m_statusCode; }
    bool isHttpSuccess() const { return m_statusCode >= 200 && m_statusCode <= 299; }
    QString errorString() const { return m_errorString; }

    // The body byte for byte, and as UTF-8 text.
    QByteArray raw() const { return m_raw; }
    QString text() const { return QString::fromUtf8(m_raw); }

    // The body is a JSON object (the reply convention's outer layer).
    bool isObject() const { return m_object.has_value(); }
    // That object; empty when the body is not one.
    QVariantMap object() const { return m_object.value_or(QVariantMap()); }
    // One key of the object, as decoded (a JSON null stays a null variant).
    QVariant field(const QString &key) const { return object().value(key); }
    bool hasField(const QString &key) const { return m_object && m_object->contains(key); }

    // "Code" as text ("10001"); empty when absent, null or not a whole number.
    QString code() const;
    // "Code" is "10000".
    bool isSuccess() const;

    // "Value" as the server sent it (JSON text), for readers that store it unparsed; empty when
    // it is absent, null or not text.
    QString valueText() const;
    // "Value" parsed a second time: a map, a list, or an invalid QVariant when it is neither.
    QVariant value() const { return m_value; }
    std::optional<QVariantMap> valueObject() const;
    std::optional<QVariantList> valueList() const;

private:
    bool m_finished = false;
    int m_statusCode = 0;
    QString m_errorString;
    QByteArray m_raw;
    std::optional<QVariantMap> m_object;
    QVariant m_value;
};
