#include "LocationSource.h"

#include "platform/services/AppConfig.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QTimer>

namespace {
LocationSource::Maker &locationSourceMaker()
{
    static LocationSource::Maker maker;
    return maker;
}
} // namespace

LocationSource *LocationSource::make(QObject *parent)
{
    if (locationSourceMaker())
        return locationSourceMaker()(parent);
    return new PlatformLocationSource(AppConfig::instance().locationLog(), parent);
}

void LocationSource::setMaker(Maker maker)
{
    locationSourceMaker() = std::move(maker);
}

PlatformLocationSource::PlatformLocationSource(const QString &nmeaLog, QObject *parent)
    : LocationSource(parent)
{
    if (!nmeaLog.isEmpty()) {
        auto *file = new QFile(nmeaLog, this);
        if (file->open(QIODevice::ReadOnly)) {
            auto *replay = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
            replay->setDevice(file);
            m_source = replay;
        }
    } else {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    }
    if (!m_source)
        return;
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        if (m_updating && info.coordinate().isValid())
            emit located({info.coordinate().latitude(), info.coordinate().longitude()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                if (error != QGeoPositionInfoSource::NoError)
                    refuse();
            });
}

void PlatformLocationSource::startUpdatingLocation()
{
    if (m_updating)
        return;
    m_updating = true;
    if (!m_source) {
        // Reported on the next turn, as a platform answers.
        QTimer::singleShot(0, this, [this] { refuse(); });
        return;
    }
    m_source->startUpdates();
}

void PlatformLocationSource::stopUpdatingLocation()
{
    if (!m_updating)
        return;
    m_updating = false;
    if (m_source)
        m_source->stopUpdates();
}

void PlatformLocationSource::refuse()
{
    if (m_refused || !m_updating)
        return;
    m_refused = true;
    stopUpdatingLocation();
    emit refused();
}
