#pragma once

#include "net/request/ParsedReply.h"
#include "net/request/RequestDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class FormRequest;
class SessionClient;

// The server exchanges that run from start-up without any screen: version and share settings
// ("8900", tag 2) into "Documents/shareAndUpdate.plist", the signed-in user's account rights
// ("8100", session client) into the rights file, and the profile reload ("1020", tag 3), whose
// reply is not read.
class StartupExchanges : public QObject, public RequestDelegate
{
    Q_OBJECT
public:
    static constexpr int kVersionTag = 2;
    static constexpr int kProfileTag = 3;

    // client carries Action 8100; it is not owned.
    explicit StartupExchanges(SessionClient *client, QObject *parent = nullptr);

    // "Documents/shareAndUpdate.plist" under the home folder: {"Value": the last 8900 "Value" text}.
    static QString settingsFilePath();
    // The stored settings parsed ("Agreement", the label change stamps); nothing without a file.
    static std::optional<QVariantMap> settings();

    // Observer of "requestCheckVer": 8900 when the network check with alert passes.
    void requestCheckVer();
    // 8900 without any check (the launch's own request).
    FormRequest *sendVersionRequest();
    // 8100 for the stored user.
    void requestAccountPermissions();
    // 1020 for the stored user, when the network is reachable.
    void getCurrentLoginUserInfosFromServer();
    // Stores a successful 8900 reply's "Value" when it is JSON text.
    void requestVersion(const ParsedReply &reply);

    void requestFinished(FormRequest *request) override;
    void requestFailed(FormRequest *request) override;

private:
    QPointer<SessionClient> m_client;
};
