#include "SessionClient.h"

#include "RequestEnvelope.h"
#include "RequestQueue.h"
#include "SendOnceBody.h"

#include "platform/services/AppConfig.h"

namespace {
FormFields fieldsOf(const QVariantMap &parameters)
{
    FormFields fields;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        fields.append({it.key(), it.value().toString()});
    return fields;
}
} // namespace

SessionClient::SessionClient(QObject *parent) : QObject(parent) {}

SessionClient::~SessionClient()
{
    cancelAll();
}

bool SessionClient::post(const QVariantMap &parameters, Success success, Failure failure,
                         const SendOptions &options)
{
    return post(AppConfig::instance().endpoint(), parameters, std::move(success), std::move(failure),
                options);
}

bool SessionClient::post(const QUrl &url, const QVariantMap &parameters, Success success, Failure failure,
                         const SendOptions &options)
{
    auto *body = new SendOnceBody;
    body->append(RequestEnvelope::urlEncoded(fieldsOf(parameters)));
    Exchange *exchange = RequestQueue::post(
        url, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"), body, options);
    if (!exchange)
        return false;
    exchange->setParent(this);
    m_pending.insert(exchange);
    connect(exchange, &Exchange::ended, this,
            [this, exchange, success = std::move(success), failure = std::move(failure)](
                const ParsedReply &reply) { onEnded(exchange, reply, success, failure); });
    connect(exchange, &Exchange::superseded, this, [this, exchange] {
        m_pending.remove(exchange);
        exchange->deleteLater();
    });
    return true;
}

void SessionClient::cancelAll()
{
    const QSet<Exchange *> pending = std::exchange(m_pending, {});
    for (Exchange *exchange : pending)
        delete exchange;
}

void SessionClient::onEnded(Exchange *exchange, const ParsedReply &reply, const Success &success,
                            const Failure &failure)
{
    m_pending.remove(exchange);
    exchange->deleteLater();
    if (reply.finished() && reply.isHttpSuccess() && reply.isObject()) {
        if (success)
            success(reply);
    } else if (failure) {
        failure(reply);
    }
}
