// WAV <-> AMR-NB of a 60 s voice clip: the app's converter against a bare opencore-amr loop over
// the same samples, in the same run; then the first play of a server clip in its asynchronous
// form, with the longest main-thread step while it fetches and decodes.
//
// voice_convert [runs]   (default 9; medians are printed)

#include "LocalServer.h"
#include "kit/voice/MyPathObject.h"
#include "platform/media/AudioConverter.h"
#include "platform/media/AudioWav.h"
#include "platform/services/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr int kSeconds = 60;
constexpr int kSamples = kSeconds * 8000;

// Something like speech: a gliding voiced tone with harmonics, syllable-long bursts and a little
// noise, so the encoder works as it does on a recording.
std::vector<qint16> voiceLike()
{
    std::vector<qint16> samples(kSamples);
    quint32 noise = 12345;
    double phase = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double t = i / 8000.0;
        const double pitch = 140 + 40 * std::sin(t * 1.7) + 15 * std::sin(t * 7.3);
        phase += 2 * M_PI * pitch / 8000.0;
        const double envelope = 0.5 + 0.5 * std::sin(t * 2 * M_PI * 3.1);
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(phase * h) / h;
        noise = noise * 1664525u + 1013904223u;
        v = v * envelope * 6000 + (int(noise >> 16) % 600 - 300);
        samples[i] = qint16(std::clamp(v, -32768.0, 32767.0));
    }
    return samples;
}

QByteArray wavOf(const std::vector<qint16> &samples)
{
    QByteArray wav = AudioWav::header(8000, 1, quint32(samples.size() * 2));
    for (qint16 s : samples) {
        char le[2];
        qToLittleEndian(s, le);
        wav.append(le, 2);
    }
    return wav;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// The bare loops: the library calls alone, on samples and frames already in memory.
QByteArray bareEncode(const std::vector<qint16> &samples)
{
    QByteArray out;
    out.reserve(6 + kSamples / 160 * 32);
    out.append("#!AMR\n", 6);
    void *enc = Encoder_Interface_init(0);
    unsigned char frame[64];
    for (size_t i = 0; i + 160 <= samples.size(); i += 160) {
        const int n = Encoder_Interface_Encode(enc, MR122, samples.data() + i, frame, 0);
        out.append(reinterpret_cast<const char *>(frame), n);
    }
    Encoder_Interface_exit(enc);
    return out;
}

qint64 bareDecode(const QByteArray &amr)
{
    void *dec = Decoder_Interface_init();
    std::vector<qint16> out(kSamples);
    qint64 frames = 0;
    for (qsizetype at = 6; at + 32 <= amr.size(); at += 32, ++frames)
        Decoder_Interface_Decode(dec, reinterpret_cast<const unsigned char *>(amr.constData() + at),
                                 out.data() + frames * 160 % kSamples, 0);
    Decoder_Interface_exit(dec);
    return frames;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    AppPaths::setHome(dir.path());
    AppPaths::ensureFolders();
    const QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    const QString amrPath = dir.filePath(QStringLiteral("clip.amr"));
    const QString outPath = dir.filePath(QStringLiteral("back.wav"));
    const std::vector<qint16> samples = voiceLike();
    {
        QFile f(wavPath);
        f.open(QIODevice::WriteOnly);
        f.write(wavOf(samples));
    }

    std::vector<double> ours, bare, oursDec, bareDec;
    qint64 amrSize = 0, wavSize = 0;
    QByteArray bareAmr;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        bareAmr = bareEncode(samples);
        bare.push_back(msSince(t));
        t.restart();
        AudioConverter::encodeWavToAmr(wavPath, amrPath);
        ours.push_back(msSince(t));
        amrSize = QFileInfo(amrPath).size();

        t.restart();
        bareDecode(bareAmr);
        bareDec.push_back(msSince(t));
        // As in use: a clip is decoded only when its WAV is not there yet.
        QFile::remove(outPath);
        t.restart();
        AudioConverter::decodeAmrToWav(amrPath, outPath);
        oursDec.push_back(msSince(t));
        wavSize = QFileInfo(outPath).size();
    }
    std::printf("60 s clip, %d runs, medians\n", runs);
    // Sizes, not bytes, are compared: the library's encoder does not give the same bits twice in
    // one process (a fresh encoder state is not fully cleared).
    std::printf(
        "encode: converter %.1f ms, bare loop %.1f ms, speed %.2fx of bare; AMR %lld bytes (bare %lld)\n",
        median(ours), median(bare), median(bare) / median(ours), amrSize, (long long)bareAmr.size());
    std::printf("fastest runs: encode %.2fx, decode %.2fx of bare\n", fastest(bare) / fastest(ours),
                fastest(bareDec) / fastest(oursDec));
    std::printf("decode: converter %.1f ms, bare loop %.1f ms, speed %.2fx of bare; WAV %lld bytes\n",
                median(oursDec), median(bareDec), median(bareDec) / median(oursDec), wavSize);

    // First play of a 60 s server clip: fetched, written and decoded while the main thread goes on.
    LocalServer server;
    server.start();
    QDir().mkpath(dir.filePath(QStringLiteral("media")));
    QFile::copy(amrPath, dir.filePath(QStringLiteral("media/clip.amr")));
    server.setMediaFolder(dir.filePath(QStringLiteral("media")));
    const QString url = server.serverUrl() + QStringLiteral("/media/clip.amr");

    std::vector<double> longest, total;
    for (int r = 0; r < runs; ++r) {
        const QString id = QStringLiteral("async%1").arg(r);
        double maxStep = 0;
        QElapsedTimer sinceLast;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            maxStep = std::max(maxStep, msSince(sinceLast));
            sinceLast.restart();
        });
        int result = -1;
        QElapsedTimer t;
        t.start();
        sinceLast.start();
        probe.start();
        QObject context;
        MyPathObject::playAudioMediaUrlAsync(url, VoiceClip::theme(id), &context, [&](int r) { result = r; });
        while (result < 0)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        maxStep = std::max(maxStep, msSince(sinceLast));
        total.push_back(msSince(t));
        longest.push_back(maxStep);
        if (result != 1)
            std::printf("async play %d failed\n", r);

    }
    std::sort(longest.begin(), longest.end());
    std::printf("first play, asynchronous: %.1f ms until ready; longest main-thread step %.1f ms median, "
                "%.1f ms worst\n",
                median(total), median(longest), longest.back());
    return 0;
}
