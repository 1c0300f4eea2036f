/*
 * Answers the map kit's calls from configured fields and logs each call to the shared call log.
 * Location updates, reverse geocoding and nearby searches answer through zero-delay timers, so
 * their callbacks run on a later event-loop turn, never inside the call. A nearby search filters
 * the configured places by keyword and cuts out one page. Its answer can be held and later run, in
 * order, by releaseSearches().
 */
#include "MapKit.h"

#include "KitCallLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

bool MapKitStandIn::start(const QString &mapKey)
{
    // The key is logged masked; the result is whatever setStartResult set last, true by default.
    KitCallLog::shared().record(QStringLiteral("map.start key=%1").arg(KitCallLog::mask(mapKey)));
    return m_startOk;
}

void MapKitStandIn::startUpdatingLocation(std::function<void(const GeoCoordinate &)> update)
{
    KitCallLog::shared().record(QStringLiteral("map.startUpdatingLocation"));
    m_updating = true;
    // The position is copied now, so a later setPosition does not change this update. The
    // m_updating check lets a stopUpdatingLocation made before the timer fires suppress it. Each
    // start sends exactly one update.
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

bool MapKitStandIn::searchNearby(const NearbySearchOption &option, QObject *context,
                                 std::function<void(const QList<MapPlace> &, int)> done)
{
    KitCallLog::shared().record(
        QStringLiteral("map.searchNearby %1,%2 keyword=%3 page=%4 capacity=%5 sort=%6 radius=%7")
            .arg(option.location.latitude())
            .arg(option.location.longitude())
            .arg(option.keyword)
            .arg(option.pageIndex)
            .arg(option.pageCapacity)
            .arg(option.sortType)
            .arg(option.radius));
    // Kept even when the search is not sent, so tests can see every request.
    m_searches.append(option);
    if (!m_searchSent)
        return false;

    QList<MapPlace> page;
    int error = m_searchError;
    if (error == NearbySearchNoError) {
        QList<MapPlace> matching;
        for (const MapPlace &place : std::as_const(m_nearby)) {
            if (place.name.contains(option.keyword))
                matching.append(place);
        }
        // A capacity below 1 counts as 1, and a pageIndex below 1 counts as page 1. Example: page
        // 2 with capacity 20 starts at match 20 and yields matches 21 to 40. An empty page becomes
        // NearbySearchNoResult.
        const int capacity = qMax(1, option.pageCapacity);
        const qsizetype first = qsizetype(qMax(0, option.pageIndex - 1)) * capacity;
        page = matching.mid(first, capacity);
        if (page.isEmpty())
            error = NearbySearchNoResult;
    }
    // The QPointer notices context being deleted. hasContext tells a null context, which is always
    // answered, from one deleted meanwhile, whose answer is dropped.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto answer = [guard, hasContext, done, page, error] {
        if (hasContext && !guard)
            return;
        done(page, error);
    };
    if (m_holdSearches)
        m_heldAnswers.append(answer);
    else
        QTimer::singleShot(0, context ? context : QCoreApplication::instance(), answer);
    return true;
}

void MapKitStandIn::setSearchAnswer(bool sent, int error)
{
    m_searchSent = sent;
    m_searchError = error;
}

void MapKitStandIn::releaseSearches()
{
    // The queue is emptied first, so answers that start new held searches queue those for the next
    // release rather than this loop.
    const auto answers = std::exchange(m_heldAnswers, {});
    for (const auto &answer : answers)
        answer();
}

QList<MapPlace> MapKitStandIn::fixturePlaces()
{
    // Made-up estates spread round the default position, nearest first.
    static const char *const names[] = {
        "阳光花园小区", "翠微小区",     "和平里小区", "金台小区",   "北河沿小区", "东单小区",
        "南池子小区",   "锦绣家园小区", "银杏苑小区", "福祥小区",   "安福小区",   "育才小区",
        "青年湖小区",   "玉兰园小区",   "桃园小区",   "春晖小区",   "文华小区",   "东华门小区",
        "新景家园小区", "丽都小区",     "景山小区",   "北池子小区", "宽街小区",   "美术馆小区",
        "灯市口小区",   "王府井小区",   "东四小区",   "朝阳门小区", "建国门小区", "崇文门小区",
        "前门小区",     "大栅栏小区",   "西单小区",   "府右街小区", "南长街小区", "北长街小区",
        "什刹海小区",   "鼓楼小区",     "安定门小区", "雍和宫小区", "交道口小区", "地安门小区",
        "沙滩小区",     "五四大街小区", "嵩祝院小区",
    };
    QList<MapPlace> places;
    int i = 0;
    for (const char *name : names) {
        MapPlace place;
        place.name = QString::fromUtf8(name);
        place.city = QStringLiteral("北京市");
        place.subLocality = QStringLiteral("东城区");
        // Each place steps 0.0004 degrees north, and longitude cycles through seven 0.0003 steps;
        // i=8 gives 39.9119, 116.3978.
        place.coordinate = GeoCoordinate(39.9087 + 0.0004 * i, 116.3975 + 0.0003 * (i % 7));
        places.append(place);
        ++i;
    }
    return places;
}
