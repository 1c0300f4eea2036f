#pragma once

#include "ParsedReply.h"
#include "SendOptions.h"

#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class Exchange;

// The dictionary transport: posts a dictionary URL-encoded (keys in sorted order) through the
// request queue (RequestQueue: one deadline, sent at most once) and hands back the reply parsed.
// Both callbacks run on the main thread, at most one of them per post.
//
// A screen owns its client (as a child); destroying the client stops its pending posts and their
// callbacks never run, so a callback may safely use the screen that owns the client.
class SessionClient : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(const ParsedReply &reply)>;
    using Failure = std::function<void(const ParsedReply &reply)>;

    explicit SessionClient(QObject *parent = nullptr);
    ~SessionClient() override;

    // Posts to the application server's endpoint.
    bool post(const QVariantMap &parameters, Success success, Failure failure,
              const SendOptions &options = {});
    // Success: a 2xx reply whose body is a JSON object. Failure: anything else (no reply, another
    // status, a body that is not a JSON object); the reply says which. Answers false, and calls
    // nothing, when the options' in-flight key is under way.
    bool post(const QUrl &url, const QVariantMap &parameters, Success success, Failure failure,
              const SendOptions &options = {});
    // Stops every pending post; no callback follows.
    void cancelAll();
    int pendingCount() const { return int(m_pending.size()); }

private:
    void onEnded(Exchange *exchange, const ParsedReply &reply, const Success &success,
                 const Failure &failure);

    QSet<Exchange *> m_pending;
};
