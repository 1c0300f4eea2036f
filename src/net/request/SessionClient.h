#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QNetworkReply;

// The dictionary transport: posts a dictionary URL-encoded (keys in sorted order) and hands back the
// reply decoded from JSON. Both callbacks run on the main thread, at most one of them per post.
//
// A screen owns its client (as a child); destroying the client stops its pending posts and their
// callbacks never run, so a callback may safely use the screen that owns the client.
class SessionClient : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(const QVariantMap &reply)>;
    using Failure = std::function<void(const QString &error)>;

    explicit SessionClient(QObject *parent = nullptr);
    ~SessionClient() override;

    // Posts to the application server's endpoint.
    void post(const QVariantMap &parameters, Success success, Failure failure);
    // Success: a 2xx reply whose body is a JSON object. Failure: no reply, time-out, another status,
    // or a body that is not a JSON object.
    void post(const QUrl &url, const QVariantMap &parameters, Success success, Failure failure);
    // Stops every pending post; no callback follows.
    void cancelAll();
    int pendingCount() const { return int(m_pending.size()); }

    static constexpr int kDefaultTransferTimeout = 60000;
    // Milliseconds without data after which a post fails; applies to posts started afterwards.
    static void setTransferTimeout(int msecs);
    static int transferTimeout();

private:
    void onFinished(QNetworkReply *reply, const Success &success, const Failure &failure);

    QSet<QNetworkReply *> m_pending;
};
