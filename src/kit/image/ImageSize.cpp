/*
 * Finds a remote picture's pixel size by fetching a few header bytes with a byte-range GET chosen
 * by the path's extension and reading the size fields from them. When that gives (0, 0), the whole
 * picture is fetched and decoded instead. Every network path goes through fetchImageBytes, which
 * uses the shared network manager, a 15 s transfer timeout and a guard on the caller's context.
 * Non-web addresses and unsupported address types answer (0, 0) on a later event-loop turn rather
 * than inside the call.
 */
#include "ImageSize.h"

#include "net/request/NetworkManager.h"
#include "platform/web/WebAddress.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kTimeoutMs = 15000;

// The body of a 2xx reply, or nothing, to done on the main thread unless context is gone by then.
void fetchImageBytes(QNetworkRequest request, QObject *context, std::function<void(QByteArray)> done)
{
    // The reply's lambda lives on past context, so the guard decides whether done may still run; a
    // failed or non-2xx reply gives empty bytes, while a 206 partial reply counts as 2xx.
    QPointer<QObject> guard(context);
    if (!isWebAddress(request.url())) {
        QTimer::singleShot(0, context, [done] { done({}); });
        return;
    }
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = sharedNetworkManager()->get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
                                     ? reply->readAll()
                                     : QByteArray();
        reply->deleteLater();
        if (guard)
            done(bytes);
    });
}

// A server that ignores Range answers with the whole body, which fails the exact length checks of
// the PNG and GIF readers and so gives (0, 0).
void probe(QNetworkRequest &request, const char *range, QSize (*read)(const QByteArray &), QObject *context,
           ImageSize::Done done)
{
    request.setRawHeader("Range", range);
    fetchImageBytes(request, context, [read, done](const QByteArray &bytes) { done(read(bytes)); });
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

QSize wholePictureSizeOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // With auto-transform on, the size is the upright one, so a photo tagged as sideways reports
    // its stored height as width.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QSize(0, 0) : image.size();
}
} // namespace

QSize ImageSize::pngSizeFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != 8)
        return {0, 0};
    // The eight bytes are two big-endian 32-bit numbers, width then height: 00 00 01 00 00 00 00
    // C8 gives 256 × 200.
    return QSize(int(bigEndian32(bytes, 0)), int(bigEndian32(bytes, 4)));
}

QSize ImageSize::gifSizeFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != 4)
        return {0, 0};
    // The four bytes are two little-endian 16-bit numbers, width then height: 40 01 F0 00 gives
    // 320 × 240.
    return QSize(littleEndian16(bytes, 0), littleEndian16(bytes, 2));
}

QSize ImageSize::jpgSizeFromBytes(const QByteArray &bytes)
{
    // The frame header sits right after one or two quantisation tables of the usual length.
    const auto n = bytes.size();
    if (n < 98)
        return {0, 0}; // 88 bytes or fewer hold no frame header; up to 97 end before its size fields
    // Between 98 and 209 bytes, only the one-table layout is tried, with the height at offset 94
    // and the width at offset 96.
    if (n < 210)
        return QSize(bigEndian16(bytes, 96), bigEndian16(bytes, 94));
    // From 210 bytes on, the byte at 21 must be 0xDB or the result is (0, 0); a second 0xDB at
    // offset 90 moves the height to 163 and the width to 165.
    if (quint8(bytes[21]) != 0xDB)
        return {0, 0};
    if (quint8(bytes[90]) == 0xDB)
        return QSize(bigEndian16(bytes, 165), bigEndian16(bytes, 163));
    return QSize(bigEndian16(bytes, 96), bigEndian16(bytes, 94));
}

void ImageSize::downloadPNGImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done)
{
    probe(request, "bytes=16-23", &ImageSize::pngSizeFromBytes, context, std::move(done));
}

void ImageSize::downloadGIFImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done)
{
    probe(request, "bytes=6-9", &ImageSize::gifSizeFromBytes, context, std::move(done));
}

void ImageSize::downloadJPGImageSizeWithRequest(QNetworkRequest &request, QObject *context, Done done)
{
    probe(request, "bytes=0-209", &ImageSize::jpgSizeFromBytes, context, std::move(done));
}

void ImageSize::downloadImageSizeWithURL(const QUrl &url, QObject *context, Done done)
{
    if (!isWebAddress(url)) {
        QTimer::singleShot(0, context, [done] { done({0, 0}); });
        return;
    }
    QNetworkRequest request(url);
    // The probe first; only when it tells nothing is the whole picture fetched.
    auto probed = [url, context, done](QSize size) {
        // Only (0, 0) counts as a failed probe; a size with just one zero side is passed on as it
        // is.
        if (size.width() != 0 || size.height() != 0) {
            done(size);
            return;
        }
        // A fresh request is built, so the Range header the probe set is not sent again.
        fetchImageBytes(QNetworkRequest(url), context,
                        [done](const QByteArray &bytes) { done(wholePictureSizeOf(bytes)); });
    };
    // The extension is matched case-insensitively; anything that is not png or gif, including jpeg
    // or no extension, is probed as JPEG.
    const QString extension = QFileInfo(url.path()).suffix().toLower();
    if (extension == QLatin1String("png"))
        downloadPNGImageSizeWithRequest(request, context, probed);
    else if (extension == QLatin1String("gif"))
        downloadGIFImageSizeWithRequest(request, context, probed);
    else
        downloadJPGImageSizeWithRequest(request, context, probed);
}

void ImageSize::downloadImageSizeWithURL(const QString &address, QObject *context, Done done)
{
    downloadImageSizeWithURL(QUrl(address), context, std::move(done));
}

void ImageSize::downloadImageSizeWithURL(const QVariant &address, QObject *context, Done done)
{
    if (address.typeId() == QMetaType::QUrl)
        return downloadImageSizeWithURL(address.toUrl(), context, std::move(done));
    if (address.typeId() == QMetaType::QString)
        return downloadImageSizeWithURL(address.toString(), context, std::move(done));
    QTimer::singleShot(0, context, [done] { done({0, 0}); });
}

QByteArray ImageSize::diskImageDataBySearchingAllPathsForKey(const QString &) const
{
    return {};
}
