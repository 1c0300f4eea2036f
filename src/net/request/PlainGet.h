#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// A plain GET of a whole resource (no envelope), for files the server names by address. Only
// http and https addresses are fetched; anything but a 2xx reply read whole within the request
// time-out of both transports (RequestQueue::timeout()) is no data.
class PlainGet
{
public:
    // True for an absolute http or https address with a host.
    static bool isFetchable(const QString &address);
    // Calls done on the main thread once the fetch ended, unless context is gone by then.
    static void fetchAsync(const QString &address, QObject *context,
                           std::function<void(std::optional<QByteArray>)> done);
};
