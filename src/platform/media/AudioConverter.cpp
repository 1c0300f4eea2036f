#include "AudioConverter.h"

#include "AudioWav.h"

#include "platform/util/PartFile.h"

#include <QFile>
#include <QtEndian>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <cstring>
#include <vector>

namespace {
constexpr char kMagic[] = "#!AMR\n";
constexpr int kMagicBytes = 6;

// Finds the "data" chunk as the players read it (AudioWav::read): its body size, or -1 when the
// file is no WAV.
qint64 seekToData(QFile &wav)
{
    const AudioWav::Format format = AudioWav::read(wav.fileName());
    if (format.sampleRate == 0 || !wav.seek(format.dataOffset))
        return -1;
    return format.dataBytes;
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
    // Written as a part file and put at amrPath once complete: a kill while encoding never
    // leaves a cut clip to be sent.
    PartFile part(amrPath);
    if (!part.open())
        return false;
    QFile &amr = part.file();
    bool written = amr.write(kMagic, kMagicBytes) == kMagicBytes;
    qint64 remaining = seekToData(wav);
    if (remaining < 0) {
        part.commit();
        return false;
    }

    void *encoder = Encoder_Interface_init(0);
    // Samples come in blocks of frames and frames go out in blocks, not one small call each.
    constexpr int kBlockFrames = 64;
    constexpr qint64 frameBytesIn = kFrameSamples * 2;
    std::vector<short> samples(size_t(kBlockFrames) * kFrameSamples);
    QByteArray out;
    out.reserve(kBlockFrames * kMr122FrameBytes);
    std::array<unsigned char, 64> frame{};
    int frames = 0;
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
    // A clip too short for one frame is still a whole (empty) AMR file.
    if (!written || !part.commit())
        return false;
    return frames > 0;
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
    // Each decode has a part of its own: two decodes of one clip may run at once.
    PartFile part(wavPath);
    if (!part.open())
        return 0;
    QFile &wav = part.file();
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
    return ok && part.commit() ? 1 : 0;
}
