/*
 * Builds each screen's location source: a maker set through setMaker wins; otherwise the
 * positioning module's feed, given the configured location log, is wrapped in
 * ModuleLocationSource. That wrapper forwards fixes while updating. It turns a missing feed or the
 * feed's refusal into one refused(), after which it never starts again.
 */
#include "LocationSource.h"

#include "platform/services/AppConfig.h"
#include "platform/web/PluginModule.h"

#include <QPointer>
#include <QTimer>

namespace {
LocationSource::Maker &locationSourceMaker()
{
    static LocationSource::Maker maker;
    return maker;
}
// The module's positions as a source; without a feed it refuses once started, as a platform
// without location services answers.
class ModuleLocationSource : public LocationSource
{
public:
    ModuleLocationSource(std::unique_ptr<PositionFeed> feed, QObject *parent)
        : LocationSource(parent), m_feed(std::move(feed))
    {
    }
    void startUpdatingLocation() override
    {
        if (m_updating || m_refused)
            return;
        m_updating = true;
        if (!m_feed) {
            // Deferred to a later turn of the event loop, so refused() arrives after
            // startUpdatingLocation has returned.
            QTimer::singleShot(0, this, [this] { refuse(); });
            return;
        }
        // The feed's callbacks may outlive this source; the guard drops them once it is deleted,
        // and fixes that arrive after a stop are dropped too.
        QPointer<ModuleLocationSource> self(this);
        m_feed->start(
            [self](double latitude, double longitude) {
                if (self && self->m_updating)
                    emit self->located({latitude, longitude});
            },
            [self] {
                if (self)
                    self->refuse();
            });
    }
    void stopUpdatingLocation() override
    {
        if (!m_updating)
            return;
        m_updating = false;
        if (m_feed)
            m_feed->stop();
    }
    bool isUpdating() const override { return m_updating; }

private:
    void refuse()
    {
        // At most one refusal, and only while updating; m_refused stays set, so every later start
        // returns at once.
        if (m_refused || !m_updating)
            return;
        m_refused = true;
        stopUpdatingLocation();
        emit refused();
    }

    std::unique_ptr<PositionFeed> m_feed;
    bool m_updating = false;
    bool m_refused = false;
};
} // namespace

LocationSource *LocationSource::make(QObject *parent)
{
    if (locationSourceMaker())
        return locationSourceMaker()(parent);
    // Loaded once per process; a failed load stays null and every later source refuses.
    static LocationModule *module = PluginModule::load<LocationModule>(QStringLiteral("tamor_positioning"));
    return new ModuleLocationSource(module ? module->makeFeed(AppConfig::instance().locationLog()) : nullptr,
                                    parent);
}

void LocationSource::setMaker(Maker maker)
{
    locationSourceMaker() = std::move(maker);
}
