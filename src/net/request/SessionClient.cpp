/*
 * A callback-based transport to the application server, built on RequestQueue. Each entry point
 * builds a body: url-encoded envelope fields, plain url-encoded parameters, or a multipart body
 * with a file. start() queues that body, parents the Exchange to the client and tracks it in
 * m_pending until it ends, is superseded or is cancelled. The Success/Failure forms are folded
 * into one Done callback by splitByObject.
 */
#include "SessionClient.h"

#include "MultipartBody.h"
#include "RequestEnvelope.h"
#include "RequestQueue.h"
#include "SendOnceBody.h"

#include "platform/services/AppConfig.h"

#include <QTimer>

#include <memory>

namespace {
FormFields fieldsOf(const QVariantMap &parameters)
{
    // Each value goes through QVariant::toString, in the map's key order.
    FormFields fields;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        fields.append({it.key(), it.value().toString()});
    return fields;
}
} // namespace

SessionClient::SessionClient(QObject *parent) : QObject(parent) {}

SessionClient::~SessionClient()
{
    // Deleting each pending exchange aborts it without ended(), so no done callback runs after the
    // client is gone.
    cancelAll();
}

bool SessionClient::post(const QVariantMap &parameters, Success success, Failure failure,
                         const SendOptions &options)
{
    return post(AppConfig::instance().endpoint(), parameters, std::move(success), std::move(failure),
                options);
}

namespace {
// Splits a reply as the dictionary transport always has: a 2xx JSON object, or a failure.
SessionClient::Done splitByObject(SessionClient::Success success, SessionClient::Failure failure)
{
    return [success = std::move(success), failure = std::move(failure)](const ParsedReply &reply) {
        // A non-2xx status or a body that is not an object goes to failure even though a reply
        // arrived. Either callback may be empty.
        if (reply.finished() && reply.isHttpSuccess() && reply.isObject()) {
            if (success)
                success(reply);
        } else if (failure) {
            failure(reply);
        }
    };
}
} // namespace

bool SessionClient::post(const QUrl &url, const QVariantMap &parameters, Success success, Failure failure,
                         const SendOptions &options)
{
    return postBody(url, RequestEnvelope::urlEncoded(fieldsOf(parameters)),
                    splitByObject(std::move(success), std::move(failure)), options);
}

bool SessionClient::send(const QString &action, const std::optional<QVariantMap> &param, Success success,
                         Failure failure, const SendOptions &options)
{
    return send(action, param, splitByObject(std::move(success), std::move(failure)), options);
}

bool SessionClient::send(const QString &action, const std::optional<QVariantMap> &param, Done done,
                         const SendOptions &options)
{
    return postBody(AppConfig::instance().endpoint(),
                    RequestEnvelope::urlEncoded(RequestEnvelope::fields(action, param)), std::move(done),
                    options);
}

bool SessionClient::send(const OutgoingAction &outgoing, Done done)
{
    return send(outgoing.action, outgoing.param, std::move(done), outgoing.options);
}

bool SessionClient::send(const OutgoingAction &outgoing, Success success, Failure failure)
{
    return send(outgoing.action, outgoing.param, std::move(success), std::move(failure), outgoing.options);
}

bool SessionClient::sendFile(const QString &action, const std::optional<QVariantMap> &param,
                             const FilePart &file, Done done, UploadSize uploadSize,
                             const SendOptions &options)
{
    const QByteArray boundary = MultipartBody::newBoundary();
    // Null when the file cannot be read for the multipart body.
    SendOnceBody *body =
        MultipartBody::build(RequestEnvelope::fields(action, param), file.path, file.fieldName, boundary);
    if (!body) {
        const ParsedReply failure =
            ParsedReply::failure(QStringLiteral("cannot read the file to upload: ") + file.path);
        // The failure is reported on a later event-loop turn, so done never runs inside
        // sendFile(). It is dropped if the client is destroyed first. Returning true means the
        // outcome will arrive through done.
        QTimer::singleShot(0, this, [done = std::move(done), failure] {
            if (done)
                done(failure);
        });
        return true;
    }
    Exchange *exchange = start(AppConfig::instance().endpoint(), MultipartBody::contentType(boundary), body,
                               std::move(done), options);
    // False only when the queue refused the request because of its in-flight key. Without an
    // uploadSize callback there is nothing to connect.
    if (!exchange || !uploadSize)
        return exchange != nullptr;
    // Told once, before the first bytes are counted: the whole body, or one unit.
    auto told = std::make_shared<bool>(false);
    // With exactProgress, the body's total byte count is reported; otherwise a single unit.
    const bool exact = file.exactProgress;
    // The shared flag is what makes the lambda fire only once, on the first progress report with a
    // known positive total.
    connect(exchange, &Exchange::uploadProgress, this, [told, exact, uploadSize](qint64, qint64 total) {
        if (*told || total <= 0)
            return;
        *told = true;
        uploadSize(exact ? total : 1);
    });
    return true;
}

bool SessionClient::postBody(const QUrl &url, const QByteArray &bytes, Done done, const SendOptions &options)
{
    auto *body = new SendOnceBody;
    body->append(bytes);
    return start(url, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"), body,
                 std::move(done), options) != nullptr;
}

Exchange *SessionClient::start(const QUrl &url, const QByteArray &contentType, SendOnceBody *body, Done done,
                               const SendOptions &options)
{
    Exchange *exchange = RequestQueue::post(url, contentType, body, options);
    if (!exchange)
        return nullptr;
    // Parenting also deletes the exchange along with the client.
    exchange->setParent(this);
    m_pending.insert(exchange);
    // done is moved into the lambda and runs at most once, because an Exchange emits ended() once.
    connect(exchange, &Exchange::ended, this,
            [this, exchange, done = std::move(done)](const ParsedReply &reply) {
                onEnded(exchange, reply, done);
            });
    // A superseded exchange never runs done; it is only untracked and freed.
    connect(exchange, &Exchange::superseded, this, [this, exchange] {
        m_pending.remove(exchange);
        exchange->deleteLater();
    });
    return exchange;
}

void SessionClient::cancelAll()
{
    // The set is swapped out first, so the loop walks a stable copy and m_pending is already
    // empty.
    const QSet<Exchange *> pending = std::exchange(m_pending, {});
    for (Exchange *exchange : pending)
        delete exchange;
}

void SessionClient::onEnded(Exchange *exchange, const ParsedReply &reply, const Done &done)
{
    m_pending.remove(exchange);
    // deleteLater() is used because this runs inside the exchange's own ended() emission.
    exchange->deleteLater();
    if (done)
        done(reply);
}
