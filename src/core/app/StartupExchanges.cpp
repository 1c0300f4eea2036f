#include "StartupExchanges.h"

#include "core/common/CommonHelper.h"
#include "net/request/FormRequest.h"
#include "net/request/ReplyConvention.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "net/request/postRequest.h"
#include "net/session/AccountRights.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

StartupExchanges::StartupExchanges(SessionClient *client, QObject *parent) : QObject(parent), m_client(client)
{
}

QString StartupExchanges::settingsFilePath()
{
    return AppPaths::documentFile(QStringLiteral("shareAndUpdate.plist"));
}

std::optional<QVariantMap> StartupExchanges::settings()
{
    const QVariantMap file = PlistIO::readDictionary(settingsFilePath());
    const QVariant value = ReplyConvention::parseJsonText(file.value(QStringLiteral("Value")).toString());
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

void StartupExchanges::requestCheckVer()
{
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    sendVersionRequest();
}

FormRequest *StartupExchanges::sendVersionRequest()
{
    return postRequest::postWithDictionaryParams(std::nullopt, QStringLiteral("8900"), this, kVersionTag);
}

void StartupExchanges::requestAccountPermissions()
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    if (!m_client || !userId)
        return;
    const QVariantMap envelope = SessionLinkPostRequest::getSessionLinkParametersAction(
        QStringLiteral("8100"), {{QStringLiteral("UserID"), *userId}});
    m_client->post(
        envelope,
        [](const ParsedReply &reply) {
            if (reply.isSuccess())
                AccountRights::write(reply.field(QStringLiteral("Value")));
        },
        [](const ParsedReply &) {
            CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1.0);
        });
}

void StartupExchanges::getCurrentLoginUserInfosFromServer()
{
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    if (!userId)
        return;
    postRequest::postWithDictionaryParams(QVariantMap{{QStringLiteral("UserID"), *userId}},
                                          QStringLiteral("1020"), this, kProfileTag);
}

void StartupExchanges::requestVersion(const ParsedReply &reply)
{
    // Kept as text: absent, empty, not text or not JSON text, the old file stays.
    if (reply.valueText().isEmpty() || !reply.value().isValid())
        return;
    PlistIO::write(settingsFilePath(), QVariantMap{{QStringLiteral("Value"), reply.valueText()}});
}

void StartupExchanges::requestFinished(FormRequest *request)
{
    // Only the settings reply is read; the profile reload and sign-out notice replies are not.
    if (request->tag() != kVersionTag)
        return;
    const ParsedReply &reply = request->reply();
    if (reply.code() == ReplyConvention::successCode())
        requestVersion(reply);
}

void StartupExchanges::requestFailed(FormRequest *request)
{
    Q_UNUSED(request);
}
