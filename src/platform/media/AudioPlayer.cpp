/*
 * Plays one WAV file through an output made by AudioDevices::makeOutput on first use, with
 * validity and duration read from the header at construction. play hands the output the path, the
 * position in milliseconds and an end callback; stop keeps the position, while only the natural
 * end rewinds to 0 and emits finishedPlaying.
 */
#include "AudioPlayer.h"

#include "AudioBackends.h"
#include "AudioWav.h"

#include <QPointer>

AudioPlayer::AudioPlayer(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    const AudioWav::Format format = AudioWav::read(path);
    m_valid = format.sampleRate > 0;
    m_duration = format.seconds();
}

AudioPlayer::~AudioPlayer()
{
    if (m_output && m_playing)
        m_output->stop();
}

bool AudioPlayer::prepareToPlay()
{
    if (!m_valid)
        return false;
    if (!m_output)
        m_output = AudioDevices::makeOutput();
    return true;
}

bool AudioPlayer::play()
{
    if (m_playing)
        return true;
    if (!prepareToPlay())
        return false;
    QPointer<AudioPlayer> self(this);
    // The QPointer drops an end reported after the player is gone; a position of 2.5 s starts the
    // output at 2500 ms.
    m_playing = m_output->play(m_path, qint64(m_position * 1000), [self] {
        if (self)
            self->onEnd();
    });
    return m_playing;
}

void AudioPlayer::stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_output->stop();
}

void AudioPlayer::setCurrentTime(double seconds)
{
    m_position = qBound(0.0, seconds, m_duration);
}

void AudioPlayer::onEnd()
{
    // An end arriving after stop neither rewinds nor emits.
    if (!m_playing)
        return;
    m_playing = false;
    m_position = 0;
    emit finishedPlaying(true);
}
