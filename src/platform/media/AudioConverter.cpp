#include "AudioConverter.h"

#include "AudioWav.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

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
        if (std::memcmp(head, "data", 4) == 0) {
            // A header never patched (size 0) or one that overstates: the samples run to the end.
            const qint64 rest = wav.size() - wav.pos();
            return size == 0 ? rest : qMin<qint64>(size, rest);
        }
        // Chunks are padded to an even length.
        if (!wav.seek(wav.pos() + size + (size & 1)))
            return -1;
    }
}

QByteArray decodedHeader(quint32 frames)
{
    return AudioWav::header(AudioConverter::kSampleRate, 1, frames * AudioConverter::kFrameSamples * 2, 4);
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
    // Samples come in blocks of frames and frames go out in blocks, not one small call each.
    constexpr int kBlockFrames = 64;
    constexpr qint64 frameBytesIn = kFrameSamples * 2;
    std::vector<short> samples(size_t(kBlockFrames) * kFrameSamples);
    QByteArray out;
    out.reserve(kBlockFrames * kMr122FrameBytes);
    std::array<unsigned char, 64> frame{};
    int frames = 0;
    bool written = true;
    while (written && remaining >= frameBytesIn) {
        const qint64 want = qMin<qint64>(remaining / frameBytesIn, kBlockFrames) * frameBytesIn;
        const qint64 got = wav.read(reinterpret_cast<char *>(samples.data()), want);
        const int whole = int(qMax<qint64>(got, 0) / frameBytesIn);
        remaining -= want;
        out.clear();
        for (int f = 0; f < whole; ++f) {
            short *in = samples.data() + size_t(f) * kFrameSamples;
            if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
                for (int i = 0; i < kFrameSamples; ++i)
                    in[i] = qFromLittleEndian(in[i]);
            }
            const int n = Encoder_Interface_Encode(encoder, MR122, in, frame.data(), 0);
            if (n <= 0) {
                written = false;
                break;
            }
            out.append(reinterpret_cast<const char *>(frame.data()), n);
            ++frames;
        }
        if (amr.write(out) != out.size())
            written = false;
        if (got < want)
            break;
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
    // Written beside the target and renamed over it: a reader never finds a half-made clip under
    // the final name. (No flush to the disk: a clip lost to a power cut is fetched again.)
    // The part file is named per thread: two decodes of one clip may run at once.
    const QString partPath =
        QStringLiteral("%1.%2.part").arg(wavPath).arg(quintptr(QThread::currentThreadId()));
    QFile wav(partPath);
    if (!wav.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    wav.write(decodedHeader(0));

    void *decoder = Decoder_Interface_init();
    std::array<unsigned char, 64> frame{};
    // Samples go out in blocks of frames, not one small write per frame.
    constexpr int kBlockFrames = 64;
    std::vector<short> block(size_t(kBlockFrames) * kFrameSamples);
    int inBlock = 0;
    quint32 frames = 0;
    bool ok = true;
    auto flushBlock = [&] {
        const qint64 bytes = qint64(inBlock) * kFrameSamples * 2;
        if (inBlock > 0 && wav.write(reinterpret_cast<const char *>(block.data()), bytes) != bytes)
            ok = false;
        inBlock = 0;
    };
    while (ok && amr.read(reinterpret_cast<char *>(frame.data()), 1) == 1) {
        const int size = frameBytes(frame[0]);
        // A reserved type or a frame cut off: the file is damaged from here on.
        if (size < 0 || amr.read(reinterpret_cast<char *>(frame.data()) + 1, size - 1) != size - 1)
            break;
        short *out = block.data() + size_t(inBlock) * kFrameSamples;
        Decoder_Interface_Decode(decoder, frame.data(), out, 0);
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            for (int i = 0; i < kFrameSamples; ++i)
                out[i] = qToLittleEndian(out[i]);
        }
        ++frames;
        if (++inBlock == kBlockFrames)
            flushBlock();
    }
    flushBlock();
    Decoder_Interface_exit(decoder);
    ok = ok && wav.seek(0) && wav.write(decodedHeader(frames)) == kDecodedHeaderBytes;
    ok = wav.flush() && ok;
    wav.close();
    if (!ok ||
        std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(wavPath).constData()) != 0) {
        QFile::remove(partPath);
        return 0;
    }
    return 1;
}
