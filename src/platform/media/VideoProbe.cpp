/*
 * Picks the process's probe: an installed one when set, else the multimedia module's, else one
 * that finds nothing.
 */
#include "VideoProbe.h"

#include "platform/web/PluginModule.h"

#include <QTimer>

namespace {
// Answers when no multimedia module can be loaded: no frame, no duration.
class MissingProbe : public VideoProbe
{
public:
    void frameAt(const QUrl &, qint64, QObject *context, FrameDone done) override
    {
        // Answers through a zero-delay timer, so done still runs later on context's thread and is
        // dropped if context is gone first.
        QTimer::singleShot(0, context, [done] { done({}); });
    }
    void durationSeconds(const QUrl &, QObject *context, DurationDone done) override
    {
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
    }
};

VideoProbe *&installed()
{
    static VideoProbe *probe = nullptr;
    return probe;
}

} // namespace

VideoProbe &VideoProbe::instance()
{
    // Checked on every call, so installing or clearing a probe takes effect at once; the module is
    // looked up only once.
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
