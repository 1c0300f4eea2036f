#pragma once

#include "KNeighbouringModel.h"

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CoreRequests;
class SessionClient;

// Every request of the nearby-users screen: the own position, the pages of nearby users and a
// follow. Make one as a child of the screen: its answers run only while the screen lives.
class NearbyRequests : public QObject
{
    Q_OBJECT
public:
    // A page of nearby users; nullopt when the reply's "Value" is not JSON text.
    using PageResult = RequestResult<std::optional<QList<KNeighbouringModel>>>;
    using PlainResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    // Where the user is; coordinates travel rounded to 3 decimals, still written with six.
    struct Position
    {
        double latitude = 0;
        double longitude = 0;
    };

    explicit NearbyRequests(QObject *owner);

    // Stores the own position, rounded as the page asks it (`CoreRequests::storePosition`). Logs
    // the outcome only.
    bool storePosition(const QString &userId, const Position &at, const QString &address);
    // A page of the users near at of sex ("0" all, "1" boys, "2" girls) ("7810"). The reply is
    // logged as its code and row count only.
    bool page(const QString &userId, const QString &sex, const Position &at, int pageIndex,
              Answer<PageResult> answer);
    // Follows a user (`CoreRequests::follow`); logs the outcome only.
    bool follow(const QString &userId, const QString &attUserId);

    // A coordinate as it goes on the wire: rounded to 3 decimals, printed "%f".
    static double wireRounded(double degrees);
    static QString wireDegrees(double degrees);

private:
    SessionClient *m_client = nullptr;
    // The position and a follow are the user's own requests, the core's.
    CoreRequests *m_core = nullptr;
};
