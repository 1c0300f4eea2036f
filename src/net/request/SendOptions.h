#pragma once

#include <QString>

// How a request goes out, besides its envelope. Keys are plain text shared by the whole app; a
// key meant for one screen among several of its kind carries something of that screen.
struct SendOptions
{
    // While a request with this key is under way, another one with it is not sent: the builder
    // reports "not sent" and nothing reaches the server (a second tap on a sending button).
    QString inFlightKey;
    // A request with this key supersedes an older one with it that has not ended: the older one
    // is stopped and its reply never runs (a list applies only its newest load).
    QString latestKey;

    static SendOptions inFlight(const QString &key)
    {
        SendOptions options;
        options.inFlightKey = key;
        return options;
    }
    static SendOptions latest(const QString &key)
    {
        SendOptions options;
        options.latestKey = key;
        return options;
    }
    // A key of what for one asker among several of its kind alive at once.
    static QString keyOf(const QString &what, const void *asker)
    {
        return what + QLatin1Char(':') + QString::number(quintptr(asker), 16);
    }
};
