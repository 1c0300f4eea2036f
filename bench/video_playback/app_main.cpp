// tamor's player: a VideoPlayerView over the window, as the composer opens it, playing the clip
// through the multimedia module. Prints the meter's figures at the end of the clip.
//   video_playback_app <clip>

#include "PlaybackMeter.h"

#include "kit/video/VideoPlayerView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"
#include "platform/web/PluginModule.h"

namespace {
// The module's player, with the meter told of each frame's arrival and of the end.
class MeteredPlayback : public VideoPlayback
{
public:
    MeteredPlayback(VideoPlayback *inner, MeteredApplication &app) : m_inner(inner), m_app(app) {}

    void setEvents(Events events) override
    {
        auto frame = events.frameChanged;
        events.frameChanged = [this, frame] {
            m_app.markFrame();
            if (frame)
                frame();
        };
        auto ended = events.ended;
        events.ended = [this, ended] {
            if (ended)
                ended();
            m_app.report();
        };
        m_inner->setEvents(events);
    }
    void open(const QUrl &source) override { m_inner->open(source); }
    void play() override { m_inner->play(); }
    void pause() override { m_inner->pause(); }
    void seek(double seconds) override { m_inner->seek(seconds); }
    double position() const override { return m_inner->position(); }
    double duration() const override { return m_inner->duration(); }
    Status status() const override { return m_inner->status(); }
    double bufferedEnd() const override { return m_inner->bufferedEnd(); }
    double rate() const override { return m_inner->rate(); }
    QImage frame() const override { return m_inner->frame(); }
    void setLooping(bool looping) override { m_inner->setLooping(looping); }

private:
    std::unique_ptr<VideoPlayback> m_inner;
    MeteredApplication &m_app;
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MeteredApplication app(argc, argv);
    if (argc != 2)
        return 2;
    auto *module = PluginModule::load<VideoPlaybackModule>(QStringLiteral("tamor_multimedia"));
    if (!module)
        return 1;
    VideoPlayback::setFactory(
        [&] { return std::make_unique<MeteredPlayback>(module->createPlayback(), app); });
    Animations::setEnabled(false);
    Window window;
    window.show();
    auto *view = new VideoPlayerView(window.rect(), QString::fromLocal8Bit(argv[1]), false);
    view->setIsShowFull(true);
    window.addOverlay(view, false);
    view->show();
    return app.exec();
}
