#pragma once

#include <QList>
#include <QString>

#include <cmath>
#include <functional>

// A point on the earth in degrees; invalid until set. The kit needs no more than this, so no
// positioning library is linked, or loaded at start, for it.
struct GeoCoordinate
{
    GeoCoordinate() = default;
    GeoCoordinate(double latitude, double longitude) : m_latitude(latitude), m_longitude(longitude) {}

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    bool isValid() const
    {
        return std::abs(m_latitude) <= 90 && std::abs(m_longitude) <= 180;
    }

private:
    double m_latitude = NAN;
    double m_longitude = NAN;
};

// A place as the map kit's nearby search and reverse geocoding report it.
struct MapPlace
{
    QString name;
    QString address;
    QString country;
    QString state; // province
    QString city;
    QString subLocality; // district
    QString street;
    GeoCoordinate coordinate;
};

// The map and location kit: start with a key, a location service with start, stop and an update
// callback, reverse geocoding and a nearby place search.
class MapKit
{
public:
    virtual ~MapKit() = default;
    // False when the kit could not start.
    virtual bool start(const QString &mapKey) = 0;
    virtual void startUpdatingLocation(std::function<void(const GeoCoordinate &)> update) = 0;
    virtual void stopUpdatingLocation() = 0;
    virtual void reverseGeocode(const GeoCoordinate &at,
                                std::function<void(bool ok, const MapPlace &)> done) = 0;
    virtual void searchNearby(const GeoCoordinate &at, const QString &keyword, int page,
                              std::function<void(bool ok, const QList<MapPlace> &)> done) = 0;
};

// Stand-in: a fixed position and places a test or the demo sets; answers on the next event-loop turn.
class MapKitStandIn : public MapKit
{
public:
    bool start(const QString &mapKey) override;
    void startUpdatingLocation(std::function<void(const GeoCoordinate &)> update) override;
    void stopUpdatingLocation() override;
    void reverseGeocode(const GeoCoordinate &at, std::function<void(bool, const MapPlace &)> done) override;
    void searchNearby(const GeoCoordinate &at, const QString &keyword, int page,
                      std::function<void(bool, const QList<MapPlace> &)> done) override;

    void setStartResult(bool ok) { m_startOk = ok; }
    void setPosition(const GeoCoordinate &position) { m_position = position; }
    void setPlace(const MapPlace &place) { m_place = place; }
    void setNearby(const QList<MapPlace> &places) { m_nearby = places; }
    bool isUpdating() const { return m_updating; }

private:
    bool m_startOk = true;
    bool m_updating = false;
    GeoCoordinate m_position{39.9087, 116.3975};
    MapPlace m_place{QStringLiteral("天安门"),   QStringLiteral("北京市东城区东长安街"),
                     QStringLiteral("中国"),     QStringLiteral("北京市"),
                     QStringLiteral("北京市"),   QStringLiteral("东城区"),
                     QStringLiteral("东长安街"), GeoCoordinate(39.9087, 116.3975)};
    QList<MapPlace> m_nearby;
};
