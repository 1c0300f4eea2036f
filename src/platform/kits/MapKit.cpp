#include "MapKit.h"

#include "KitCallLog.h"

#include <QTimer>

bool MapKitStandIn::start(const QString &mapKey)
{
    KitCallLog::shared().record(QStringLiteral("map.start key=%1").arg(KitCallLog::mask(mapKey)));
    return m_startOk;
}

void MapKitStandIn::startUpdatingLocation(std::function<void(const GeoCoordinate &)> update)
{
    KitCallLog::shared().record(QStringLiteral("map.startUpdatingLocation"));
    m_updating = true;
    const GeoCoordinate position = m_position;
    QTimer::singleShot(0, [this, update, position] {
        if (m_updating)
            update(position);
    });
}

void MapKitStandIn::stopUpdatingLocation()
{
    KitCallLog::shared().record(QStringLiteral("map.stopUpdatingLocation"));
    m_updating = false;
}

void MapKitStandIn::reverseGeocode(const GeoCoordinate &at, std::function<void(bool, const MapPlace &)> done)
{
    KitCallLog::shared().record(
        QStringLiteral("map.reverseGeocode %1,%2").arg(at.latitude()).arg(at.longitude()));
    const MapPlace place = m_place;
    QTimer::singleShot(0, [done, place] { done(true, place); });
}

void MapKitStandIn::searchNearby(const GeoCoordinate &at, const QString &keyword, int page,
                                 std::function<void(bool, const QList<MapPlace> &)> done)
{
    KitCallLog::shared().record(QStringLiteral("map.searchNearby %1,%2 keyword=%3 page=%4")
                                    .arg(at.latitude())
                                    .arg(at.longitude())
                                    .arg(keyword)
                                    .arg(page));
    const QList<MapPlace> places = m_nearby;
    QTimer::singleShot(0, [done, places] { done(true, places); });
}
