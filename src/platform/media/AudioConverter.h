#pragma once

#include <QString>

// Converts voice clips between the recorded form (RIFF WAVE, 16-bit mono PCM at 8000 Hz) and the
// form sent to and received from the server (AMR-NB storage format, "#!AMR\n" then frames), one
// 160-sample frame at a time on opencore-amr.
class AudioConverter
{
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kFrameSamples = 160;
    static constexpr int kMr122FrameBytes = 32; // header byte included
    static constexpr int kDecodedHeaderBytes = 48;

    // Encodes every whole 160-sample frame of the WAV's "data" chunk in the 12.2 kbit/s mode (DTX
    // off); a final part frame is dropped. True when at least one frame was written. The AMR file
    // holds at least the magic whenever it could be opened.
    static bool encodeWavToAmr(const QString &wavPath, const QString &amrPath);
    // 1 when the AMR file starts with the magic and a WAV was written (48-byte header, data size
    // 320 per decoded frame); 0 otherwise, and then no WAV file is left behind.
    static int decodeAmrToWav(const QString &amrPath, const QString &wavPath);

    // Byte size of one stored AMR frame, header byte included, by its header byte; 0 for types that
    // carry no speech bits, -1 for reserved types.
    static int frameBytes(unsigned char header);
};
