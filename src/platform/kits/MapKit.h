#pragma once

#include <QList>
#include <QObject>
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
    bool isValid() const { return std::abs(m_latitude) <= 90 && std::abs(m_longitude) <= 180; }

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

// What a nearby search asks for. Page numbers start at 1.
struct NearbySearchOption
{
    int pageIndex = 1;
    int pageCapacity = 20;
    int sortType = 1;
    GeoCoordinate location;
    int radius = 1000; // metres
    QString keyword;
};

// A nearby search's result code.
enum NearbySearchError
{
    NearbySearchNoError = 0,
    NearbySearchAmbiguousStart = 1,
    NearbySearchNoResult = 2,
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
    // Answers whether the request was sent; done then runs once with the page's places and a
    // NearbySearchError code, unless context is gone by then.
    virtual bool searchNearby(const NearbySearchOption &option, QObject *context,
                              std::function<void(const QList<MapPlace> &, int error)> done) = 0;
};

// Stand-in: a fixed position and places a test or the demo sets; answers on the next event-loop turn.
class MapKitStandIn : public MapKit
{
public:
    bool start(const QString &mapKey) override;
    void startUpdatingLocation(std::function<void(const GeoCoordinate &)> update) override;
    void stopUpdatingLocation() override;
    void reverseGeocode(const GeoCoordinate &at, std::function<void(bool, const MapPlace &)> done) override;
    bool searchNearby(const NearbySearchOption &option, QObject *context,
                      std::function<void(const QList<MapPlace> &, int)> done) override;

    void setStartResult(bool ok) { m_startOk = ok; }
    void setPosition(const GeoCoordinate &position) { m_position = position; }
    void setPlace(const MapPlace &place) { m_place = place; }
    // The places the nearby search pages through (those whose name holds the keyword); about 45
    // residential places round the position until set.
    void setNearby(const QList<MapPlace> &places) { m_nearby = places; }
    // Whether searches are sent, and the code every answer carries (0: the places).
    void setSearchAnswer(bool sent, int error = NearbySearchNoError);
    // Answers wait until releaseSearches() while held.
    void setHoldSearches(bool hold) { m_holdSearches = hold; }
    void releaseSearches();
    // Every search asked for, oldest first.
    QList<NearbySearchOption> searches() const { return m_searches; }
    bool isUpdating() const { return m_updating; }
    // The stand-in's residential places: names ending in "小区".
    static QList<MapPlace> fixturePlaces();

private:
    bool m_startOk = true;
    bool m_updating = false;
    GeoCoordinate m_position{39.9087, 116.3975};
    MapPlace m_place{QStringLiteral("天安门"),   QStringLiteral("北京市东城区东长安街"),
                     QStringLiteral("中国"),     QStringLiteral("北京市"),
                     QStringLiteral("北京市"),   QStringLiteral("东城区"),
                     QStringLiteral("东长安街"), GeoCoordinate(39.9087, 116.3975)};
    QList<MapPlace> m_nearby = fixturePlaces();
    bool m_searchSent = true;
    int m_searchError = NearbySearchNoError;
    bool m_holdSearches = false;
    QList<std::function<void()>> m_heldAnswers;
    QList<NearbySearchOption> m_searches;
};
