#pragma once

// Reading the sample replies of the source tree, for the tests that hold them to what they promise.

#include "net/request/ReplyConvention.h"

#include <QDir>
#include <QFile>
#include <QVariant>

// The parsed "Value" of a sample reply; invalid when the file is missing or breaks the convention.
inline QVariant sampleValue(const QDir &samples, const QString &name)
{
    QFile file(samples.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QVariantMap> reply = ReplyConvention::parse(file.readAll());
    return reply ? ReplyConvention::value(*reply) : QVariant();
}
