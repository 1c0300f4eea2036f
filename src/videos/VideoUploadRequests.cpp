/*
 * Sends the scan and publish actions as session-link POSTs through a SessionClient, each under an
 * in-flight key of "video-upload." plus the action, for example "video-upload.4550". The reply
 * becomes a VideoUploadAnswer for done, which is called only while the context object lives and
 * done is set.
 */
#include "VideoUploadRequests.h"

#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"

#include <QPointer>

VideoUploadRequests::VideoUploadRequests(QObject *parent) : QObject(parent), m_client(new SessionClient(this))
{
}

bool VideoUploadRequests::scan(const QVariantList &scanList, QObject *context, Done done)
{
    return send(QStringLiteral("4550"), {{QStringLiteral("ScanList"), scanList}}, context, std::move(done));
}

bool VideoUploadRequests::publish(const QVariantMap &param, QObject *context, Done done)
{
    return send(QStringLiteral("6015"), param, context, std::move(done));
}

void VideoUploadRequests::cancelAll()
{
    m_client->cancelAll();
}

bool VideoUploadRequests::send(const QString &action, const QVariantMap &param, QObject *context, Done done)
{
    const QPointer<QObject> guard(context);
    // The same reply handler serves both paths: delivered is true on the success path and false on
    // the failure path, where the code stays empty but the error string is kept.
    const auto answer = [guard, done](bool delivered) {
        return [guard, done, delivered](const ParsedReply &reply) {
            if (!guard || !done)
                return;
            VideoUploadAnswer result;
            result.delivered = delivered;
            result.code = delivered ? reply.code() : QString();
            result.error = reply.errorString();
            done(result);
        };
    };
    return m_client->post(SessionLinkPostRequest::getSessionLinkParametersAction(action, param), answer(true),
                          answer(false), SendOptions::inFlight(QStringLiteral("video-upload.") + action));
}
