#pragma once

// The sound devices behind AudioCapture and AudioPlayer. The Qt Multimedia ones live in a module
// of their own ("tamor_audio"), loaded on first use so the executable does not link Qt
// Multimedia; tests and machines without sound install the stand-ins of AudioStandIns.h.
// Header only on the module side: the module builds against this without the core library.

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

// Delivers 16-bit little-endian PCM as it is captured, on the main thread.
class AudioInputBackend
{
public:
    virtual ~AudioInputBackend() = default;
    // False when there is no input to record from (no device, no permission, busy).
    virtual bool start(int sampleRate, int channels, std::function<void(const QByteArray &)> onPcm,
                       std::function<void()> onInterrupted) = 0;
    virtual void stop() = 0;
};

// Plays one local file from a position; reports the natural end once, on the main thread.
class AudioOutputBackend
{
public:
    virtual ~AudioOutputBackend() = default;
    virtual bool play(const QString &path, qint64 fromMs, std::function<void()> onEnd) = 0;
    virtual void stop() = 0;
};

// The audio module's entry object.
class AudioModule
{
public:
    virtual ~AudioModule() = default;
    virtual std::unique_ptr<AudioInputBackend> makeInput() = 0;
    virtual std::unique_ptr<AudioOutputBackend> makeOutput() = 0;
};

#define AudioModule_iid "org.tamor.AudioModule/1.0"
Q_DECLARE_INTERFACE(AudioModule, AudioModule_iid)

// Where AudioCapture and AudioPlayer get their devices: the installed makers when set (tests,
// stand-ins), else the module's, else devices that refuse to start.
class AudioDevices
{
public:
    using InputMaker = std::function<std::unique_ptr<AudioInputBackend>()>;
    using OutputMaker = std::function<std::unique_ptr<AudioOutputBackend>()>;

    static std::unique_ptr<AudioInputBackend> makeInput();
    static std::unique_ptr<AudioOutputBackend> makeOutput();
    // Empty makers go back to the module.
    static void setMakers(InputMaker input, OutputMaker output);
};
