#pragma once

// The rows of the sample theme-list page (testserver/samples/2003.json: every kind of row, adverts
// included), filled in as the local server serves it; empty when the file cannot be read.
// Needs TAMOR_SAMPLES_DIR.

#include "LocalServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QString>
#include <QVariantList>

inline QVariantList sampleThemeRows(const QString &server)
{
    QFile file(QStringLiteral(TAMOR_SAMPLES_DIR "/2003.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray body = LocalServer::filledSample(file.readAll(), server);
    const QString value =
        QJsonDocument::fromJson(body).toVariant().toMap().value(QStringLiteral("Value")).toString();
    return QJsonDocument::fromJson(value.toUtf8())
        .toVariant()
        .toMap()
        .value(QStringLiteral("ThemeList"))
        .toList();
}
