#include "SessionClient.h"

#include "NetworkManager.h"
#include "ReplyConvention.h"
#include "RequestEnvelope.h"

#include "platform/services/AppConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
int s_transferTimeout = SessionClient::kDefaultTransferTimeout;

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

void SessionClient::setTransferTimeout(int msecs)
{
    s_transferTimeout = msecs;
}

int SessionClient::transferTimeout()
{
    return s_transferTimeout;
}

void SessionClient::post(const QVariantMap &parameters, Success success, Failure failure)
{
    post(AppConfig::instance().endpoint(), parameters, std::move(success), std::move(failure));
}

void SessionClient::post(const QUrl &url, const QVariantMap &parameters, Success success, Failure failure)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(s_transferTimeout);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply =
        sharedNetworkManager()->post(request, RequestEnvelope::urlEncoded(fieldsOf(parameters)));
    m_pending.insert(reply);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, success = std::move(success), failure = std::move(failure)] {
                onFinished(reply, success, failure);
            });
}

void SessionClient::cancelAll()
{
    const QSet<QNetworkReply *> pending = std::exchange(m_pending, {});
    for (QNetworkReply *reply : pending) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void SessionClient::onFinished(QNetworkReply *reply, const Success &success, const Failure &failure)
{
    m_pending.remove(reply);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString error;
    std::optional<QVariantMap> object;
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        error = reply->errorString();
    else if (!(object = ReplyConvention::parse(reply->readAll())))
        error = QStringLiteral("the reply is not a JSON object");
    if (object) {
        if (success)
            success(*object);
    } else if (failure) {
        failure(error);
    }
}
