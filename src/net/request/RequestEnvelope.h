#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

// One form field, name and value, in the order it goes on the wire.
using FormField = QPair<QString, QString>;
using FormFields = QList<FormField>;

// The six fields every request to the application server carries, and their wire encodings.
class RequestEnvelope
{
public:
    // "MsgID", "SourceCode", "Sign", "AppVersion", "Action", "Param", in this order. An absent
    // dictionary still sends "Param", with an empty value; an empty dictionary sends "{}".
    static FormFields fields(const QString &action, const std::optional<QVariantMap> &params);
    // The first five fields only (the signature request sends no "Param").
    static FormFields fieldsWithoutParam(const QString &action);
    // Compact JSON text of the dictionary; non-ASCII characters stay as they are.
    static QString paramText(const QVariantMap &params);
    // name=value pairs joined by "&", names and values percent-encoded as UTF-8. Every reserved
    // character is encoded, so a "+" arrives as "+" and not as a space.
    static QByteArray urlEncoded(const FormFields &fields);

    static QString msgID() { return QStringLiteral("tamor0000000"); }
    static QString sourceCode() { return QStringLiteral("202"); }
    static QString appVersion() { return QStringLiteral("1.0.0"); }
};
