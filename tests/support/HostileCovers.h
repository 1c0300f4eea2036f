#pragma once

// Cover sizes no picture has, as a broken video record may still state them, for the tables of the
// video grids: each must be drawn as a cover without a size, and the grid must stay in reach.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

namespace HostileCovers {

// The columns "width" and "height" (as the record states them) and one row per hostile size.
inline void addRows()
{
    QTest::addColumn<QJsonValue>("width");
    QTest::addColumn<QJsonValue>("height");
    QTest::newRow("1 x 2147483647") << QJsonValue(1) << QJsonValue(2147483647);
    QTest::newRow("2147483647 x 1") << QJsonValue(2147483647) << QJsonValue(1);
    QTest::newRow("1e308 square") << QJsonValue(1e308) << QJsonValue(1e308);
    QTest::newRow("a side over 16384") << QJsonValue(16385) << QJsonValue(16385);
    QTest::newRow("past 1:20") << QJsonValue(100) << QJsonValue(2001);
    QTest::newRow("negative") << QJsonValue(-720) << QJsonValue(-1280);
    QTest::newRow("\"NaN\"") << QJsonValue(QStringLiteral("NaN")) << QJsonValue(QStringLiteral("NaN"));
    QTest::newRow("\"inf\" high") << QJsonValue(QStringLiteral("720")) << QJsonValue(QStringLiteral("inf"));
    QTest::newRow("\"-inf\" wide") << QJsonValue(QStringLiteral("-inf")) << QJsonValue(QStringLiteral("720"));
}

// A list reply (a sample's whole text) with the first record of its listKey list given the cover
// size width x height.
inline QByteArray withFirstCover(const QByteArray &sample, const QString &listKey, const QJsonValue &width,
                                 const QJsonValue &height)
{
    QJsonObject reply = QJsonDocument::fromJson(sample).object();
    QJsonObject value =
        QJsonDocument::fromJson(reply.value(QStringLiteral("Value")).toString().toUtf8()).object();
    QJsonArray list = value.value(listKey).toArray();
    QJsonObject first = list.at(0).toObject();
    first.insert(QStringLiteral("CoverImageWidth"), width);
    first.insert(QStringLiteral("CoverImageHeight"), height);
    list.replace(0, first);
    value.insert(listKey, list);
    reply.insert(QStringLiteral("Value"),
                 QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace HostileCovers
