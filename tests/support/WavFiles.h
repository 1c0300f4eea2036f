#pragma once

#include "platform/media/AudioWav.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>

// Recorder-style WAV files (44-byte header, 16-bit mono, 8000 Hz) made in the test.
namespace WavFiles {

inline QByteArray header(quint32 dataBytes)
{
    return AudioWav::header(8000, 1, dataBytes);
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
