#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QGeoPositionInfoSource;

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

    // A new source for parent: the maker set last (tests), else a replay of the configured NMEA
    // log, else the platform's default positions.
    static LocationSource *make(QObject *parent);
    // Tests: the maker of every later source; an empty one restores the platform's.
    static void setMaker(Maker maker);

signals:
    void located(const LocationFix &fix);
    void refused();
};

// Over Qt's positioning: a QGeoPositionInfoSource, or an NMEA log replayed through
// QNmeaPositionInfoSource.
class PlatformLocationSource : public LocationSource
{
    Q_OBJECT
public:
    // nmeaLog empty: the platform's default source.
    PlatformLocationSource(const QString &nmeaLog, QObject *parent);

    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    bool isUpdating() const override { return m_updating; }

private:
    void refuse();

    QPointer<QGeoPositionInfoSource> m_source;
    bool m_updating = false;
    bool m_refused = false;
};
