#include "PictureLimits.h"

#include "platform/util/AppLifetime.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>

#include <cmath>

namespace {

int gifLe16(const QByteArray &bytes, qsizetype at)
{
    return uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8);
}

// Skips a run of sub-blocks (a length byte, that many bytes, ... a zero); the position after it,
// or -1 when the bytes end first.
qsizetype skipGifSubBlocks(const QByteArray &bytes, qsizetype at)
{
    while (at < bytes.size()) {
        const int length = uchar(bytes.at(at));
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return -1;
}

// The logical screen and every frame's extent, as far as the bytes go.
PictureLimits::Shape gifShape(const QByteArray &bytes)
{
    PictureLimits::Shape shape;
    shape.format = "gif";
    if (bytes.size() < 13)
        return shape;
    int width = gifLe16(bytes, 6);
    int height = gifLe16(bytes, 8);
    const int screenFlags = uchar(bytes.at(10));
    qsizetype at = 13 + ((screenFlags & 0x80) ? 3 * (2 << (screenFlags & 7)) : 0);
    while (at >= 0 && at < bytes.size()) {
        const char introducer = bytes.at(at);
        if (introducer == 0x2c) {
            if (at + 10 > bytes.size())
                break;
            width = qMax(width, gifLe16(bytes, at + 1) + gifLe16(bytes, at + 5));
            height = qMax(height, gifLe16(bytes, at + 3) + gifLe16(bytes, at + 7));
            const int flags = uchar(bytes.at(at + 9));
            at += 10 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0) + 1; // colour table, LZW size
            at = skipGifSubBlocks(bytes, at);
        } else if (introducer == 0x21) {
            at = skipGifSubBlocks(bytes, at + 2);
        } else {
            break; // the trailer, or bytes the decoder stops at as well
        }
    }
    shape.size = QSize(width, height);
    return shape;
}

qint64 pixelsOf(QSize size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

} // namespace

PictureLimits::Shape PictureLimits::shapeOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Shape shape;
    const QByteArray format = reader.format();
    if (format == "gif")
        shape = gifShape(bytes);
    shape.format = format;
    const QSize declared = reader.size();
    if (declared.isValid())
        shape.size = shape.size.isValid() ? shape.size.expandedTo(declared) : declared;
    // JPEG decodes at an eighth, a quarter or half its size; the other readers that take a scaled
    // size (PNG among them) decode whole and scale afterwards.
    shape.reducible = format == "jpeg";
    return shape;
}

bool PictureLimits::isAcceptable(const Shape &shape)
{
    if (shape.format.isEmpty())
        return false;
    const qint64 pixels = pixelsOf(shape.size);
    if (pixels > kMaxDeclaredPixels)
        return false;
    return shape.reducible || pixels <= kMaxWholeDecodePixels;
}

bool PictureLimits::isLarge(const Shape &shape)
{
    return !shape.reducible && pixelsOf(shape.size) > kLargeDecodePixels;
}

QThreadPool &PictureLimits::largeDecodePool()
{
    // Made by whoever asks first; it lives as long as the process, its work only as long as the
    // application.
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        AppLifetime::endsWithApplication(*made);
        return made;
    }();
    return *pool;
}

bool PictureLimits::isBelievableSize(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return false;
    if (width > kMaxStatedSide || height > kMaxStatedSide)
        return false;
    return height <= width * kMaxStatedAspect && width <= height * kMaxStatedAspect;
}

double PictureLimits::heightAtWidth(double statedWidth, double statedHeight, double width,
                                    double fallbackRatio)
{
    return isBelievableSize(statedWidth, statedHeight) ? statedHeight * (width / statedWidth)
                                                       : width * fallbackRatio;
}

QSize PictureLimits::decodeSizeFor(QSize natural, QSize shown)
{
    if (!natural.isValid() || natural.isEmpty())
        return natural;
    if (shown.isValid() && !shown.isEmpty()) {
        const QSize covering = natural.scaled(shown, Qt::KeepAspectRatioByExpanding);
        return covering.width() < natural.width() ? covering.expandedTo(QSize(1, 1)) : natural;
    }
    if (qMax(natural.width(), natural.height()) <= kUnsizedLongestSide)
        return natural;
    return natural.scaled(kUnsizedLongestSide, kUnsizedLongestSide, Qt::KeepAspectRatio)
        .expandedTo(QSize(1, 1));
}

QImage PictureLimits::rounded(QSizeF size, qreal ratio, qreal radius,
                              const std::function<void(QPainter &, QRectF)> &draw)
{
    QImage out((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(QPointF(0, 0), size);
    draw(painter, whole);
    if (radius > 0) {
        // Everything outside the rounded rectangle is cleared, its edge in proportion to coverage.
        QPainterPath outside;
        outside.addRect(whole);
        QPainterPath inside;
        inside.addRoundedRect(whole, radius, radius);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPath(outside.subtracted(inside));
    }
    return out;
}
