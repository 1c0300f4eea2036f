#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

// The pixel size of a remote picture read from a few header bytes fetched with a byte-range
// request, falling back to downloading the whole picture. Calls wait for the network (the rest
// of the event loop runs meanwhile, user input excepted). Only http and https addresses are asked.
class ImageSize
{
public:
    // An address as a URL or as text; (0, 0) for anything else or when no size can be had.
    static QSize downloadImageSizeWithURL(const QVariant &address);
    static QSize downloadImageSizeWithURL(const QUrl &url);
    static QSize downloadImageSizeWithURL(const QString &address);
    // Probes that set the request's "Range" header; (0, 0) when the reply does not fit.
    static QSize downloadPNGImageSizeWithRequest(QNetworkRequest &request);
    static QSize downloadGIFImageSizeWithRequest(QNetworkRequest &request);
    static QSize downloadJPGImageSizeWithRequest(QNetworkRequest &request);
    // Kept for callers of the cache lookup; there is no such cache here, so always nothing.
    QByteArray diskImageDataBySearchingAllPathsForKey(const QString &key) const;

    // The size fields of the probes' replies, as the probes read them.
    static QSize pngSizeFromBytes(const QByteArray &bytes);
    static QSize gifSizeFromBytes(const QByteArray &bytes);
    static QSize jpgSizeFromBytes(const QByteArray &bytes);
};
