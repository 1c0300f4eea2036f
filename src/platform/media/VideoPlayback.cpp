/*
 * Builds players from the installed factory when one is set, otherwise from the multimedia module,
 * otherwise as a player that fails whatever it opens.
 */
#include "VideoPlayback.h"

#include "platform/web/PluginModule.h"

namespace {
// Stands in when no multimedia module can be loaded: every source fails.
class MissingPlayback : public VideoPlayback
{
public:
    void setEvents(Events events) override { m_events = std::move(events); }
    void open(const QUrl &) override
    {
        // Failed is set before statusChanged fires, so a listener reading status() already sees
        // the failure.
        m_failed = true;
        if (m_events.statusChanged)
            m_events.statusChanged();
    }
    void play() override {}
    void pause() override {}
    void seek(double) override {}
    double position() const override { return 0; }
    double duration() const override { return 0; }
    Status status() const override { return m_failed ? Status::Failed : Status::Loading; }
    double bufferedEnd() const override { return 0; }
    double rate() const override { return 0; }
    QImage frame() const override { return {}; }
    void setLooping(bool) override {}

private:
    Events m_events;
    bool m_failed = false;
};

std::function<std::unique_ptr<VideoPlayback>()> &factory()
{
    static std::function<std::unique_ptr<VideoPlayback>()> f;
    return f;
}
} // namespace

std::unique_ptr<VideoPlayback> VideoPlayback::create()
{
    if (factory())
        return factory()();
    // Loaded once for the process; a failed load stays null and is not retried, so every later
    // player is the failing one.
    static VideoPlaybackModule *module =
        PluginModule::load<VideoPlaybackModule>(QStringLiteral("tamor_multimedia"));
    if (module)
        return std::unique_ptr<VideoPlayback>(module->createPlayback());
    return std::make_unique<MissingPlayback>();
}

void VideoPlayback::setFactory(std::function<std::unique_ptr<VideoPlayback>()> f)
{
    factory() = std::move(f);
}
