/*
 * Wraps the nearby screen's three server calls. `page` builds a parameter map, sends request
 * "7810" through the SessionClient, parses the reply's "Value" into models and passes the result
 * to the caller's answer. `storePosition` and `follow` go through CoreRequests and only log their
 * outcome. Coordinates are rounded to three decimals before every send. Both helpers are children
 * of this object, so they live exactly as long as it does.
 */
#include "NearbyRequests.h"

#include "core/common/CoreRequests.h"
#include "net/request/SessionClient.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtMath>

namespace {
// Sent as "ShowIndexNum", the number of rows asked per page.
constexpr int kNearbyPageSize = 20;
const QString kNearbyCoordType = QStringLiteral("3");

// The users of a reply, or nullopt when "Value" is not JSON text; a missing or null "UserList"
// is an empty page.
std::optional<QList<KNeighbouringModel>> readNearbyPage(const ParsedReply &reply)
{
    QJsonParseError error{};
    const QJsonDocument value = QJsonDocument::fromJson(reply.valueText().toUtf8(), &error);
    // A parse error and valid JSON that is not an object (an array, for example) both give
    // nullopt.
    if (error.error != QJsonParseError::NoError || !value.isObject())
        return std::nullopt;
    // A missing "UserList" yields an invalid QVariant, whose toList() is empty, so the page is
    // empty rather than failed.
    return KNeighbouringModel::neighbouring(
        value.object().toVariantMap().value(QStringLiteral("UserList")).toList());
}
// Replies the screen only logs: success, refusal, or the transport's failure after "failed:".
template <typename Result>
void logNearbyOutcome(const Result &result, const QString &succeeded, const QString &failed)
{
    // Without a reply the transport's failure text follows the failed message; with one,
    // succeeded() picks the message.
    if (!result.replied)
        qInfo().noquote() << failed + QLatin1Char(':') + result.failure;
    else
        qInfo().noquote() << (result.succeeded() ? succeeded : failed);
}
} // namespace

// m_client is declared before m_core, so it is already built when it is passed to CoreRequests.
NearbyRequests::NearbyRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_core(new CoreRequests(this, m_client))
{
}

double NearbyRequests::wireRounded(double degrees)
{
    // For example, 31.23456 becomes 31234.56, which rounds to 31235 and then gives 31.235.
    return std::round(degrees * 1000.0) / 1000.0;
}

QString NearbyRequests::wireDegrees(double degrees)
{
    // "%f" always prints six decimals, so 31.235 goes out as "31.235000".
    return QString::asprintf("%f", wireRounded(degrees));
}

bool NearbyRequests::storePosition(const QString &userId, const Position &at, const QString &address)
{
    return m_core->storePosition(userId, wireRounded(at.latitude), wireRounded(at.longitude), address,
                                 [](const CoreRequests::PlainResult &result) {
                                     logNearbyOutcome(result, QStringLiteral("更新位置信息成功"),
                                                      QStringLiteral("更新位置信息失败"));
                                 });
}

bool NearbyRequests::page(const QString &userId, const QString &sex, const Position &at, int pageIndex,
                          Answer<PageResult> answer)
{
    const QVariantMap param{{QStringLiteral("UserID"), userId},
                            {QStringLiteral("Sex"), sex},
                            {QStringLiteral("longitude"), wireDegrees(at.longitude)},
                            {QStringLiteral("latitude"), wireDegrees(at.latitude)},
                            {QStringLiteral("coord_type"), kNearbyCoordType},
                            {QStringLiteral("PageIndex"), QString::number(pageIndex)},
                            {QStringLiteral("ShowIndexNum"), QString::number(kNearbyPageSize)}};
    return m_client->send(
        QStringLiteral("7810"), param,
        [answer](const ParsedReply &reply) {
            // A reply whose "Value" is not JSON gets a nullopt payload, which the log below shows
            // as -1 rows.
            const PageResult result = PageResult::from(reply, readNearbyPage);
            // Who is near whom stays out of the log: the code and the number of rows only.
            if (result.replied)
                qInfo().noquote() << QStringLiteral("7810 Code %1, %2 rows")
                                         .arg(result.code)
                                         .arg(result.payload ? result.payload->size() : -1);
            // The answer runs for every reply, whether or not the line above logged it.
            answer(result);
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("nearby-page"), this)));
}

bool NearbyRequests::follow(const QString &userId, const QString &attUserId)
{
    // One follow of a user at a time, whichever screen taps.
    return m_core->follow(attUserId, userId, true, [](const CoreRequests::RecordResult &result) {
        logNearbyOutcome(result, QStringLiteral("关注成功"), QStringLiteral("关注失败"));
    });
}
