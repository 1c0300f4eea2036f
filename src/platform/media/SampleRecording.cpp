/*
 * Builds a small MP4 by hand: one JPEG frame per second, each a coloured image showing its second
 * number, stored under a "jpeg" sample entry in a single video track. write assembles the ftyp,
 * mdat and moov boxes in memory with big-endian helpers, writes them in that order and then saves
 * the first frame again as the thumbnail; install makes the recorder's recording maker call write
 * with the settings' size and length.
 */
#include "SampleRecording.h"

#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/services/AppPaths.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

// MP4 integers are big-endian; u16 and u32 return their two or four bytes.
QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}
QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}
// A box is a 32-bit size counting its own 8-byte header, the four-letter type, then the payload: a
// 10-byte payload gives size 18.
QByteArray box(const char *type, const QByteArray &payload)
{
    return u32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}
// A full box puts the version in the top byte and 24 bits of flags before the payload.
QByteArray fullBox(const char *type, int version, quint32 flags, const QByteArray &payload)
{
    return box(type, u32((quint32(version) << 24) | flags) + payload);
}
QByteArray matrix()
{
    return u32(0x00010000) + u32(0) + u32(0) + u32(0) + u32(0x00010000) + u32(0) + u32(0) + u32(0) +
           u32(0x40000000);
}

// The hue steps 23 degrees per second from 200 and wraps at 360: second 0 is hue 200, second 7 is
// 361 % 360 = 1. Digits are a third of the frame height and show second + 1.
QImage frame(int second, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((200 + second * 23) % 360, 120, 230));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(second + 1));
    return image;
}

QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace

bool SampleRecording::write(const QString &videoPath, const QString &thumbnailPath, int seconds, QSize size,
                            double thumbnailQuality)
{
    // Zero-length or empty-size requests are refused before anything is written.
    if (seconds < 1 || size.isEmpty())
        return false;
    QList<QByteArray> frames;
    for (int i = 0; i < seconds; ++i)
        frames.append(jpeg(frame(i, size), 60));

    constexpr quint32 timescale = 1000;
    // With a timescale of 1000, durations are in milliseconds: each frame lasts 1000 ticks, so 5
    // seconds give 5000.
    const quint32 duration = quint32(seconds) * timescale;
    const QByteArray ftyp = box("ftyp", QByteArray("isom") + u32(512) + "isomiso2mp41");
    QByteArray media;
    QByteArray sizes;
    for (const QByteArray &f : frames) {
        media += f;
        sizes += u32(quint32(f.size()));
    }
    const QByteArray mdat = box("mdat", media);
    // mdat follows ftyp directly and its media begins after mdat's own 8-byte header; that offset
    // is the single chunk offset in stco, so the order of ftyp and mdat in the file must stay as
    // written.
    const quint32 firstSample = quint32(ftyp.size() + 8);

    const QByteArray entry =
        box("jpeg", QByteArray(6, '\0') + u16(1) + QByteArray(16, '\0') + u16(quint16(size.width())) +
                        u16(quint16(size.height())) + u32(0x00480000) + u32(0x00480000) + u32(0) + u16(1) +
                        QByteArray(32, '\0') + u16(0x18) + u16(0xFFFF));
    // One sample description, every sample lasting one timescale unit of 1000, all samples in one
    // chunk, and each sample size listed one by one because the fixed size is 0.
    const QByteArray stbl =
        box("stbl", fullBox("stsd", 0, 0, u32(1) + entry) +
                        fullBox("stts", 0, 0, u32(1) + u32(quint32(seconds)) + u32(timescale)) +
                        fullBox("stsc", 0, 0, u32(1) + u32(1) + u32(quint32(seconds)) + u32(1)) +
                        fullBox("stsz", 0, 0, u32(0) + u32(quint32(seconds)) + sizes) +
                        fullBox("stco", 0, 0, u32(1) + u32(firstSample)));
    const QByteArray minf =
        box("minf", fullBox("vmhd", 0, 1, QByteArray(8, '\0')) +
                        box("dinf", fullBox("dref", 0, 0, u32(1) + fullBox("url ", 0, 1, {}))) + stbl);
    const QByteArray mdia =
        box("mdia",
            fullBox("mdhd", 0, 0, u32(0) + u32(0) + u32(timescale) + u32(duration) + u16(0x55c4) + u16(0)) +
                fullBox("hdlr", 0, 0, u32(0) + QByteArray("vide") + QByteArray(12, '\0') + "Video\0") + minf);
    // Width and height are stored as 16.16 fixed point, hence the shift by 16.
    const QByteArray tkhd = fullBox("tkhd", 0, 3,
                                    u32(0) + u32(0) + u32(1) + u32(0) + u32(duration) + QByteArray(8, '\0') +
                                        u16(0) + u16(0) + u16(0) + u16(0) + matrix() +
                                        u32(quint32(size.width()) << 16) + u32(quint32(size.height()) << 16));
    const QByteArray mvhd =
        fullBox("mvhd", 0, 0,
                u32(0) + u32(0) + u32(timescale) + u32(duration) + u32(0x00010000) + u16(0x0100) +
                    QByteArray(10, '\0') + matrix() + QByteArray(24, '\0') + u32(2));
    // moov holds the movie header and one trak, and the movie, track and media headers carry the
    // same duration.
    const QByteArray moov = box("moov", mvhd + box("trak", tkhd + mdia));

    QDir().mkpath(QFileInfo(videoPath).absolutePath());
    QFile video(videoPath);
    // A failed open or write returns false and no thumbnail is made.
    if (!video.open(QIODevice::WriteOnly) || video.write(ftyp + mdat + moov) < 0)
        return false;
    video.close();
    QDir().mkpath(QFileInfo(thumbnailPath).absolutePath());
    // The thumbnail is redrawn from frame 0 rather than taken from the stored JPEGs, at the
    // quality fraction scaled to 0..100, so 0.5 gives 50.
    return frame(0, size).save(thumbnailPath, "JPG", int(thumbnailQuality * 100));
}

void SampleRecording::install()
{
    Kits::videoRecorderStandIn().setRecordingMaker(
        [](const VideoRecordSettings &settings, QString &videoPath, QString &thumbnailPath) {
            // Video and thumbnail share one millisecond timestamp so they pair up by name; write
            // creates the folder.
            const QString folder = AppPaths::documents() + QStringLiteral("/Video");
            const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
            videoPath = folder + QLatin1Char('/') + stamp + QStringLiteral(".mp4");
            thumbnailPath = folder + QLatin1Char('/') + stamp + QStringLiteral(".jpg");
            // At least one second, with a fractional maximum truncated: 9.8 gives 9 and 0.5 gives
            // 1.
            const int seconds = qMax(1, int(settings.maxDuration));
            return write(videoPath, thumbnailPath, seconds, QSize(settings.width, settings.height),
                         settings.thumbnailCompressionQuality);
        });
}
