/*
 * Keeps one process-wide queue state: per-server waiting lists and sent counts, plus two key
 * registries. RequestQueue::post creates an Exchange, registers its keys, appends it to its
 * server's list and pumps. pump dispatches while fewer than kMaxInFlightPerServer are sent. Each
 * Exchange leaves through leave() once, whether it ends by reply, deadline, abort or supersession.
 * Leaving the sent state frees a slot and pumps again.
 */
#include "RequestQueue.h"

#include "NetworkManager.h"
#include "SendOnceBody.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
struct QueueState
{
    // Read when each Exchange is constructed (through deadlineFor), so setTimeout affects only
    // requests queued later.
    int timeout = RequestQueue::kDefaultTimeout;
    // QPointer entries let pump skip an Exchange that was deleted while it was waiting.
    QHash<QString, QList<QPointer<Exchange>>> waiting; // by server, in order
    QHash<QString, int> sent;                          // by server
    QHash<QString, QPointer<Exchange>> inFlightKeys;
    QHash<QString, QPointer<Exchange>> latestKeys;
};

QueueState &queue()
{
    static QueueState state;
    return state;
}

QString serverOf(const QUrl &url)
{
    return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

// Errors that QNetworkReply derives from an HTTP status: a reply did arrive.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // Compared as int because the test relies on the numeric order of the enum's content-error and
    // server-error groups.
    const int code = error;
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

void forget(QHash<QString, QPointer<Exchange>> &keys, const QString &key, const Exchange *exchange)
{
    // Removes the key only while it still points to this exchange, so an ending exchange never
    // erases the entry of a newer one that took over its key.
    if (!key.isEmpty() && keys.value(key) == exchange)
        keys.remove(key);
}
} // namespace

// ---- Exchange

Exchange::Exchange(const QUrl &url, const QByteArray &contentType, SendOnceBody *body,
                   const SendOptions &options)
    : m_url(url), m_contentType(contentType), m_body(body), m_options(options),
      m_deadline(RequestQueue::deadlineFor(body->size()))
{
    // The body belongs to the Exchange until dispatch() reparents it to the reply.
    m_body->setParent(this);
}

Exchange::~Exchange()
{
    // Deleting an unended Exchange leaves the queue and frees its slot; once ended, abort()
    // returns at once.
    abort();
}

void Exchange::dispatch()
{
    m_state = State::Sent;
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    // The deadline below is the only time limit; Qt's own would restart on every byte.
    request.setTransferTimeout(0);
    // Opened before post() so Qt reads it from position 0.
    m_body->open(QIODevice::ReadOnly);
    m_reply = sharedNetworkManager()->post(request, m_body);
    // Qt may read the body until the reply is gone, even after an abort.
    m_body->setParent(m_reply);
    connect(m_reply, &QNetworkReply::finished, this, &Exchange::onReplyFinished);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &Exchange::uploadProgress);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Exchange::onDeadline);
    // The timer starts only at dispatch, so time spent waiting in the queue never counts against
    // the deadline.
    m_timer->start(m_deadline);
}

void Exchange::onReplyFinished()
{
    // Clearing m_reply first means a later abort() or onDeadline() finds no reply to touch.
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    // deleteLater() keeps the reply alive for the attribute and readAll() calls below.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status together with an HTTP-derived error (a 404 gives ContentNotFoundError) is still a
    // reply. A missing status, or a status with any other error such as a body cut off, is a
    // failure.
    if (status.isValid() && (reply->error() == QNetworkReply::NoError || isHttpStatusError(reply->error())))
        end(ParsedReply::fromBody(status.toInt(), reply->readAll()));
    else
        end(ParsedReply::failure(reply->errorString()));
}

void Exchange::onDeadline()
{
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // For example: "no reply within 10000 ms".
    end(ParsedReply::failure(QStringLiteral("no reply within %1 ms").arg(m_deadline)));
}

void Exchange::abort()
{
    if (m_state == State::Ended)
        return;
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    leave();
}

