/*
 * Builds, in memory, an MP4 whose single video track holds JPEG frames. It takes box framing and
 * the file type box from Mp4Bytes and JPEG encoding from MjpegAvi. fromJpegs lays the file out as
 * ftyp, then moov, then one mdat holding every frame back to back. The moov describes all frames
 * as a single chunk that starts where mdat's data starts. build paints one solid frame per colour
 * and passes their JPEGs to fromJpegs.
 */
#pragma once

// Writes a small MP4 file (ISO base media: one video track of JPEG frames, sample entry "jpeg"),
// enough for the media back end to play. Header only; used by the sample clip maker.

#include "../../composer/Mp4Bytes.h"
#include "MjpegAvi.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QtEndian>

namespace MjpegMp4 {

using Mp4Bytes::box;
constexpr auto be16 = Mp4Bytes::u16;
constexpr auto be32 = Mp4Bytes::u32;

// A full box: version 0 and flags before the data.
inline QByteArray fullBox(const char *type, quint32 flags, const QByteArray &data)
{
    // The version byte fills the top 8 bits of this 32-bit word and is always 0, because flags is
    // masked to its low 24 bits.
    return box(type, be32(flags & 0xFFFFFF) + data);
}

inline QByteArray unityMatrix()
{
    return be32(0x00010000) + be32(0) + be32(0) + be32(0) + be32(0x00010000) + be32(0) + be32(0) + be32(0) +
           be32(0x40000000);
}

// The whole file: the frames at fps, timescale 1000 ms.
inline QByteArray fromJpegs(const QList<QByteArray> &jpegs, QSize size, int fps)
{
    const quint32 timescale = 1000;
    // Whole milliseconds per frame: fps 25 gives 40 ticks, but fps 30 gives 33, so 30 frames last
    // 990 rather than 1000. fps must be at least 1 because it divides, and any fps above 1000
    // gives 0 ticks.
    const quint32 frameTicks = timescale / quint32(fps);
    const quint32 duration = frameTicks * quint32(jpegs.size());
    const quint32 count = quint32(jpegs.size());

    const QByteArray ftyp = Mp4Bytes::ftyp();

    QByteArray mdatData;
    for (const QByteArray &jpeg : jpegs)
        mdatData += jpeg;

    // moov is built by a lambda so it can be made twice: once to learn its size, then again with
    // the real chunk offset.
    const auto moovFor = [&](quint32 mdatDataOffset) {
        const QByteArray mvhd =
            fullBox("mvhd", 0,
                    be32(0) + be32(0) + be32(timescale) + be32(duration) + be32(0x00010000) + be16(0x0100) +
                        QByteArray(10, '\0') + unityMatrix() + QByteArray(24, '\0') + be32(2));
        // tkhd takes width and height in 16.16 fixed point, hence the shift by 16.
        const QByteArray tkhd =
            fullBox("tkhd", 3,
                    be32(0) + be32(0) + be32(1) + be32(0) + be32(duration) + QByteArray(8, '\0') + be16(0) +
                        be16(0) + be16(0) + be16(0) + unityMatrix() + be32(quint32(size.width()) << 16) +
                        be32(quint32(size.height()) << 16));
        const QByteArray mdhd =
            fullBox("mdhd", 0, be32(0) + be32(0) + be32(timescale) + be32(duration) + be16(0x55C4) + be16(0));
        const QByteArray hdlr = fullBox(
            "hdlr", 0, be32(0) + QByteArray("vide", 4) + QByteArray(12, '\0') + QByteArray("Video\0", 6));
        const QByteArray vmhd = fullBox("vmhd", 1, be16(0) + be16(0) + be16(0) + be16(0));
        const QByteArray dinf = box("dinf", fullBox("dref", 0, be32(1) + fullBox("url ", 1, QByteArray())));
        QByteArray compressor(32, '\0');
        // The compressor name is a 32-byte field: a length byte of 10, the ten characters, then
        // zeros.
        compressor[0] = char(10);
        compressor.replace(1, 10, "Photo-JPEG");
        const QByteArray entry =
            box("jpeg", QByteArray(6, '\0') + be16(1) + be16(0) + be16(0) + QByteArray(12, '\0') +
                            be16(quint16(size.width())) + be16(quint16(size.height())) + be32(0x00480000) +
                            be32(0x00480000) + be32(0) + be16(1) + compressor + be16(24) + be16(0xFFFF));
        const QByteArray stsd = fullBox("stsd", 0, be32(1) + entry);
        // A single run covers all count samples, each frameTicks long.
        const QByteArray stts = fullBox("stts", 0, be32(1) + be32(count) + be32(frameTicks));
        // This single entry puts all count samples in chunk 1, so stco needs only one offset.
        const QByteArray stsc = fullBox("stsc", 0, be32(1) + be32(1) + be32(count) + be32(1));
        // The zero tells readers that sizes vary, so the per-frame table follows, in the same
        // order as the frames sit in mdat.
        QByteArray sizes = be32(0) + be32(count);
        for (const QByteArray &jpeg : jpegs)
            sizes += be32(quint32(jpeg.size()));
        const QByteArray stsz = fullBox("stsz", 0, sizes);
        const QByteArray stco = fullBox("stco", 0, be32(1) + be32(mdatDataOffset));
        const QByteArray stbl = box("stbl", stsd + stts + stsc + stsz + stco);
        const QByteArray minf = box("minf", vmhd + dinf + stbl);
        const QByteArray mdia = box("mdia", mdhd + hdlr + minf);
        const QByteArray trak = box("trak", tkhd + mdia);
        return box("moov", mvhd + trak);
    };
    // The chunk offset depends on the moov's size, which does not depend on the offset's value.
    const QByteArray sizing = moovFor(0);
    // For example, if ftyp were 20 bytes and the moov 700, the first JPEG would start at 20 + 700
    // + 8 = 728, where 8 is the mdat box's own header.
    const quint32 offset = quint32(ftyp.size() + sizing.size() + 8);
    return ftyp + moovFor(offset) + box("mdat", mdatData);
}

// One frame per colour, at fps frames per second.
inline QByteArray build(const QList<QColor> &frames, QSize size, int fps)
{
    QList<QByteArray> jpegs;
    for (const QColor &color : frames) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        jpegs.append(MjpegAvi::jpeg(image));
    }
    return fromJpegs(jpegs, size, fps);
}

} // namespace MjpegMp4
