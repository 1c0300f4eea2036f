#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AudioOutputBackend;

// Plays one local WAV file. Its duration comes from the file's header, so it is known as soon as
// the player is made; playing goes through the sound device (or its stand-in), which reports the
// natural end.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    explicit AudioPlayer(const QString &path, QObject *parent = nullptr);
    ~AudioPlayer() override;

    // False when the file is missing or not a WAV (a player that plays nothing, duration 0).
    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    double duration() const { return m_duration; }
    bool prepareToPlay();
    bool play();
    // Stops where it is; the position stays.
    void stop();
    bool isPlaying() const { return m_playing; }
    double currentTime() const { return m_position; }
    void setCurrentTime(double seconds);

signals:
    void finishedPlaying(bool successfully);

private:
    void onEnd();

    QString m_path;
    bool m_valid = false;
    double m_duration = 0;
    double m_position = 0;
    bool m_playing = false;
    std::unique_ptr<AudioOutputBackend> m_output;
};
