/*
 * Builds the form fields that go on each request to the application server and encodes them as a
 * url-encoded body. fields() is fieldsWithoutParam() plus one trailing "Param" entry.
 */
#include "RequestEnvelope.h"

#include "platform/services/AppConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

FormFields RequestEnvelope::fieldsWithoutParam(const QString &action)
{
    return {
        {QStringLiteral("MsgID"), msgID()},
        {QStringLiteral("SourceCode"), sourceCode()},
        {QStringLiteral("Sign"), AppConfig::instance().sign()},
        {QStringLiteral("AppVersion"), appVersion()},
        {QStringLiteral("Action"), action},
    };
}

FormFields RequestEnvelope::fields(const QString &action, const std::optional<QVariantMap> &params)
{
    FormFields result = fieldsWithoutParam(action);
    // An absent map still appends "Param" with an empty value, so the field count is the same
    // either way.
    result.append({QStringLiteral("Param"), params ? paramText(*params) : QString()});
    return result;
}

QString RequestEnvelope::paramText(const QVariantMap &params)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(params)).toJson(QJsonDocument::Compact));
}

QByteArray RequestEnvelope::urlEncoded(const FormFields &fields)
{
    QByteArray body;
    for (const FormField &field : fields) {
        // The "&" goes only between pairs: an empty list gives an empty body, and a single field
        // gives "name=value".
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first);
        body += '=';
        body += QUrl::toPercentEncoding(field.second);
    }
    return body;
}
