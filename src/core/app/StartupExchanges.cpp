/*
 * Runs the start-up exchanges through two CoreRequests. One handles version settings and the
 * profile reload; the other is bound to the session client for account rights. A successful
 * settings reply with usable "Value" text replaces the settings plist, which settings() reads back
 * and parses. Rights replies are written through AccountRights.
 */
#include "StartupExchanges.h"

#include "core/common/CommonHelper.h"
#include "net/request/ReplyConvention.h"
#include "net/session/AccountRights.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

StartupExchanges::StartupExchanges(SessionClient *client, QObject *parent)
    : QObject(parent), m_requests(new CoreRequests(this)),
      m_rights(client ? new CoreRequests(this, client) : nullptr)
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
    // A missing file, unparsable text, or JSON that is not an object (an array, say) all give
    // nullopt.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

void StartupExchanges::requestCheckVer()
{
    // This variant alerts the user when the host is unreachable and sends nothing.
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    sendVersionRequest();
}

bool StartupExchanges::sendVersionRequest()
{
    return m_requests->versionSettings([this](const CoreRequests::SettingsResult &result) {
        if (result.succeeded())
            requestVersion(result);
    });
}

void StartupExchanges::requestAccountPermissions()
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    if (!m_rights || !userId)
        return;
    // There are three outcomes: no reply shows an alert, a successful reply writes the rights, and
    // a reply that failed does nothing.
    m_rights->accountRights(*userId, [](const CoreRequests::RightsResult &result) {
        if (!result.replied)
            CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1.0);
        else if (result.succeeded())
            AccountRights::write(result.payload);
    });
}

void StartupExchanges::getCurrentLoginUserInfosFromServer()
{
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    if (!userId)
        return;
    // Nobody reads the answer.
    m_requests->profile(*userId);
}

void StartupExchanges::requestVersion(const CoreRequests::SettingsResult &result)
{
    // Kept as text: absent, empty, not text or not JSON text, the old file stays.
    if (result.payload.valueText.isEmpty() || !result.payload.valueParses)
        return;
    // Replaces the whole file with a one-key map, so nothing else stored there survives a write.
    PlistIO::write(settingsFilePath(), QVariantMap{{QStringLiteral("Value"), result.payload.valueText}});
}
