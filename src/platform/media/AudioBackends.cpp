/*
 * Picks the sound devices: installed makers first, then the audio module, then the Missing
 * backends. Those return false from start and play, so callers see no device. Each make call gives
 * a new backend.
 */
#include "AudioBackends.h"

#include "platform/web/PluginModule.h"

namespace {
// What answers when no sound module can be loaded: nothing starts.
class MissingInput : public AudioInputBackend
{
public:
    bool start(int, int, std::function<void(const QByteArray &)>, std::function<void()>) override
    {
        return false;
    }
    void stop() override {}
};

class MissingOutput : public AudioOutputBackend
{
public:
    bool play(const QString &, qint64, std::function<void()>) override { return false; }
    void stop() override {}
};

struct Makers
{
    AudioDevices::InputMaker input;
    AudioDevices::OutputMaker output;
};

Makers &makers()
{
    static Makers installed;
    return installed;
}

AudioModule *module()
{
    // Loaded on the first make call that has no installed maker, then cached, with a failed load
    // cached as null.
    static AudioModule *loaded = PluginModule::load<AudioModule>(QStringLiteral("tamor_audio"));
    return loaded;
}
} // namespace

std::unique_ptr<AudioInputBackend> AudioDevices::makeInput()
{
    if (makers().input)
        return makers().input();
    if (AudioModule *m = module())
        return m->makeInput();
    return std::make_unique<MissingInput>();
}

std::unique_ptr<AudioOutputBackend> AudioDevices::makeOutput()
{
    if (makers().output)
        return makers().output();
    if (AudioModule *m = module())
        return m->makeOutput();
    return std::make_unique<MissingOutput>();
}

void AudioDevices::setMakers(InputMaker input, OutputMaker output)
{
    // Both makers are replaced together; an empty one falls through to the module.
    makers() = {std::move(input), std::move(output)};
}
