#include "VideoProbe.h"

#include "platform/web/PluginModule.h"

namespace {
// Answers when no multimedia module can be loaded: no frame, no duration.
class MissingProbe : public VideoProbe
{
public:
    QImage frameAt(const QUrl &, qint64) override { return {}; }
    std::optional<double> durationSeconds(const QUrl &) override { return std::nullopt; }
};

VideoProbe *&installed()
{
    static VideoProbe *probe = nullptr;
    return probe;
}
} // namespace

VideoProbe &VideoProbe::instance()
{
    if (VideoProbe *standIn = installed())
        return *standIn;
    static VideoProbe *moduleProbe = [] {
        auto *module = PluginModule::load<MultimediaModule>(QStringLiteral("tamor_multimedia"));
        return module ? module->videoProbe() : nullptr;
    }();
    if (moduleProbe)
        return *moduleProbe;
    static MissingProbe missing;
    return missing;
}

void VideoProbe::setInstance(VideoProbe *probe)
{
    installed() = probe;
}
