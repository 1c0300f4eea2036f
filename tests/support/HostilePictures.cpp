/*
 * Builds the hostile pictures from small appenders. gifHeader, gifDescriptor and gifOnePixel write
 * GIF blocks in GIF order: header and screen, then per frame an optional graphic control block,
 * the descriptor and the data, then the 0x3b trailer. pngChunk frames each PNG chunk with its
 * length and a CRC from pngCrc. all() rebuilds every file on each call.
 */
#include "HostilePictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <array>

namespace {

// GIF stores 16-bit fields low byte first; higher bits are dropped, so 65535 is the largest size a
// GIF can declare.
void gifLe16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// "GIF89a", the logical screen, and a two-colour table (red, black) when asked.
QByteArray gifHeader(int width, int height, bool colourTable)
{
    QByteArray out("GIF89a");
    gifLe16(out, width);
    gifLe16(out, height);
    // The packed field sets only the global-table flag; size bits of 0 mean 2^(0+1) = 2 entries,
    // matching the 6 bytes appended below.
    out.append(char(colourTable ? 0x80 : 0));
    out.append(char(0));
    out.append(char(0));
    if (colourTable)
        out.append("\xff\x00\x00\x00\x00\x00", 6);
    return out;
}

void gifDescriptor(QByteArray &out, int width, int height)
{
    // Image separator, left and top at 0, the frame's size, then a packed byte of 0: no local
    // colour table, no interlacing.
    out.append(char(0x2c));
    gifLe16(out, 0);
    gifLe16(out, 0);
    gifLe16(out, width);
    gifLe16(out, height);
    out.append(char(0));
}

// Code size 2: clear (4), one pixel of colour 0, end (5), packed low bits first; then the
// block terminator.
void gifOnePixel(QByteArray &out)
{
    out.append("\x02\x02\x44\x01\x00", 5);
}

quint32 pngCrc(const QByteArray &bytes)
{
    // The reflected CRC-32 table used by PNG, built once on first use.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes)
        crc = table[(crc ^ uchar(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void pngChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    // The CRC covers the type and the data, but the length counts only the data, so IEND's length
    // is 0.
    const QByteArray typed = QByteArray(type, 4) + data;
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    out.append(length, 4);
    out.append(typed);
    char crc[4];
    qToBigEndian(pngCrc(typed), crc);
    out.append(crc, 4);
}

// A screen and one frame of the given sizes, one pixel of data.
QByteArray onePixelGif(QSize screen, QSize frame)
{
    QByteArray out = gifHeader(screen.width(), screen.height(), false);
    gifDescriptor(out, frame.width(), frame.height());
    gifOnePixel(out);
    out.append(char(0x3b));
    return out;
}

} // namespace

QByteArray HostilePictures::hugeCanvasGif()
{
    return onePixelGif(QSize(65535, 65535), QSize(65535, 65535));
}

QByteArray HostilePictures::largePng()
{
    constexpr int side = 5000;
    const QColor bands[] = {Qt::red,  Qt::darkYellow, Qt::green, Qt::cyan,
                            Qt::blue, Qt::magenta,    Qt::gray,  Qt::white};
    // Every row alike (filter "none"), so the compressed stream is mostly back-references.
    QByteArray row(1 + 3 * side, '\0');
    // A row is a filter byte of 0 followed by 3 bytes per pixel, 15001 bytes in all. x * 8 / side
    // picks the band: x 0 to 624 is red, x 4375 to 4999 white.
    for (int x = 0; x < side; ++x) {
        const QColor c = bands[x * 8 / side];
        row[1 + 3 * x] = char(c.red());
        row[2 + 3 * x] = char(c.green());
        row[3 + 3 * x] = char(c.blue());
    }
    QByteArray raw;
    // The raw image is 15001 x 5000 = 75,005,000 bytes, all produced again by whoever decodes it.
    raw.reserve(row.size() * side);
    for (int y = 0; y < side; ++y)
        raw.append(row);
    // Bytes 10 to 12 stay 0: deflate compression, standard filtering, no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(quint32(side), header.data());
    qToBigEndian(quint32(side), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", qCompress(raw, 9).mid(4)); // qCompress puts the length before the stream
    pngChunk(out, "IEND", {});
    return out;
}

QByteArray HostilePictures::wideScreenGif()
{
    return onePixelGif(QSize(5600, 5600), QSize(1, 1));
}

QByteArray HostilePictures::fullFrameGif()
{
    QByteArray out = gifHeader(5600, 5600, false);
    gifDescriptor(out, 5600, 5600);
    out.append("\x02\x00", 2); // the code size, then no data at all
    out.append(char(0x3b));
    return out;
}

QByteArray HostilePictures::manyFramesGif(int side)
{
    QByteArray out = gifHeader(side, side, true);
    for (int i = 0; i < 120; ++i) {
        // Graphic control: "restore previous" disposal, 20 ms.
        out.append("\x21\xf9\x04\x0c", 4);
        // The delay counts hundredths of a second, so 2 is the 20 ms above.
        gifLe16(out, 2);
        out.append("\x01\x00", 2);
        gifDescriptor(out, side, side);
        gifOnePixel(out);
    }
    out.append(char(0x3b));
    return out;
}

QByteArray HostilePictures::normalPng(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    {
        // The painter ends with its scope, before the image is saved. The pen is a twelfth of the
        // width, at least 2 (48 wide gives 4), and the ring is inset by a fifth of each side.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, qMax(2, size.width() / 12)));
        painter.drawEllipse(
            QRectF(image.rect())
                .adjusted(size.width() / 5, size.height() / 5, -size.width() / 5, -size.height() / 5));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<HostilePictures::File> HostilePictures::all()
{
    // Only the movie is marked hasStill.
    return {
        {"huge-canvas.gif", hugeCanvasGif(), false},    {"large.png", largePng(), false},
        {"wide-screen.gif", wideScreenGif(), false},    {"full-frame.gif", fullFrameGif(), false},
        {"many-frames.gif", manyFramesGif(2100), true},
    };
}
