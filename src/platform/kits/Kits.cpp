/*
 * Keeps one process-wide set of kit objects and hands each one out twice. The app gets it as the
 * abstract kit it calls, and tests get it as the concrete class they configure; both refer to the
 * same object. The set is built on first use, and reset() replaces the whole set with freshly
 * built objects and clears the shared call log.
 */
#include "Kits.h"

#include "AnalyticsKit.h"
#include "KitCallLog.h"
#include "MapKit.h"
#include "MediaKits.h"
#include "PushKit.h"
#include "ShareKit.h"

#include <memory>

namespace {
struct Registry
{
    std::unique_ptr<ShareKitStandIn> share = std::make_unique<ShareKitStandIn>();
    std::unique_ptr<PushKitStandIn> push = std::make_unique<PushKitStandIn>();
    std::unique_ptr<AnalyticsKitStandIn> analytics = std::make_unique<AnalyticsKitStandIn>();
    std::unique_ptr<MapKitStandIn> map = std::make_unique<MapKitStandIn>();
    std::unique_ptr<VideoRecorderKitStandIn> recorder = std::make_unique<VideoRecorderKitStandIn>();
    std::unique_ptr<CloudMediaKitStandIn> cloud = std::make_unique<CloudMediaKitStandIn>();
};

// A function-local static, so the set is built on the first call, whatever order other files'
// statics are initialized in.
Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

ShareKit &Kits::share()
{
    return *registry().share;
}
PushKit &Kits::push()
{
    return *registry().push;
}
AnalyticsKit &Kits::analytics()
{
    return *registry().analytics;
}
MapKit &Kits::map()
{
    return *registry().map;
}
VideoRecorderKit &Kits::videoRecorder()
{
    return *registry().recorder;
}
CloudMediaKit &Kits::cloudMedia()
{
    return *registry().cloud;
}

ShareKitStandIn &Kits::shareStandIn()
{
    return *registry().share;
}
PushKitStandIn &Kits::pushStandIn()
{
    return *registry().push;
}
AnalyticsKitStandIn &Kits::analyticsStandIn()
{
    return *registry().analytics;
}
MapKitStandIn &Kits::mapStandIn()
{
    return *registry().map;
}
VideoRecorderKitStandIn &Kits::videoRecorderStandIn()
{
    return *registry().recorder;
}
CloudMediaKitStandIn &Kits::cloudMediaStandIn()
{
    return *registry().cloud;
}

void Kits::reset()
{
    // Move-assigns a new Registry, so each unique_ptr destroys its old object; any reference taken
    // before reset must be fetched again afterwards.
    registry() = Registry{};
    KitCallLog::shared().clear();
}
