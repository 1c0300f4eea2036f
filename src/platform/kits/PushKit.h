#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The push-notification service. Payloads reach the app through received(); on a phone they come
// from the platform, here only from the service's own channel (deliver()), never from elsewhere.
class PushKit : public QObject
{
    Q_OBJECT
public:
    // Starts the service with the app's access identity and key.
    virtual void start(quint64 accessId, const QString &accessKey) = 0;
    // Binds the signed-in account ("UserID_UUID").
    virtual void setAccount(const QString &account) = 0;
    virtual void setTag(const QString &tag) = 0;
    virtual void deleteTag(const QString &tag) = 0;
    // Registers the device token; returns the token text the service derives from it.
    virtual QString registerDevice(const QByteArray &deviceToken) = 0;
    virtual void unregisterDevice() = 0;
    virtual bool isUnregistered() const = 0;
    // Hands launch options to the service.
    virtual void handleLaunching(const QVariantMap &options) = 0;
    // Reports a received payload to the service (receipt report).
    virtual void handleReceiveNotification(const QVariantMap &payload) = 0;

    // Start-up registration. Clears the service's registration state; done runs afterwards, once.
    virtual void initForReregister(std::function<void()> done) = 0;
    // The platform's notification settings (alert, badge, sound); an empty category registers none.
    virtual void registerUserNotificationSettings(const QString &category, const QString &actionIdentifier,
                                                  const QString &actionTitle) = 0;
    // Asks the platform for remote notifications; the token arrives later through deviceTokenReady().
    virtual void registerForRemoteNotifications() = 0;
    // The number shown on the application's icon.
    virtual void setApplicationBadgeNumber(int number) = 0;
    // Launch options handed over with callbacks; exactly one of them runs.
    virtual void handleLaunching(const QVariantMap &options, std::function<void()> success,
                                 std::function<void()> failure) = 0;
    // The service's receipt handling: success or error, then completion, each at most once.
    virtual void handleReceiveNotification(const QVariantMap &payload, std::function<void()> success,
                                           std::function<void()> error, std::function<void()> completion) = 0;

Q_SIGNALS:
    // A notification arrived while running.
    void received(const QVariantMap &payload);
    // The platform handed a device token after a registration request.
    void deviceTokenReady(const QByteArray &token);
};

// Stand-in: records every call. deliver() is its own channel for payloads (tests, the demo's --push).
class PushKitStandIn : public PushKit
{
    Q_OBJECT
public:
    void start(quint64 accessId, const QString &accessKey) override;
    void setAccount(const QString &account) override;
    void setTag(const QString &tag) override;
    void deleteTag(const QString &tag) override;
    QString registerDevice(const QByteArray &deviceToken) override;
    void unregisterDevice() override;
    bool isUnregistered() const override { return m_unregistered; }
    void handleLaunching(const QVariantMap &options) override;
    void handleReceiveNotification(const QVariantMap &payload) override;
    void initForReregister(std::function<void()> done) override;
    void registerUserNotificationSettings(const QString &category, const QString &actionIdentifier,
                                          const QString &actionTitle) override;
    // Hands out deviceToken() on the next event-loop turn, as the platform would.
    void registerForRemoteNotifications() override;
    void setApplicationBadgeNumber(int number) override;
    void handleLaunching(const QVariantMap &options, std::function<void()> success,
                         std::function<void()> failure) override;
    void handleReceiveNotification(const QVariantMap &payload, std::function<void()> success,
                                   std::function<void()> error, std::function<void()> completion) override;

    // The token the stand-in's platform hands out.
    static QByteArray deviceToken();
    int badgeNumber() const { return m_badge; }

    void deliver(const QVariantMap &payload) { Q_EMIT received(payload); }
    void setUnregistered(bool unregistered) { m_unregistered = unregistered; }
    QString account() const { return m_account; }
    QStringList tags() const { return m_tags; }

private:
    bool m_unregistered = false;
    int m_badge = -1;
    QString m_account;
    QStringList m_tags;
};
