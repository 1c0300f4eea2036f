/*
 * Answers every reverse geocode from one process-wide answer that tests set. It ignores the
 * coordinates and counts each lookup.
 */
#include "ReverseGeocoder.h"

#include <QPointer>
#include <QTimer>

namespace {
struct GeocoderAnswer
{
    bool ok = true;
    QList<Placemark> placemarks = ReverseGeocoder::defaultPlacemarks();
    int lookups = 0;
};

GeocoderAnswer &geocoderAnswer()
{
    static GeocoderAnswer answer;
    return answer;
}
} // namespace

void ReverseGeocoder::reverseGeocode(double, double, QObject *context,
                                     std::function<void(bool, const QList<Placemark> &)> done)
{
    ++geocoderAnswer().lookups;
    // Copied now, so a setAnswer after this call does not change the pending reply; the timer's
    // context drops the reply if context is deleted first.
    const GeocoderAnswer answer = geocoderAnswer();
    QTimer::singleShot(0, context, [answer, done = std::move(done)] { done(answer.ok, answer.placemarks); });
}

void ReverseGeocoder::setAnswer(bool ok, const QList<Placemark> &placemarks)
{
    geocoderAnswer().ok = ok;
    geocoderAnswer().placemarks = placemarks;
}

void ReverseGeocoder::reset()
{
    // Also sets lookups back to 0 and ok back to true.
    geocoderAnswer() = GeocoderAnswer();
}

QList<Placemark> ReverseGeocoder::defaultPlacemarks()
{
    return {{{QStringLiteral("Country"), QStringLiteral("中国")},
             {QStringLiteral("State"), QStringLiteral("上海市")},
             {QStringLiteral("SubLocality"), QStringLiteral("黄浦区")},
             {QStringLiteral("Street"), QStringLiteral("南京东路")}}};
}

int ReverseGeocoder::lookups()
{
    return geocoderAnswer().lookups;
}
