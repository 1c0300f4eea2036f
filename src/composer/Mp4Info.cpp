/*
 * Reads a video file's duration and the frame size of its first video track from its MP4 box
 * structure, without loading the media data. read seeks over the top-level boxes until it finds
 * "moov" and reads only that box into memory. children then walks the boxes inside a range: mvhd
 * gives the duration, and the first trak whose handler is "vide" gives the size from its first
 * sample description. Any malformed size, short read or missing box gives nothing.
 */
#include "Mp4Info.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace {

// The movie box of a short clip is a few kilobytes; anything far larger is not a file we made.
constexpr qint64 kMaxMovieBox = 32 * 1024 * 1024;

struct Box
{
    // The four type bytes exactly as they appear in the file.
    QByteArray type;
    qsizetype payload = 0; // offset of the payload in the buffer
    qsizetype end = 0;     // offset just past the box
};

quint32 be32(const QByteArray &data, qsizetype at)
{
    // Nothing here checks the range; each caller makes sure the bytes it reads lie within the
    // buffer.
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + at);
}

quint64 be64(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint64>(reinterpret_cast<const uchar *>(data.constData()) + at);
}

quint16 be16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(data.constData()) + at);
}

// The boxes directly inside [from, to) of data; stops at the first malformed one.
QList<Box> children(const QByteArray &data, qsizetype from, qsizetype to)
{
    QList<Box> boxes;
    qsizetype at = from;
    // Each header starts with a 32-bit size followed by the four type bytes, so fewer than 8 bytes
    // left ends the walk.
    while (at + 8 <= to) {
        quint64 size = be32(data, at);
        qsizetype header = 8;
        // Size 1 means a 64-bit size follows the type, making the header 16 bytes.
        if (size == 1) {
            if (at + 16 > to)
                break;
            size = be64(data, at + 8);
            header = 16;
        } else if (size == 0) {
            // Size 0 means the box runs to the end of the range.
            size = quint64(to - at);
        }
        // A size smaller than its own header or reaching past the range stops the walk, so every
        // box returned lies within [from, to) and each step advances by at least 8.
        if (size < quint64(header) || size > quint64(to - at))
            break;
        // The payload starts after the 8- or 16-byte header.
        boxes.append({data.mid(at + 4, 4), at + header, at + qsizetype(size)});
        at += qsizetype(size);
    }
    return boxes;
}

std::optional<Box> child(const QByteArray &data, const Box &parent, const char *type)
{
    // The first match in file order wins.
    for (const Box &box : children(data, parent.payload, parent.end)) {
        if (box.type == type)
            return box;
    }
    return std::nullopt;
}

std::optional<double> movieDuration(const QByteArray &moov, const Box &mvhd)
{
    const qsizetype p = mvhd.payload;
    const qsizetype length = mvhd.end - p;
    if (length < 4)
        return std::nullopt;
    // As a full box, mvhd starts its payload with one version byte followed by three flag bytes.
    const int version = quint8(moov.at(p));
    quint32 timescale = 0;
    quint64 duration = 0;
    // Version 1 uses 64-bit creation and modification times, which puts the timescale at 20 and
    // the duration at 24; version 0 uses 32-bit ones, which puts them at 12 and 16.
    if (version == 1) {
        if (length < 32)
            return std::nullopt;
        timescale = be32(moov, p + 20);
        duration = be64(moov, p + 24);
    } else {
        if (length < 20)
            return std::nullopt;
        timescale = be32(moov, p + 12);
        duration = be32(moov, p + 16);
    }
    if (timescale == 0)
        return std::nullopt;
    // A timescale of 600 and a duration of 9000 give 15.0 seconds.
    return double(duration) / double(timescale);
}

// The width and height of the first sample entry of a video track, or nothing for other tracks.
std::optional<QSize> videoFrameSize(const QByteArray &moov, const Box &trak)
{
    const auto mdia = child(moov, trak, "mdia");
    if (!mdia)
        return std::nullopt;
    const auto hdlr = child(moov, *mdia, "hdlr");
    // The handler type comes after the version and flags (4 bytes) and a pre-defined field (4
    // bytes), so it sits at payload + 8.
    if (!hdlr || hdlr->end - hdlr->payload < 12 || moov.mid(hdlr->payload + 8, 4) != "vide")
        return std::nullopt;
    const auto minf = child(moov, *mdia, "minf");
    const auto stbl = minf ? child(moov, *minf, "stbl") : std::nullopt;
    const auto stsd = stbl ? child(moov, *stbl, "stsd") : std::nullopt;
    // The stsd payload holds version and flags, then the entry count, so its entries begin at
    // payload + 8; a count of zero means there are no entries.
    if (!stsd || stsd->end - stsd->payload < 8 || be32(moov, stsd->payload + 4) < 1)
        return std::nullopt;
    const QList<Box> entries = children(moov, stsd->payload + 8, stsd->end);
    if (entries.isEmpty())
        return std::nullopt;
    // Visual sample entry: 6 reserved, data reference index (2), pre-defined and reserved (16),
    // then width and height.
    const Box &entry = entries.first();
    if (entry.end - entry.payload < 28)
        return std::nullopt;
    return QSize(be16(moov, entry.payload + 24), be16(moov, entry.payload + 26));
}

} // namespace

std::optional<Mp4Info> Mp4Info::read(const QString &path)
{
    QFile file(path);
    // An empty path or a file that will not open gives nothing.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    // Walk the top level by seeking, so the media data is never read.
    QByteArray moov;
    qint64 at = 0;
    const qint64 total = file.size();
    while (at + 8 <= total) {
        if (!file.seek(at))
            return std::nullopt;
        // Up to 16 bytes are read so that a 64-bit size is already in hand; fewer than 8 means the
        // header is cut short.
        const QByteArray head = file.read(16);
        if (head.size() < 8)
            return std::nullopt;
        quint64 size = be32(head, 0);
        qint64 header = 8;
        if (size == 1) {
            if (head.size() < 16)
                return std::nullopt;
            size = be64(head, 8);
            header = 16;
        } else if (size == 0) {
            // A top-level box of size 0 runs to the end of the file.
            size = quint64(total - at);
        }
        if (size < quint64(header) || size > quint64(total - at))
            return std::nullopt;
        if (head.mid(4, 4) == "moov") {
            // A moov payload over 32 MiB is refused before it is read. Reading starts after the
            // header, so offsets in moov count from its payload.
            if (qint64(size) - header > kMaxMovieBox || !file.seek(at + header))
                return std::nullopt;
            moov = file.read(qint64(size) - header);
            // A short read gives nothing rather than parsing a partial box.
            if (moov.size() != qint64(size) - header)
                return std::nullopt;
            break;
        }
        at += qint64(size);
    }
    // A file with no moov box gives nothing.
    if (moov.isEmpty())
        return std::nullopt;

    // A box covering the whole buffer lets child search moov's direct children.
    const Box root{"moov", 0, moov.size()};
    const auto mvhd = child(moov, root, "mvhd");
    const auto duration = mvhd ? movieDuration(moov, *mvhd) : std::nullopt;
    if (!duration)
        return std::nullopt;
    // Tracks are tried in order, and the first video track with a readable size wins. A file with
    // no such track gives nothing, even though its duration was found.
    for (const Box &box : children(moov, 0, moov.size())) {
        if (box.type != "trak")
            continue;
        if (const auto size = videoFrameSize(moov, box))
            return Mp4Info{*duration, *size};
    }
    return std::nullopt;
}
