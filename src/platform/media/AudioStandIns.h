#pragma once

#include "AudioBackends.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Sound devices for machines without sound (CI, the demo): the input records whatever PCM it is
// fed, the output plays silently until it is told the clip has ended.
class BufferAudioInput : public AudioInputBackend
{
public:
    ~BufferAudioInput() override;
    bool start(int sampleRate, int channels, std::function<void(const QByteArray &)> onPcm,
               std::function<void()> onInterrupted) override;
    void stop() override;
    bool isRunning() const { return m_running; }
    // Hands PCM to the recorder as if just captured (ignored while not running).
    void feed(const QByteArray &pcm);
    // seconds of a steady tone whose average power is about dB (below -100: silence).
    void feedLevel(double seconds, double dB);
    // Takes the input away, as a phone call would.
    void interrupt();

private:
    int m_sampleRate = 8000;
    int m_channels = 1;
    bool m_running = false;
    std::function<void(const QByteArray &)> m_onPcm;
    std::function<void()> m_onInterrupted;
};

class CommandAudioOutput : public AudioOutputBackend
{
public:
    ~CommandAudioOutput() override;
    bool play(const QString &path, qint64 fromMs, std::function<void()> onEnd) override;
    void stop() override;
    bool isPlaying() const { return m_playing; }
    QString path() const { return m_path; }
    qint64 startedAtMs() const { return m_fromMs; }
    // The clip reached its end.
    void finish();

private:
    bool m_playing = false;
    QString m_path;
    qint64 m_fromMs = 0;
    std::function<void()> m_onEnd;
};

class AudioStandIns
{
public:
    // Every capture and player made afterwards uses a stand-in.
    static void install();
    // Back to the sound module.
    static void uninstall();
    // Whether new inputs can start (a refused microphone when false).
    static void setInputAvailable(bool available);
    // The most recently made stand-ins still alive, or null.
    static BufferAudioInput *lastInput();
    static CommandAudioOutput *lastOutput();
    // Every output stand-in still alive, oldest first.
    static QList<CommandAudioOutput *> outputs();
};
