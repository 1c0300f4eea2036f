#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// One position in degrees.
struct LocationFix
{
    double latitude = 0;
    double longitude = 0;
};

// The platform's location updates for one screen: start, stop, and either fixes or one refusal.
// A source that cannot be made, or that reports an error, counts as refused. When-in-use
// authorisation is asked of the platform only as a stand-in that grants.
class LocationSource : public QObject
{
    Q_OBJECT
public:
    using Maker = std::function<LocationSource *(QObject *parent)>;

    explicit LocationSource(QObject *parent = nullptr) : QObject(parent) {}

    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
    virtual bool isUpdating() const = 0;

    // A new source for parent: the maker set last (tests), else the positioning module's (a replay
    // of the configured NMEA log, else the platform's default positions), else one that refuses.
    static LocationSource *make(QObject *parent);
    // Tests: the maker of every later source; an empty one restores the platform's.
    static void setMaker(Maker maker);

signals:
    void located(const LocationFix &fix);
    void refused();
};

// Positions of the positioning module, without Qt types of its own in the contract: fix(latitude,
// longitude) for each position, refused() once when the platform gives none. Callbacks run on the
// main thread.
class PositionFeed
{
public:
    virtual ~PositionFeed() = default;
    virtual void start(std::function<void(double latitude, double longitude)> fix,
                       std::function<void()> refused) = 0;
    virtual void stop() = 0;
};

// The positioning module's entry object: Qt's positioning is loaded only when a screen first asks
// for the position, so a start neither links nor loads it.
class LocationModule
{
public:
    virtual ~LocationModule() = default;
    // Over QGeoPositionInfoSource, or replaying nmeaLog when it is not empty; null when the
    // platform has no source.
    virtual std::unique_ptr<PositionFeed> makeFeed(const QString &nmeaLog) = 0;
};

#define LocationModule_iid "org.tamor.LocationModule/1.0"
Q_DECLARE_INTERFACE(LocationModule, LocationModule_iid)
