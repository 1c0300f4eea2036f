#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// One file part of a multipart body, as it arrived.
struct RecordedFilePart
{
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    qint64 size = 0;
    QByteArray bytes;
};

using RecordedFields = QList<QPair<QString, QByteArray>>;

// One request as the local server received it.
struct RecordedRequest
{
    QString method;
    QString path;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    RecordedFields fields; // decoded form fields, in wire order
    QList<RecordedFilePart> files;
    QByteArray body; // the raw body, byte for byte

    bool hasField(const QString &name) const;
    // First value of the field, decoded; empty when absent.
    QByteArray field(const QString &name) const;
    QString fieldText(const QString &name) const { return QString::fromUtf8(field(name)); }
    QStringList fieldNames() const;
    QString action() const { return fieldText(QStringLiteral("Action")); }
    // "Param" parsed as a JSON object; empty when absent or not JSON.
    QVariantMap param() const;
    QByteArray header(const QByteArray &name) const;
    bool isMultipart() const { return contentType.startsWith("multipart/form-data"); }
};
