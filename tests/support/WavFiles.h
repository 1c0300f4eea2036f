#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

// Recorder-style WAV files (44-byte header, 16-bit mono, 8000 Hz) made in the test.
namespace WavFiles {

inline QByteArray header(quint32 dataBytes)
{
    QByteArray h(44, '\0');
    char *p = h.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataBytes, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(1, p + 22);
    qToLittleEndian<quint32>(8000, p + 24);
    qToLittleEndian<quint32>(16000, p + 28);
    qToLittleEndian<quint16>(2, p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, p + 40);
    return h;
}

// samples of a gliding tone, so every frame differs.
inline QByteArray toneSamples(int samples, double amplitude = 8000)
{
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        const double f = 300 + 200 * std::sin(t * 2);
        const auto v = qint16(amplitude * std::sin(2 * M_PI * f * t));
        qToLittleEndian<qint16>(v, data.data() + 2 * i);
    }
    return data;
}

inline QByteArray tone(int samples, double amplitude = 8000)
{
    return header(quint32(samples * 2)) + toneSamples(samples, amplitude);
}

} // namespace WavFiles
