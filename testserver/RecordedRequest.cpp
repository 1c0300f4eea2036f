/*
 * Looks up a recorded request's form fields and headers by linear scan, and the first match wins.
 * Field names must match exactly, header names match regardless of case, and a missing name gives
 * an empty result.
 */
#include "RecordedRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

bool RecordedRequest::hasField(const QString &name) const
{
    for (const auto &field : fields) {
        if (field.first == name)
            return true;
    }
    return false;
}

QByteArray RecordedRequest::field(const QString &name) const
{
    for (const auto &field : fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray();
}

QStringList RecordedRequest::fieldNames() const
{
    QStringList names;
    for (const auto &field : fields)
        names << field.first;
    return names;
}

QVariantMap RecordedRequest::param() const
{
    // A missing or non-JSON Param parses to a null document whose object, and so the map, is
    // empty.
    return QJsonDocument::fromJson(field(QStringLiteral("Param"))).object().toVariantMap();
}

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}
