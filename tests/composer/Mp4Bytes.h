/*
 * Builds MP4 byte strings from big-endian integer writers and box(), which puts a size and a
 * four-character type before a payload. Because each box counts its own header, nested calls such
 * as track() producing trak, mdia, minf, stbl and stsd get sizes that add up. recording() joins
 * ftyp, a moov with a movie header and one video and one audio track, and an mdat of filler bytes.
 */
#pragma once

// Tiny MP4 files built box by box, so tests control every field the composer reads.

#include <QByteArray>
#include <QtEndian>

namespace Mp4Bytes {

inline QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}
inline QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}
inline QByteArray u64(quint64 v)
{
    QByteArray b(8, '\0');
    qToBigEndian(v, b.data());
    return b;
}
inline QByteArray box(const char *type, const QByteArray &payload)
{
    // The 32-bit size counts the 8-byte header, so an empty payload gives a box of size 8.
    return u32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}
// A box written with the 64-bit size form.
inline QByteArray largeBox(const char *type, const QByteArray &payload)
{
    // A size field of 1 means a 64-bit size follows the type, and that size counts the 16-byte
    // header.
    return u32(1) + QByteArray(type, 4) + u64(quint64(16 + payload.size())) + payload;
}

inline QByteArray ftyp()
{
    return box("ftyp", QByteArray("isom") + u32(512) + "isomiso2mp41");
}

// Movie header, version 0 (32-bit times) or 1 (64-bit).
inline QByteArray mvhd(quint32 timescale, quint64 duration, int version = 0)
{
    // The version goes in the top byte of the version and flags word, and the flags stay zero.
    QByteArray p = u32(quint32(version) << 24);
    // Version 1 writes 64-bit creation time, modification time and duration. Version 0 writes
    // 32-bit fields and cuts the duration to 32 bits.
    if (version == 1)
        p += u64(0) + u64(0) + u32(timescale) + u64(duration);
    else
        p += u32(0) + u32(0) + u32(timescale) + u32(quint32(duration));
    // Rate 1.0 in 16.16 form, volume 1.0 in 8.8 form, then reserved bytes; the zeroed matrix and
    // pre-defined fields follow, and the next track ID is 2.
    p += u32(0x00010000) + u16(0x0100) + QByteArray(10, '\0');
    p += QByteArray(36, '\0') + QByteArray(24, '\0') + u32(2);
    return box("mvhd", p);
}

// A track header whose matrix turns the picture a quarter (what a phone held upright writes).
inline QByteArray tkhdTurned(quint16 width, quint16 height)
{
    // Flags 3, zero times, track ID 1, then reserved bytes, duration and layer fields.
    QByteArray p = u32(3) + u32(0) + u32(0) + u32(1) + u32(0) + u32(0) + QByteArray(8, '\0');
    p += u16(0) + u16(0) + u16(0) + u16(0);
    // Matrix entries are b = 1.0 and c = -1.0 in 16.16 form and w = 1.0 in 2.30 form, with a and d
    // zero, which is a quarter turn.
    p += u32(0) + u32(0x00010000) + u32(0) + u32(0xFFFF0000) + u32(0) + u32(0) + u32(0) + u32(0) +
         u32(0x40000000);
    // Height goes in the width field and width in the height field, each in 16.16 form.
    p += u32(quint32(height) << 16) + u32(quint32(width) << 16);
    return box("tkhd", p);
}

inline QByteArray hdlr(const char *handler)
{
    return box("hdlr", u32(0) + u32(0) + QByteArray(handler, 4) + QByteArray(12, '\0') + "track\0");
}

inline QByteArray visualEntry(const char *format, quint16 width, quint16 height)
{
    // Reserved bytes, data reference index 1, 16 pre-defined bytes, then width and height.
    QByteArray p = QByteArray(6, '\0') + u16(1) + QByteArray(16, '\0') + u16(width) + u16(height);
    // 72 dpi both ways, one frame per sample, an empty compressor name, depth 24, and pre-defined
    // -1.
    p += u32(0x00480000) + u32(0x00480000) + u32(0) + u16(1) + QByteArray(32, '\0') + u16(0x18) + u16(0xFFFF);
    return box(format, p);
}

inline QByteArray audioEntry()
{
    // One channel, 16-bit samples, and a sample rate of 8000 in 16.16 form.
    return box("mp4a", QByteArray(6, '\0') + u16(1) + QByteArray(8, '\0') + u16(1) + u16(16) + u32(0) +
                           u32(8000u << 16));
}

inline QByteArray track(const char *handler, const QByteArray &sampleEntry, const QByteArray &tkhd = {})
{
    // The description box lists exactly one sample entry.
    const QByteArray stsd = box("stsd", u32(0) + u32(1) + sampleEntry);
    const QByteArray minf = box("minf", box("stbl", stsd));
    // The track header is optional; videoTrack and audioTrack leave it out.
    return box("trak", tkhd + box("mdia", hdlr(handler) + minf));
}

inline QByteArray videoTrack(quint16 width, quint16 height)
{
    return track("vide", visualEntry("avc1", width, height));
}
inline QByteArray audioTrack()
{
    return track("soun", audioEntry());
}

inline QByteArray mdat(int bytes)
{
    return box("mdat", QByteArray(bytes, '\x5a'));
}

// A 10 s, 480 by 480 recording as the record screen writes it.
inline QByteArray recording()
{
    // A timescale of 1000 with a duration of 10000 gives 10 s.
    return ftyp() + box("moov", mvhd(1000, 10000) + videoTrack(480, 480) + audioTrack()) + mdat(64);
}

} // namespace Mp4Bytes
