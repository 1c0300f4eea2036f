#pragma once

#include "core/common/CoreRequests.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class SessionClient;

// The server exchanges that run from start-up without any screen: version and share settings
// into "Documents/shareAndUpdate.plist", the signed-in user's account rights into the rights
// file, and the profile reload, whose reply is not read (CoreRequests).
class StartupExchanges : public QObject
{
    Q_OBJECT
public:
    // client carries the account rights (none without one); it must outlive the exchanges.
    explicit StartupExchanges(SessionClient *client, QObject *parent = nullptr);

    // "Documents/shareAndUpdate.plist" under the home folder: {"Value": the last 8900 "Value" text}.
    static QString settingsFilePath();
    // The stored settings parsed ("Agreement", the label change stamps); nothing without a file.
    static std::optional<QVariantMap> settings();

    // Observer of "requestCheckVer": 8900 when the network check with alert passes.
    void requestCheckVer();
    // 8900 without any check (the launch's own request); false when it could not go out.
    bool sendVersionRequest();
    // 8100 for the stored user.
    void requestAccountPermissions();
    // 1020 for the stored user, when the network is reachable.
    void getCurrentLoginUserInfosFromServer();
    // Stores a successful 8900 reply's "Value" when it is JSON text.
    void requestVersion(const CoreRequests::SettingsResult &result);

private:
    CoreRequests *m_requests = nullptr;
    CoreRequests *m_rights = nullptr;
};
