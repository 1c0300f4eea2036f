/*
 * Keeps each requested session change in the shared instance without touching any device: every
 * setter stores the value, appends a "name:value" entry to the call log and reports success.
 */
#include "AudioSession.h"

AudioSession &AudioSession::sharedInstance()
{
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(const QString &category)
{
    m_category = category;
    m_calls.append(QStringLiteral("category:") + category);
    return true;
}

bool AudioSession::setActive(bool active)
{
    m_active = active;
    m_calls.append(QStringLiteral("active:") + QString::number(int(active)));
    return true;
}

bool AudioSession::overrideOutputToSpeaker(bool speaker)
{
    m_speaker = speaker;
    m_calls.append(QStringLiteral("speaker:") + QString::number(int(speaker)));
    return true;
}

// Assigning a fresh instance clears the values and the call log together.
void AudioSession::reset()
{
    *this = AudioSession();
}
