#include "ImageSize.h"

#include "platform/web/WebAddress.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
constexpr int kTimeoutMs = 15000;

QByteArray fetchSync(const QNetworkRequest &request)
{
    if (!isWebAddress(request.url()))
        return {};
    QNetworkAccessManager network;
    network.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
                                 ? reply->readAll()
                                 : QByteArray();
    delete reply;
    return bytes;
}

QSize probe(QNetworkRequest &request, const char *range, QSize (*read)(const QByteArray &))
{
    request.setRawHeader("Range", range);
    return read(fetchSync(request));
}

quint32 bigEndian32(const QByteArray &b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
           (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}

int bigEndian16(const QByteArray &b, int at)
{
    return (quint8(b[at]) << 8) | quint8(b[at + 1]);
}

int littleEndian16(const QByteArray &b, int at)
{
    return quint8(b[at]) | (quint8(b[at + 1]) << 8);
}

QSize wholePictureSize(const QUrl &url)
{
    QByteArray bytes = fetchSync(QNetworkRequest(url));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QSize(0, 0) : image.size();
}
} // namespace

QSize ImageSize::pngSizeFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != 8)
        return {0, 0};
    return QSize(int(bigEndian32(bytes, 0)), int(bigEndian32(bytes, 4)));
}

QSize ImageSize::gifSizeFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != 4)
        return {0, 0};
    return QSize(littleEndian16(bytes, 0), littleEndian16(bytes, 2));
}

QSize ImageSize::jpgSizeFromBytes(const QByteArray &bytes)
{
    // The frame header sits right after one or two quantisation tables of the usual length.
    const auto n = bytes.size();
    if (n < 98)
        return {0, 0}; // 88 bytes or fewer hold no frame header; up to 97 end before its size fields
    if (n < 210)
        return QSize(bigEndian16(bytes, 96), bigEndian16(bytes, 94));
    if (quint8(bytes[21]) != 0xDB)
        return {0, 0};
    if (quint8(bytes[90]) == 0xDB)
        return QSize(bigEndian16(bytes, 165), bigEndian16(bytes, 163));
    return QSize(bigEndian16(bytes, 96), bigEndian16(bytes, 94));
}

QSize ImageSize::downloadPNGImageSizeWithRequest(QNetworkRequest &request)
{
    return probe(request, "bytes=16-23", &ImageSize::pngSizeFromBytes);
}

QSize ImageSize::downloadGIFImageSizeWithRequest(QNetworkRequest &request)
{
    return probe(request, "bytes=6-9", &ImageSize::gifSizeFromBytes);
}

QSize ImageSize::downloadJPGImageSizeWithRequest(QNetworkRequest &request)
{
    return probe(request, "bytes=0-209", &ImageSize::jpgSizeFromBytes);
}

QSize ImageSize::downloadImageSizeWithURL(const QUrl &url)
{
    if (!isWebAddress(url))
        return {0, 0};
    QNetworkRequest request(url);
    const QString extension = QFileInfo(url.path()).suffix().toLower();
    QSize size;
    if (extension == QLatin1String("png"))
        size = downloadPNGImageSizeWithRequest(request);
    else if (extension == QLatin1String("gif"))
        size = downloadGIFImageSizeWithRequest(request);
    else
        size = downloadJPGImageSizeWithRequest(request);
    if (size.width() == 0 && size.height() == 0)
        size = wholePictureSize(url);
    return size;
}

QSize ImageSize::downloadImageSizeWithURL(const QString &address)
{
    return downloadImageSizeWithURL(QUrl(address));
}

QSize ImageSize::downloadImageSizeWithURL(const QVariant &address)
{
    if (address.typeId() == QMetaType::QUrl)
        return downloadImageSizeWithURL(address.toUrl());
    if (address.typeId() == QMetaType::QString)
        return downloadImageSizeWithURL(address.toString());
    return {0, 0};
}

QByteArray ImageSize::diskImageDataBySearchingAllPathsForKey(const QString &) const
{
    return {};
}
