#pragma once

#include <QByteArray>
#include <QString>

// The recorder's WAV layout (44-byte RIFF header, then 16-bit PCM) and reading any RIFF WAVE
// header back.
namespace AudioWav {

struct Format
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0; // as found, clamped to what the file holds
    qint64 dataOffset = 0;
    double seconds() const
    {
        const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
        return bytesPerSecond > 0 ? double(dataBytes) / double(bytesPerSecond) : 0.0;
    }
};

QByteArray header(int sampleRate, int channels, quint32 dataBytes);
// The format of a WAV file; sampleRate 0 when the file is missing or not a WAV.
Format read(const QString &path);

} // namespace AudioWav
