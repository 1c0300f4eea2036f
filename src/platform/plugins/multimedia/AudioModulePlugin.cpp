/*
 * Supplies the audio module's two back ends: SourceInput captures 16-bit PCM from the default
 * input device and hands each chunk it reads to a callback, and PlayerOutput plays a local file
 * through a media player on the default output. Each start or play first drops what the previous
 * one set up, so a back end can be started again without being stopped first. Both report trouble
 * through callbacks or a false return: an interruption for capture, the end of the media for
 * playback.
 */
#include "AudioModulePlugin.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {
// Pushes what the default input captures, as it arrives.
class SourceInput : public AudioInputBackend
{
public:
    ~SourceInput() override { stop(); }

    bool start(int sampleRate, int channels, std::function<void(const QByteArray &)> onPcm,
               std::function<void()> onInterrupted) override
    {
        // Drops any earlier capture first, so starting again never leaves two sources feeding
        // onPcm.
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        // The format is asked for exactly as given, with no nearest match taken, so an unsupported
        // rate or channel count means no input.
        if (!device.isFormatSupported(format))
            return false;
        m_source = std::make_unique<QAudioSource>(device, format);
        QIODevice *io = m_source->start();
        // A device listed but not there (unplugged, refused, no server) may open and stop at
        // once: that is no input either, and the caller must hear so rather than wait for sound.
        if (!io || m_source->error() != QAudio::NoError || m_source->state() == QAudio::StoppedState) {
            m_source.reset();
            return false;
        }
        // Each readyRead hands onPcm all that is buffered, so chunk sizes follow the device. The
        // source is the link's context, so the link ends when m_source is reset.
        QObject::connect(io, &QIODevice::readyRead, m_source.get(), [io, onPcm] { onPcm(io->readAll()); });
        QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(),
                         [this, onInterrupted](QAudio::State state) {
                             // Only a suspension, or a stop that carries an error, counts as an
                             // interruption. The m_source check keeps the callback quiet once
                             // stop() has taken the source out.
                             if (m_source &&
                                 (state == QAudio::SuspendedState ||
                                  (state == QAudio::StoppedState && m_source->error() != QAudio::NoError)))
                                 onInterrupted();
                         });
        return true;
    }

    void stop() override
    {
        if (!m_source)
            return;
        // Moved out first so m_source is already empty while the source stops. Disconnecting
        // before the stop keeps onPcm and onInterrupted from hearing it.
        auto source = std::move(m_source);
        source->disconnect();
        source->stop();
    }

private:
    std::unique_ptr<QAudioSource> m_source;
};

class PlayerOutput : public AudioOutputBackend
{
public:
    PlayerOutput() { m_player.setAudioOutput(&m_output); }

    bool play(const QString &path, qint64 fromMs, std::function<void()> onEnd) override
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            return false;
        // Drops the previous play's end handler, so only the latest onEnd fires.
        m_player.disconnect();
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [onEnd](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 onEnd();
                         });
        m_player.setSource(QUrl::fromLocalFile(path));
        // Only a positive start seeks; 0 or below plays from the new source's start.
        if (fromMs > 0)
            m_player.setPosition(fromMs);
        m_player.play();
        return m_player.error() == QMediaPlayer::NoError;
    }

    void stop() override
    {
        // Disconnects before stopping so that a stop is never taken for the end of the media.
        m_player.disconnect();
        m_player.stop();
    }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};
} // namespace

std::unique_ptr<AudioInputBackend> AudioModulePlugin::makeInput()
{
    return std::make_unique<SourceInput>();
}

std::unique_ptr<AudioOutputBackend> AudioModulePlugin::makeOutput()
{
    return std::make_unique<PlayerOutput>();
}
