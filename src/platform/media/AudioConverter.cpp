#include "AudioConverter.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <cstring>

namespace {
constexpr char kMagic[] = "#!AMR\n";
constexpr int kMagicBytes = 6;

// Finds the "data" chunk after the RIFF header; its body size, or -1 when there is none.
qint64 seekToData(QFile &wav)
{
    char riff[12];
    if (wav.read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    for (;;) {
        char head[8];
        if (wav.read(head, 8) != 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(head + 4);
        if (std::memcmp(head, "data", 4) == 0)
            return size;
        // Chunks are padded to an even length.
        if (!wav.seek(wav.pos() + size + (size & 1)))
            return -1;
    }
}

QByteArray decodedHeader(quint32 frames)
{
    const quint32 dataSize = frames * AudioConverter::kFrameSamples * 2;
    QByteArray h(AudioConverter::kDecodedHeaderBytes, '\0');
    char *p = h.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(40 + dataSize, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(20, p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(1, p + 22);
    qToLittleEndian<quint32>(AudioConverter::kSampleRate, p + 24);
    qToLittleEndian<quint32>(AudioConverter::kSampleRate * 2, p + 28);
    qToLittleEndian<quint16>(2, p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    // Bytes 36..39 stay zero: the format chunk's 4 extra bytes.
    std::memcpy(p + 40, "data", 4);
    qToLittleEndian<quint32>(dataSize, p + 44);
    return h;
}
} // namespace

int AudioConverter::frameBytes(unsigned char header)
{
    // Speech bytes per frame type (RFC 4867 table for AMR-NB), 0..8, then reserved, then NO_DATA.
    static constexpr std::array<int, 16> kSpeech{12, 13, 15, 17, 19, 20, 26, 31,
                                                 5,  -1, -1, -1, -1, -1, -1, 0};
    const int size = kSpeech[(header >> 3) & 0x0f];
    return size < 0 ? -1 : size + 1;
}

bool AudioConverter::encodeWavToAmr(const QString &wavPath, const QString &amrPath)
{
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly))
        return false;
    QFile amr(amrPath);
    if (!amr.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    amr.write(kMagic, kMagicBytes);
    qint64 remaining = seekToData(wav);
    if (remaining < 0)
        return false;

    void *encoder = Encoder_Interface_init(0);
    std::array<short, kFrameSamples> samples{};
    std::array<unsigned char, 64> frame{};
    constexpr qint64 frameBytesIn = kFrameSamples * 2;
    int frames = 0;
    bool written = true;
    while (remaining >= frameBytesIn) {
        if (wav.read(reinterpret_cast<char *>(samples.data()), frameBytesIn) != frameBytesIn)
            break;
        remaining -= frameBytesIn;
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            for (short &s : samples)
                s = qFromLittleEndian(s);
        }
        const int n = Encoder_Interface_Encode(encoder, MR122, samples.data(), frame.data(), 0);
        if (n <= 0 || amr.write(reinterpret_cast<const char *>(frame.data()), n) != n) {
            written = false;
            break;
        }
        ++frames;
    }
    Encoder_Interface_exit(encoder);
    return written && frames > 0;
}

int AudioConverter::decodeAmrToWav(const QString &amrPath, const QString &wavPath)
{
    QFile amr(amrPath);
    if (!amr.open(QIODevice::ReadOnly))
        return 0;
    char magic[kMagicBytes];
    if (amr.read(magic, kMagicBytes) != kMagicBytes || std::memcmp(magic, kMagic, kMagicBytes) != 0)
        return 0;
    // Written whole or not at all: a reader never finds a half-made clip under the final name.
    QSaveFile wav(wavPath);
    if (!wav.open(QIODevice::WriteOnly))
        return 0;
    wav.write(decodedHeader(0));

    void *decoder = Decoder_Interface_init();
    std::array<unsigned char, 64> frame{};
    std::array<short, kFrameSamples> samples{};
    quint32 frames = 0;
    bool ok = true;
    while (amr.read(reinterpret_cast<char *>(frame.data()), 1) == 1) {
        const int size = frameBytes(frame[0]);
        // A reserved type or a frame cut off: the file is damaged from here on.
        if (size < 0 || amr.read(reinterpret_cast<char *>(frame.data()) + 1, size - 1) != size - 1)
            break;
        Decoder_Interface_Decode(decoder, frame.data(), samples.data(), 0);
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            for (short &s : samples)
                s = qToLittleEndian(s);
        }
        if (wav.write(reinterpret_cast<const char *>(samples.data()), kFrameSamples * 2) !=
            kFrameSamples * 2) {
            ok = false;
            break;
        }
        ++frames;
    }
    Decoder_Interface_exit(decoder);
    if (!ok || !wav.seek(0) || wav.write(decodedHeader(frames)) != kDecodedHeaderBytes)
        return 0;
    return wav.commit() ? 1 : 0;
}
