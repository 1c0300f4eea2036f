#pragma once

#include "platform/media/AudioBackends.h"

#include <QObject>

// The audio module: capture on QAudioSource, playback on QMediaPlayer with a QAudioOutput.
class AudioModulePlugin : public QObject, public AudioModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AudioModule_iid)
    Q_INTERFACES(AudioModule)
public:
    std::unique_ptr<AudioInputBackend> makeInput() override;
    std::unique_ptr<AudioOutputBackend> makeOutput() override;
};
