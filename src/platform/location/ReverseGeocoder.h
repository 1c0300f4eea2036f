#pragma once

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

// A place the reverse geocoder names: entries among "Country", "State", "SubLocality" and "Street";
// an entry the platform does not know is absent.
using Placemark = QVariantMap;

// Reverse geocoding of a coordinate. A stand-in: it answers, on a later turn of the event loop,
// the placemarks set last (by default one in 中国, 上海市, 黄浦区, 南京东路), or a failure.
class ReverseGeocoder
{
public:
    // done(ok, placemarks) runs once, unless context is gone first.
    static void reverseGeocode(double latitude, double longitude, QObject *context,
                               std::function<void(bool ok, const QList<Placemark> &)> done);

    // Tests and the demo: what later answers carry; ok false answers a failure.
    static void setAnswer(bool ok, const QList<Placemark> &placemarks);
    static void reset();
    static QList<Placemark> defaultPlacemarks();
    // The number of lookups asked for so far.
    static int lookups();
};
