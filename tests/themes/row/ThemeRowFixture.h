#pragma once

// The page of theme rows the local server answers the theme lists with (every kind of row), read
// here the way a list reads a reply: "Value" parsed a second time, its "ThemeList" one row each.

#include "ServerFixture.h"

#include "platform/ui/ScreenMetrics.h"
#include "themes/model/QDFrame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <memory>

namespace ThemeRowFixture {

// The rows with "{{server}}" turned into server (as the local server sends them).
inline QVariantList rows(const QString &server)
{
    QFile file(QDir(ServerFixture::samplesFolder()).filePath(QStringLiteral("2003.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray body = file.readAll().replace("{{server}}", server.toUtf8());
    const QVariantMap reply = QJsonDocument::fromJson(body).toVariant().toMap();
    const QVariantMap value =
        QJsonDocument::fromJson(reply.value(QStringLiteral("Value")).toString().toUtf8()).toVariant().toMap();
    return value.value(QStringLiteral("ThemeList")).toList();
}

inline QVariantMap row(const QVariantList &all, qint64 themeId)
{
    for (const QVariant &entry : all)
        if (entry.toMap().value(QStringLiteral("ThemeID")).toLongLong() == themeId)
            return entry.toMap();
    return {};
}

// A row as a list builds it: the record, then its layout at the current screen width.
inline std::shared_ptr<QDFrame> frameOf(const QVariantMap &dic)
{
    auto frame = std::make_shared<QDFrame>();
    frame->setQdDataModel(QDDataModel::QDDataModelWithDict(dic, QDateTime(QDate(2026, 5, 10), QTime(12, 0))));
    return frame;
}

// The theme IDs of the page, by what the row shows.
enum Row : qint64
{
    Plain = 30101,
    Wide = 30102,
    Tall = 30103,
    Two = 30104,
    Three = 30105, // with a place
    Four = 30106,
    Five = 30107,
    Nine = 30108,
    Mixed = 30109,
    Voice = 30110,
    Video = 30111,
    VideoNoSize = 30112,
    Shared = 30113,
    Place = 30114,
    TextAdverts = 30115,
    Banner = 30116,
    ThreePictures = 30117,
    LongText = 30118,
};

} // namespace ThemeRowFixture
