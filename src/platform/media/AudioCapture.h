#pragma once

#include "platform/util/PartFile.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <memory>

class AudioInputBackend;

// Records 16-bit PCM (8000 Hz mono by the recorder settings) into a WAV file written here: the
// header goes out first with no data and is patched with the sizes at stop. Until then the take
// lives in a part file beside the path (PartFile): the path only ever holds a whole take. The
// level meter gives the average power, in dB, of the last 0.1 s captured.
class AudioCapture : public QObject
{
    Q_OBJECT
public:
    // settings: "AVSampleRateKey", "AVNumberOfChannelsKey" (missing: 8000 Hz, mono).
    AudioCapture(const QString &path, const QVariantMap &settings, QObject *parent = nullptr);
    ~AudioCapture() override;

    QString path() const { return m_path; }
    // Creates the part file with its header; false when it cannot be written.
    bool prepareToRecord();
    // Starts capturing (preparing first when needed); false when there is no input.
    bool record();
    // Stops, patches the header, puts the take at the path and reports finishedRecording() once.
    void stop();
    bool isRecording() const { return m_recording; }
    // Seconds of sound written so far.
    double currentTime() const;

    void setMeteringEnabled(bool enabled) { m_metering = enabled; }
    bool isMeteringEnabled() const { return m_metering; }
    // Takes the level of the last 0.1 s for averagePowerForChannel().
    void updateMeters();
    // dB relative to full scale: 0 loudest, -160 silence (also before any update).
    float averagePowerForChannel(int channel) const;

    static constexpr float kSilence = -160.0f;

signals:
    void finishedRecording(bool successfully);
    // The input was taken away (a call, another app): recording has stopped.
    void beginInterruption();

private:
    void append(const QByteArray &pcm);
    void onInterrupted();
    void finish();

    QString m_path;
    int m_sampleRate = 8000;
    int m_channels = 1;
    PartFile m_file;
    bool m_prepared = false;
    bool m_recording = false;
    bool m_failed = false;
    bool m_metering = false;
    qint64 m_dataBytes = 0;
    // The last 0.1 s of samples (all channels), a ring.
    QVector<qint16> m_recent;
    int m_recentNext = 0;
    int m_recentCount = 0;
    float m_averagePower = kSilence;
    std::unique_ptr<AudioInputBackend> m_input;
};
