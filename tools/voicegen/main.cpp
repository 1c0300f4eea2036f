// Makes the sample voice clips of the local server: short vowel-like "speech" made by a formant
// synthesiser (a pitched pulse train through three resonators per vowel, syllable envelopes,
// pauses), written as recorder-style WAV and encoded to AMR-NB by the app's own converter.
//
// voicegen <output folder>

#include "platform/media/AudioConverter.h"
#include "platform/media/AudioWav.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Sample rate in Hz that tunes the resonators and times every syllable; writeWav puts a literal
// 8000 in the header, so the two must agree.
constexpr double kRate = 8000;

// Three formant centre frequencies and their bandwidths in Hz, applied index by index to the three
// resonators of speak.
struct Vowel
{
    std::array<double, 3> formants;
    std::array<double, 3> bandwidths;
};

// a, e, i, o, u (rough adult formants).
const std::array<Vowel, 5> kVowels{{{{730, 1090, 2440}, {90, 110, 170}},
                                    {{530, 1840, 2480}, {60, 100, 120}},
                                    {{270, 2290, 3010}, {60, 90, 100}},
                                    {{570, 840, 2410}, {70, 80, 160}},
                                    {{300, 870, 2240}, {60, 90, 100}}}};

// A two-pole resonator.
struct Resonator
{
    double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    // Pole radius comes from bandwidth, e.g. 90 Hz gives r = exp(-π·90/8000) ≈ 0.965; gain 1 - r
    // shrinks the input more as the band narrows. Retuning keeps y1 and y2, so a filter rings on
    // across syllables.
    void tune(double f, double bw)
    {
        const double r = std::exp(-M_PI * bw / kRate);
        a1 = 2 * r * std::cos(2 * M_PI * f / kRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    // Computes y[n] = gain·x + a1·y[n-1] + a2·y[n-2], with y1 and y2 holding the last two outputs.
    double step(double x)
    {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Returns seconds·kRate samples that stay zero outside syllables; the same seed always gives the
// same samples.
std::vector<qint16> speak(double seconds, double basePitch, unsigned seed)
{
    const int total = int(seconds * kRate);
    std::vector<qint16> out(total, 0);
    std::array<Resonator, 3> bank;
    unsigned rng = seed;
    // Linear congruential generator; bits 16 to 30 of the state are scaled into [0, 1].
    auto rand01 = [&rng] {
        rng = rng * 1103515245u + 12345u;
        return ((rng >> 16) & 0x7fff) / 32767.0;
    };
    // Speech starts 0.15 s (1200 samples) in, and no syllable starts in the last 0.2 s.
    int at = int(0.15 * kRate);
    double phase = 0;
    while (at < total - int(0.2 * kRate)) {
        // A phrase of 3 to 7 syllables, then a pause.
        const int syllables = 3 + int(rand01() * 5);
        for (int s = 0; s < syllables && at < total - int(0.2 * kRate); ++s) {
            // The % 5 keeps the index in range when rand01 returns exactly 1.0.
            const Vowel &v = kVowels[size_t(rand01() * 5) % 5];
            for (int k = 0; k < 3; ++k)
                bank[k].tune(v.formants[k] * (0.95 + 0.1 * rand01()), v.bandwidths[k]);
            // Syllables last 0.14 to 0.30 s, cut short to the samples left.
            const int length = std::min(int((0.14 + 0.16 * rand01()) * kRate), total - at);
            const double pitchStart = basePitch * (0.9 + 0.25 * rand01());
            const double pitchEnd = basePitch * (0.8 + 0.2 * rand01());
            for (int i = 0; i < length; ++i) {
                const double x = double(i) / length;
                const double pitch = pitchStart + (pitchEnd - pitchStart) * x;
                // Phase persists across syllables; each wrap emits one unit pulse, so a 200 Hz
                // pitch gives a pulse every 40 samples.
                phase += pitch / kRate;
                double source = 0;
                if (phase >= 1) {
                    phase -= 1;
                    source = 1;
                }
                source += 0.02 * (rand01() - 0.5); // breath
                double y = 0;
                for (int k = 0; k < 3; ++k)
                    y += bank[k].step(source) * (k == 0 ? 1.0 : 0.6);
                // The sine hits zero at x ≈ 0.87 because of the 1.15 factor, leaving the
                // syllable's tail near silent; the random factor adds 0.7 to 1.0 flutter.
                const double envelope = std::sin(M_PI * std::min(1.0, x * 1.15)) * (0.7 + 0.3 * rand01());
                // Clamping before the cast keeps the value within qint16.
                out[size_t(at + i)] = qint16(std::clamp(y * envelope * 120000, -32000.0, 32000.0));
            }
            // Gap of 0.02 to 0.07 s between syllables.
            at += length + int((0.02 + 0.05 * rand01()) * kRate);
        }
        // Pause of 0.25 to 0.6 s between phrases.
        at += int((0.25 + 0.35 * rand01()) * kRate);
    }
    return out;
}

bool writeWav(const QString &path, const std::vector<qint16> &samples)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Mono 16-bit, so the data size is two bytes per sample, each written little-endian.
    file.write(AudioWav::header(8000, 1, quint32(samples.size() * 2)));
    for (qint16 s : samples) {
        char le[2];
        qToLittleEndian(s, le);
        file.write(le, 2);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: voicegen <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());
    struct Clip
    {
        const char *name;
        double seconds;
        double pitch;
    };
    const Clip clips[] = {
        {"voice-01", 3.4, 210}, {"voice-02", 5.7, 125}, {"voice-03", 11.8, 190}, {"voice-04", 19.6, 110}};
    unsigned seed = 7;
    for (const Clip &clip : clips) {
        const QString wav = dir.filePath(QString::fromLatin1(clip.name) + QStringLiteral(".wav"));
        const QString amr = dir.filePath(QString::fromLatin1(clip.name) + QStringLiteral(".amr"));
        // The seed goes 108, 209, 310, 411, so the clips differ yet every run repeats them.
        if (!writeWav(wav, speak(clip.seconds, clip.pitch, seed += 101)) ||
            !AudioConverter::encodeWavToAmr(wav, amr)) {
            std::fprintf(stderr, "could not make %s\n", clip.name);
            return 1;
        }
        // The WAV is only the encoder's input; only the .amr stays.
        QFile::remove(wav);
        std::printf("%s.amr: %.1f s, %lld bytes\n", clip.name, clip.seconds, QFileInfo(amr).size());
    }
    return 0;
}
