#pragma once

#include "ParsedReply.h"
#include "SendOptions.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;
class QTimer;
class SendOnceBody;

// One POST on its way through the request queue: waiting, sent, then ended. Both request
// transports (FormRequest and SessionClient) send through it, so they share one deadline and one
// rule for what counts as a reply.
//
// It ends once, with ended(): a ParsedReply that finished() when an HTTP reply arrived whose body
// was read whole, or a failure for anything else (no connection, a reset, a body cut off, no
// reply by the deadline, a POST that Qt would have had to send a second time). abort() and
// supersession end it without ended(). Its owner deletes it; deleting it aborts it.
class Exchange : public QObject
{
    Q_OBJECT
public:
    ~Exchange() override;

    enum class State
    {
        Waiting, // queued behind other requests to the same server
        Sent,    // handed to the network, deadline running
        Ended
    };

    State state() const { return m_state; }
    QUrl url() const { return m_url; }
    // Milliseconds this request may take once sent.
    int deadline() const { return m_deadline; }
    // Stops the request; no signal follows.
    void abort();

signals:
    // Bytes of the body sent so far, of total.
    void uploadProgress(qint64 sent, qint64 total);
    void ended(const ParsedReply &reply);
    // A newer request with the same latest key took this one's place; ended() never follows.
    void superseded();

private:
    friend class RequestQueue;
    Exchange(const QUrl &url, const QByteArray &contentType, SendOnceBody *body, const SendOptions &options);

    void dispatch();
    void onReplyFinished();
    void onDeadline();
    void supersede();
    // Leaves the queue and the key registry; frees the slot when it had been sent.
    void leave();
    void end(const ParsedReply &reply);

    QUrl m_url;
    QByteArray m_contentType;
    SendOnceBody *m_body = nullptr;
    SendOptions m_options;
    int m_deadline = 0;
    State m_state = State::Waiting;
    QNetworkReply *m_reply = nullptr;
    QTimer *m_timer = nullptr;
};

// The app's own dispatch queue in front of Qt's network access: at most kMaxInFlightPerServer
// requests are handed to the network per server at a time, the rest wait in order. A request's
// deadline starts when it is handed over, so a stalled server holds up the requests behind it
// but never makes them fail unsent, and no trickle of bytes stretches it.
class RequestQueue
{
public:
    // Qt opens at most six connections per server and queues the rest inside, where no deadline
    // of ours could tell waiting from being answered slowly.
    static constexpr int kMaxInFlightPerServer = 6;
    // The one time-out of both transports, in milliseconds from sending.
    static constexpr int kDefaultTimeout = 10000;
    // Time granted on top for every so many bytes of the body, so an upload on a slow link still
    // has a bound it can meet.
    static constexpr qint64 kUploadBytesPerSecond = 32 * 1024;

    // Applies to requests queued afterwards.
    static void setTimeout(int msecs);
    static int timeout();
    static int deadlineFor(qint64 bodySize);

    // Queues a POST of body (taken over) with the content type. Nothing is sent, and nullptr
    // comes back, while a request with the same in-flight key is under way. A request with the
    // same latest key as an unfinished one supersedes it.
    static Exchange *post(const QUrl &url, const QByteArray &contentType, SendOnceBody *body,
                          const SendOptions &options = {});
    // A request with this in-flight key is waiting or sent.
    static bool isUnderWay(const QString &inFlightKey);
    // Requests handed to the network and waiting, over all servers.
    static int sentCount();
    static int waitingCount();

private:
    friend class Exchange;
    // Hands waiting requests to the network while the server has free slots.
    static void pump(const QString &server);
};
