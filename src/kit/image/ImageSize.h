#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

// The pixel size of a remote picture read from a few header bytes fetched with a byte-range
// request, falling back to downloading the whole picture. Nothing waits for the network: done
// runs on the main thread once the size is known, unless context is gone by then. Only http and
// https addresses are asked.
class ImageSize
{
public:
    using Done = std::function<void(QSize size)>;

    // An address as a URL or as text; (0, 0) for anything else or when no size can be had.
    static void downloadImageSizeWithURL(const QVariant &address, QObject *context, Done done);
    static void downloadImageSizeWithURL(const QUrl &url, QObject *context, Done done);
    static void downloadImageSizeWithURL(const QString &address, QObject *context, Done done);
    // Probes that set the request's "Range" header; (0, 0) when the reply does not fit.
    static void downloadPNGImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done);
    static void downloadGIFImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done);
    static void downloadJPGImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done);
    // Kept for callers of the cache lookup; there is no such cache here, so always nothing.
    QByteArray diskImageDataBySearchingAllPathsForKey(const QString &key) const;

    // The size fields of the probes' replies, as the probes read them.
    static QSize pngSizeFromBytes(const QByteArray &bytes);
    static QSize gifSizeFromBytes(const QByteArray &bytes);
    static QSize jpgSizeFromBytes(const QByteArray &bytes);
};