void Exchange::supersede()
{
    if (m_state == State::Ended)
        return;
    // Aborting before emitting means the slot and key are already released when listeners run.
    abort();
    emit superseded();
}

void Exchange::leave()
{
    QueueState &state = queue();
    const QString server = serverOf(m_url);
    // The previous state decides what to undo: a waiting entry or a sent slot.
    const State was = std::exchange(m_state, State::Ended);
    if (m_timer)
        m_timer->stop();
    forget(state.inFlightKeys, m_options.inFlightKey, this);
    forget(state.latestKeys, m_options.latestKey, this);
    if (was == State::Waiting) {
        state.waiting[server].removeAll(QPointer<Exchange>(this));
    } else if (was == State::Sent) {
        // qMax keeps the count from going below zero.
        state.sent[server] = qMax(0, state.sent.value(server) - 1);
        // The freed slot may dispatch the next waiting request right here, before end() emits
        // ended().
        RequestQueue::pump(server);
    }
}

void Exchange::end(const ParsedReply &reply)
{
    // leave() runs before the emit, so a done callback that sends again with the same in-flight
    // key is accepted.
    leave();
    emit ended(reply);
}

// ---- RequestQueue

void RequestQueue::pump(const QString &server)
{
    QueueState &state = queue();
    QList<QPointer<Exchange>> &waiting = state.waiting[server];
    // Null entries are dropped without taking a slot.
    while (state.sent.value(server) < RequestQueue::kMaxInFlightPerServer && !waiting.isEmpty()) {
        const QPointer<Exchange> next = waiting.takeFirst();
        if (!next)
            continue;
        ++state.sent[server];
        next->dispatch();
    }
}

void RequestQueue::setTimeout(int msecs)
{
    queue().timeout = msecs;
}

int RequestQueue::timeout()
{
    return queue().timeout;
}

int RequestQueue::deadlineFor(qint64 bodySize)
{
    // Example: with a 10000 ms timeout and a 327680-byte body, the allowance is 327680*1000/32768
    // = 10000, so the deadline is 20000 ms. The sum is clamped to the int maximum.
    const qint64 allowance = bodySize * 1000 / kUploadBytesPerSecond;
    return int(qMin<qint64>(queue().timeout + allowance, std::numeric_limits<int>::max()));
}

Exchange *RequestQueue::post(const QUrl &url, const QByteArray &contentType, SendOnceBody *body,
                             const SendOptions &options)
{
    QueueState &state = queue();
    if (!options.inFlightKey.isEmpty() && isUnderWay(options.inFlightKey)) {
        // The body was taken over, so it is deleted even though nothing is sent.
        delete body;
        return nullptr;
    }
    if (!options.latestKey.isEmpty()) {
        // The older exchange is superseded before the new one registers, so its leave() removes
        // its own entry and not the new one's.
        if (const QPointer<Exchange> older = state.latestKeys.value(options.latestKey))
            older->supersede();
    }
    auto *exchange = new Exchange(url, contentType, body, options);
    if (!options.inFlightKey.isEmpty())
        state.inFlightKeys.insert(options.inFlightKey, exchange);
    if (!options.latestKey.isEmpty())
        state.latestKeys.insert(options.latestKey, exchange);
    const QString server = serverOf(url);
    state.waiting[server].append(exchange);
    // With a free slot, the new exchange is dispatched before post() returns.
    pump(server);
    return exchange;
}

bool RequestQueue::isUnderWay(const QString &inFlightKey)
{
    // A missing key gives a default, null QPointer, so an unknown key is not under way.
    return !queue().inFlightKeys.value(inFlightKey).isNull();
}

int RequestQueue::sentCount()
{
    int count = 0;
    // Sums the slot counts over every server seen so far.
    for (const int sent : std::as_const(queue().sent))
        count += sent;
    return count;
}

int RequestQueue::waitingCount()
{
    int count = 0;
    for (const QList<QPointer<Exchange>> &waiting : std::as_const(queue().waiting))
        count += int(waiting.size());
    return count;
}
