/*
 * Writes and parses RIFF WAVE headers for 16-bit PCM. header lays out the RIFF, fmt and data chunk
 * headers in one buffer sized by the fmt chunk; read walks the chunks in file order until it meets
 * data after fmt, and returns a default Format (sampleRate 0) for any malformed or truncated file.
 */
#include "AudioWav.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace AudioWav {

QByteArray header(int sampleRate, int channels, quint32 dataBytes, int formatExtraBytes)
{
    const int formatBytes = 16 + formatExtraBytes;
    QByteArray h(28 + formatBytes, '\0');
    char *p = h.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: with no extra format bytes and 1600
    // data bytes it is 36 + 1600, and the header is 44 bytes (48 with 4 extra).
    qToLittleEndian<quint32>(quint32(20 + formatBytes) + dataBytes, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(quint32(formatBytes), p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(quint16(channels), p + 22);
    qToLittleEndian<quint32>(quint32(sampleRate), p + 24);
    qToLittleEndian<quint32>(quint32(sampleRate * channels * 2), p + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    char *data = p + 20 + formatBytes;
    std::memcpy(data, "data", 4);
    qToLittleEndian<quint32>(dataBytes, data + 4);
    return h;
}

Format read(const QString &path)
{
    Format format;
    QFile file(path);
    char riff[12];
    if (!file.open(QIODevice::ReadOnly) || file.read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return format;
    Format found;
    bool haveFormat = false;
    char head[8];
    while (file.read(head, 8) == 8) {
        const quint32 size = qFromLittleEndian<quint32>(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            char fmt[16];
            if (file.read(fmt, 16) != 16)
                return format;
            found.channels = qFromLittleEndian<quint16>(fmt + 2);
            found.sampleRate = int(qFromLittleEndian<quint32>(fmt + 4));
            found.bitsPerSample = qFromLittleEndian<quint16>(fmt + 14);
            haveFormat = true;
            // Steps back over the 16 bytes just read so the shared seek below skips the whole
            // chunk, extension included.
            file.seek(file.pos() - 16);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat)
                return format;
            found.dataOffset = file.pos();
            const qint64 rest = file.size() - file.pos();
            // A size of 0 means the clip runs to the end of the file; any other size is cut to the
            // bytes actually present.
            found.dataBytes = size == 0 ? rest : qMin<qint64>(size, rest);
            return found;
        }
        // Chunks are padded to an even length, so a size of 5 skips 6 bytes; a failed seek ends
        // the walk with no format.
        if (!file.seek(file.pos() + size + (size & 1)))
            break;
    }
    return format;
}

} // namespace AudioWav
