#pragma once

#include "OutgoingAction.h"
#include "ParsedReply.h"
#include "SendOptions.h"

#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class Exchange;
class SendOnceBody;

// The request road to the application server. send() takes an Action and its Param and puts the
// envelope (RequestEnvelope) on the wire in envelope order, URL-encoded, through the request queue
// (RequestQueue: one deadline, sent at most once); the reply comes back parsed. post() is the older
// dictionary form: a dictionary URL-encoded with its keys in sorted order.
// Callbacks run on the main thread, at most one per request.
//
// A screen owns its client (as a child); destroying the client stops its pending posts and their
// callbacks never run, so a callback may safely use the screen that owns the client.
class SessionClient : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(const ParsedReply &reply)>;
    using Failure = std::function<void(const ParsedReply &reply)>;
    // Whatever came back: a whole reply of any status (reply.finished()) or a failure.
    using Done = std::function<void(const ParsedReply &reply)>;
    // The bytes an upload will send, told once before they go.
    using UploadSize = std::function<void(qint64 bytes)>;
    // The one file part of an upload and how its progress is told: exactly (the whole body size)
    // or as one unit.
    struct FilePart
    {
        QString path;
        QString fieldName;
        bool exactProgress = false;
    };

    explicit SessionClient(QObject *parent = nullptr);
    ~SessionClient() override;

    // The envelope of action and param to the endpoint; no param sends "Param" with an empty
    // value. Answers false, and calls nothing, when the options' in-flight key is under way.
    bool send(const QString &action, const std::optional<QVariantMap> &param, Done done,
              const SendOptions &options = {});
    // The same, split as post() splits it: success for a 2xx reply whose body is a JSON object,
    // failure for anything else.
    bool send(const QString &action, const std::optional<QVariantMap> &param, Success success,
              Failure failure, const SendOptions &options = {});
    // An Action built by the request class that owns it, under its own keys.
    bool send(const OutgoingAction &outgoing, Done done);
    bool send(const OutgoingAction &outgoing, Success success, Failure failure);
    // The same envelope as multipart/form-data with one file part after the fields. A path that
    // names no readable file sends nothing and fails, after this has returned.
    bool sendFile(const QString &action, const std::optional<QVariantMap> &param, const FilePart &file,
                  Done done, UploadSize uploadSize = {}, const SendOptions &options = {});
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
    bool postBody(const QUrl &url, const QByteArray &body, Done done, const SendOptions &options);
    Exchange *start(const QUrl &url, const QByteArray &contentType, SendOnceBody *body, Done done,
                    const SendOptions &options);
    void onEnded(Exchange *exchange, const ParsedReply &reply, const Done &done);

    QSet<Exchange *> m_pending;
};
