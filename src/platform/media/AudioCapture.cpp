/*
 * Records a WAV take. prepareToRecord opens the part file with a header claiming no data. record
 * starts the input, whose PCM append writes to the file and keeps in a ring for the meter. stop or
 * an interruption rewrites the header with the byte count, then commits the take or discards it.
 * The input is made once and reused; each finish clears m_prepared, so the next record opens a
 * fresh part file.
 */
#include "AudioCapture.h"

#include "AudioBackends.h"
#include "AudioWav.h"

#include <QPointer>
#include <QtEndian>

#include <cmath>

AudioCapture::AudioCapture(const QString &path, const QVariantMap &settings, QObject *parent)
    : QObject(parent), m_path(path)
{
    // Settings are clamped to 1000..192000 Hz and 1..2 channels; the ring holds 0.1 s of samples,
    // 800 for 8000 Hz mono.
    m_sampleRate = qBound(1000, settings.value(QStringLiteral("AVSampleRateKey"), 8000).toInt(), 192000);
    m_channels = qBound(1, settings.value(QStringLiteral("AVNumberOfChannelsKey"), 1).toInt(), 2);
    m_recent.resize(m_sampleRate * m_channels / 10);
}

AudioCapture::~AudioCapture()
{
    if (m_input)
        m_input->stop();
    // A take under way is kept as far as it went; one prepared but never started leaves nothing.
    if (m_recording && !m_failed) {
        QFile &file = m_file.file();
        if (file.seek(0) &&
            file.write(AudioWav::header(m_sampleRate, m_channels, quint32(m_dataBytes))) == 44)
            m_file.commit();
    }
}

bool AudioCapture::prepareToRecord()
{
    if (m_prepared)
        return true;
    m_file.setTarget(m_path);
    if (!m_file.open())
        return false;
    m_file.file().write(AudioWav::header(m_sampleRate, m_channels, 0));
    m_prepared = true;
    m_dataBytes = 0;
    return true;
}

bool AudioCapture::record()
{
    if (m_recording)
        return true;
    if (!prepareToRecord())
        return false;
    if (!m_input)
        m_input = AudioDevices::makeInput();
    QPointer<AudioCapture> self(this);
    const bool started = m_input->start(
        m_sampleRate, m_channels,
        [self](const QByteArray &pcm) {
            if (self)
                self->append(pcm);
        },
        [self] {
            if (self)
                self->onInterrupted();
        });
    m_recording = started;
    return started;
}

void AudioCapture::append(const QByteArray &pcm)
{
    if (!m_recording || pcm.isEmpty())
        return;
    // Only whole 16-bit samples count: 5 bytes write 4, which is 2 samples.
    const qsizetype whole = pcm.size() & ~qsizetype(1);
    if (m_file.file().write(pcm.constData(), whole) != whole)
        m_failed = true;
    // Counted even after a failed write; m_failed makes finish discard the take.
    m_dataBytes += whole;
    const int samples = int(whole / 2);
    for (int i = 0; i < samples; ++i) {
        m_recent[m_recentNext] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        m_recentNext = (m_recentNext + 1) % int(m_recent.size());
    }
    // Order within the ring does not matter to the meter, which sums its first m_recentCount
    // entries.
    m_recentCount = qMin<int>(int(m_recent.size()), m_recentCount + samples);
}

void AudioCapture::updateMeters()
{
    if (!m_metering || m_recentCount == 0) {
        m_averagePower = kSilence;
        return;
    }
    double sum = 0;
    for (int i = 0; i < m_recentCount; ++i) {
        const double v = m_recent[i] / 32768.0;
        sum += v * v;
    }
    const double rms = std::sqrt(sum / m_recentCount);
    // Full scale gives 0 dB and half scale about -6 dB; silence, or anything below -160, gives
    // kSilence.
    m_averagePower = rms > 0 ? float(qMax(20.0 * std::log10(rms), double(kSilence))) : kSilence;
}

float AudioCapture::averagePowerForChannel(int) const
{
    return m_averagePower;
}

double AudioCapture::currentTime() const
{
    // 16000 bytes at 8000 Hz mono, 2 bytes a sample, give 1.0 s.
    return double(m_dataBytes) / double(m_sampleRate * m_channels * 2);
}

void AudioCapture::stop()
{
    if (!m_recording)
        return;
    m_recording = false;
    m_input->stop();
    finish();
}

void AudioCapture::onInterrupted()
{
    if (!m_recording)
        return;
    m_recording = false;
    m_input->stop();
    // Listeners hear of the interruption before finishedRecording.
    emit beginInterruption();
    finish();
}

void AudioCapture::finish()
{
    QFile &file = m_file.file();
    const bool whole = !m_failed && file.seek(0) &&
                       file.write(AudioWav::header(m_sampleRate, m_channels, quint32(m_dataBytes))) == 44;
    // A take that could not be written whole is not put at the path at all.
    const bool ok = whole ? m_file.commit() : (m_file.discard(), false);
    m_prepared = false;
    emit finishedRecording(ok);
}
