#pragma once

#include <QByteArray>
#include <QString>

// RIFF WAVE headers of 16-bit PCM (the recorder's 44 bytes, the decoder's 48) and reading any
// RIFF WAVE header back.
namespace AudioWav {

struct Format
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // As the header says, clamped to what the file holds. A header saying 0 with samples behind
    // it was never patched (a recorder stopped short of its last write): the samples are the
    // clip, to the end of the file. The players and the converter read the same length.
    qint64 dataBytes = 0;
    qint64 dataOffset = 0;
    double seconds() const
    {
        const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
        return bytesPerSecond > 0 ? double(dataBytes) / double(bytesPerSecond) : 0.0;
    }
};

// A 16-bit PCM header; formatExtraBytes zero bytes follow the 16 bytes of format (the decoder's
// files carry 4, making a 48-byte header).
QByteArray header(int sampleRate, int channels, quint32 dataBytes, int formatExtraBytes = 0);
// The format of a WAV file; sampleRate 0 when the file is missing or not a WAV.
Format read(const QString &path);

} // namespace AudioWav
