/*
 * Builds position feeds over Qt Positioning. Given an NMEA log, it replays the file's fixes in
 * simulation mode; otherwise it takes the platform's default source. The feed reports each valid
 * coordinate as a latitude and longitude and treats any source error as a refusal. It owns its
 * source and deletes it when destroyed.
 */
#include "PositioningModulePlugin.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPointer>

namespace {
// A QGeoPositionInfoSource's positions; an error counts as a refusal.
class QtPositionFeed : public PositionFeed
{
public:
    explicit QtPositionFeed(QGeoPositionInfoSource *source) : m_source(source) {}
    ~QtPositionFeed() override { delete m_source; }

    void start(std::function<void(double, double)> fix, std::function<void()> refused) override
    {
        // Fixes without a valid coordinate are skipped. The source is the context of both links,
        // so they end with it.
        QObject::connect(m_source, &QGeoPositionInfoSource::positionUpdated, m_source,
                         [fix](const QGeoPositionInfo &info) {
                             if (info.coordinate().isValid())
                                 fix(info.coordinate().latitude(), info.coordinate().longitude());
                         });
        QObject::connect(m_source, &QGeoPositionInfoSource::errorOccurred, m_source,
                         [refused](QGeoPositionInfoSource::Error error) {
                             if (error != QGeoPositionInfoSource::NoError)
                                 refused();
                         });
        m_source->startUpdates();
    }
    void stop() override
    {
        if (m_source) {
            m_source->stopUpdates();
            // Drops every link from the source, so neither fix nor refused is called after stop.
            QObject::disconnect(m_source, nullptr, nullptr, nullptr);
        }
    }

private:
    QPointer<QGeoPositionInfoSource> m_source;
};
} // namespace

std::unique_ptr<PositionFeed> PositioningModulePlugin::makeFeed(const QString &nmeaLog)
{
    QGeoPositionInfoSource *source = nullptr;
    if (!nmeaLog.isEmpty()) {
        auto file = std::make_unique<QFile>(nmeaLog);
        // An unreadable log gives no feed at all rather than the default source.
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        auto *replay = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
        // The replay source owns the file from here, so the file is deleted along with it.
        file->setParent(replay);
        replay->setDevice(file.release());
        source = replay;
    } else {
        source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    }
    if (!source)
        return nullptr;
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    return std::make_unique<QtPositionFeed>(source);
}
