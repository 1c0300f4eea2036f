/*
 * Fetches one http or https address with the shared manager and hands the body, or nullopt, to a
 * callback on the event loop. isFetchable() screens the address. start() sets the redirect rule
 * and the queue's transfer timeout, and result() accepts only an error-free 2xx reply.
 */
#include "PlainGet.h"

#include "NetworkManager.h"
#include "RequestQueue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {
QNetworkReply *start(const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(RequestQueue::timeout());
    return sharedNetworkManager()->get(request);
}

std::optional<QByteArray> result(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        return std::nullopt;
    return reply->readAll();
}
} // namespace

bool PlainGet::isFetchable(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void PlainGet::fetchAsync(const QString &address, QObject *context,
                          std::function<void(std::optional<QByteArray>)> done)
{
    QPointer<QObject> guard(context);
    if (!isFetchable(address)) {
        // Even a refusal answers on a later event-loop turn, so done never runs before fetchAsync
        // returns.
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    QNetworkReply *reply = start(address);
    // The lambda is tied to the reply, not to the context, so the reply is freed either way. The
    // guard drops the answer once the context has gone.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done] {
        std::optional<QByteArray> data = result(reply);
        reply->deleteLater();
        if (guard)
            done(std::move(data));
    });
}
