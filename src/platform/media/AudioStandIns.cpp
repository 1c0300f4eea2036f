/*
 * Implements in-memory audio input and output backends that the AudioDevices makers create once
 * AudioStandIns::install has run. Each created backend is added to a file-local registry and
 * removes itself in its destructor, so lastInput, lastOutput and outputs return live objects only.
 * They are driven by hand: feed and feedLevel push PCM to the recorder's callback, and interrupt
 * and finish fire their stored callbacks once per start or play.
 */
#include "AudioStandIns.h"

#include <QtEndian>

#include <cmath>

namespace {
struct Registry
{
    QList<BufferAudioInput *> inputs;
    QList<CommandAudioOutput *> outputs;
    bool inputAvailable = true;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

BufferAudioInput::~BufferAudioInput()
{
    registry().inputs.removeAll(this);
}

bool BufferAudioInput::start(int sampleRate, int channels, std::function<void(const QByteArray &)> onPcm,
                             std::function<void()> onInterrupted)
{
    // A refused input keeps its earlier rate, callbacks and state and reports failure.
    if (!registry().inputAvailable)
        return false;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_onPcm = std::move(onPcm);
    m_onInterrupted = std::move(onInterrupted);
    m_running = true;
    return true;
}

void BufferAudioInput::stop()
{
    m_running = false;
}

void BufferAudioInput::feed(const QByteArray &pcm)
{
    if (m_running && m_onPcm)
        m_onPcm(pcm);
}

void BufferAudioInput::feedLevel(double seconds, double dB)
{
    // The count covers all channels; 0.5 s at 8000 Hz mono gives 4000 samples, 8000 bytes.
    const int samples = int(std::lround(seconds * m_sampleRate)) * m_channels;
    // A square wave's RMS equals its amplitude, so the level comes out exactly.
    const double amplitude = dB < -100 ? 0.0 : 32768.0 * std::pow(10.0, dB / 20.0);
    // Rounds up and clamps to the qint16 range: 0 dB gives 32768, clamped to 32767; -6 dB gives
    // about 16423.
    const auto value = qint16(qBound(0.0, std::ceil(amplitude), 32767.0));
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16((i / 20) % 2 ? -value : value), pcm.data() + 2 * i);
    feed(pcm);
}

void BufferAudioInput::interrupt()
{
    if (!m_running)
        return;
    // Cleared before the callback, so a second interrupt, even from inside it, does nothing.
    m_running = false;
    if (m_onInterrupted)
        m_onInterrupted();
}

CommandAudioOutput::~CommandAudioOutput()
{
    registry().outputs.removeAll(this);
}

bool CommandAudioOutput::play(const QString &path, qint64 fromMs, std::function<void()> onEnd)
{
    m_path = path;
    m_fromMs = fromMs;
    m_onEnd = std::move(onEnd);
    m_playing = true;
    return true;
}

void CommandAudioOutput::stop()
{
    m_playing = false;
}

void CommandAudioOutput::finish()
{
    if (!m_playing)
        return;
    // Same once-only rule as interrupt; finish after stop fires nothing.
    m_playing = false;
    if (m_onEnd)
        m_onEnd();
}

void AudioStandIns::install()
{
    AudioDevices::setMakers(
        [] {
            auto input = std::make_unique<BufferAudioInput>();
            registry().inputs.append(input.get());
            return std::unique_ptr<AudioInputBackend>(std::move(input));
        },
        [] {
            auto output = std::make_unique<CommandAudioOutput>();
            registry().outputs.append(output.get());
            return std::unique_ptr<AudioOutputBackend>(std::move(output));
        });
}

void AudioStandIns::uninstall()
{
    AudioDevices::setMakers({}, {});
    // Also makes inputs available again, so a refused microphone does not carry over to the next
    // install.
    registry().inputAvailable = true;
}

void AudioStandIns::setInputAvailable(bool available)
{
    registry().inputAvailable = available;
}

BufferAudioInput *AudioStandIns::lastInput()
{
    return registry().inputs.isEmpty() ? nullptr : registry().inputs.last();
}

CommandAudioOutput *AudioStandIns::lastOutput()
{
    return registry().outputs.isEmpty() ? nullptr : registry().outputs.last();
}

QList<CommandAudioOutput *> AudioStandIns::outputs()
{
    return registry().outputs;
}
