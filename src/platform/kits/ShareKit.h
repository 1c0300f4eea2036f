#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

// Platform codes of the social share and external sign-in kit.
namespace SharePlatform {
constexpr quint64 SinaWeibo = 1;
constexpr quint64 QQZone = 6;
constexpr quint64 Mail = 18;
constexpr quint64 SMS = 19;
constexpr quint64 Copy = 21;
constexpr quint64 WeChatSession = 22;
constexpr quint64 WeChatTimeline = 23;
constexpr quint64 QQFriend = 24;
constexpr quint64 WeChat = 997;
constexpr quint64 QQ = 998;
} // namespace SharePlatform

enum class ShareState
{
    Begin,
    Success,
    Fail,
    Cancel
};

// The outside user an external sign-in returns.
struct ShareUser
{
    QString nickname;
    QString uid;
    QString token;
};

// What is shared: text, pictures (paths or addresses), a link and a title.
struct ShareContent
{
    QString text;
    QStringList images;
    QString url;
    QString title;
};

// The social share and external-account sign-in kit. Callbacks run on the main thread, once.
class ShareKit
{
public:
    virtual ~ShareKit() = default;
    // Registers the app key and the platforms it will use.
    virtual void registerApp(const QString &appKey, const QList<quint64> &platforms) = 0;
    // Configures one platform with its keys (app id, secret, redirect...).
    virtual void configurePlatform(quint64 platform, const QVariantMap &settings) = 0;
    // Whether the platform's own client is installed and supports the kit (decides share buttons).
    virtual bool isClientInstalled(quint64 platform) const = 0;
    virtual bool hasAuthorized(quint64 platform) const = 0;
    virtual void cancelAuthorize(quint64 platform) = 0;
    // Signs in to the platform and returns its user.
    virtual void
    getUserInfo(quint64 platform,
                std::function<void(ShareState, const ShareUser &, const QString &error)> done) = 0;
    // Shares straight to one platform.
    virtual void share(quint64 platform, const ShareContent &content,
                       std::function<void(ShareState, const QString &error)> done) = 0;
    // Shows the kit's own platform sheet, then shares.
    virtual void showShareSheet(const ShareContent &content,
                                std::function<void(ShareState, const QString &error)> done) = 0;
};

// Stand-in: records every call and answers as a test or the demo sets it up.
class ShareKitStandIn : public ShareKit
{
public:
    void registerApp(const QString &appKey, const QList<quint64> &platforms) override;
    void configurePlatform(quint64 platform, const QVariantMap &settings) override;
    bool isClientInstalled(quint64 platform) const override;
    bool hasAuthorized(quint64 platform) const override { return m_authorized.contains(platform); }
    void cancelAuthorize(quint64 platform) override;
    void getUserInfo(quint64 platform,
                     std::function<void(ShareState, const ShareUser &, const QString &error)> done) override;
    void share(quint64 platform, const ShareContent &content,
               std::function<void(ShareState, const QString &error)> done) override;
    void showShareSheet(const ShareContent &content,
                        std::function<void(ShareState, const QString &error)> done) override;

    // Set-up for tests and the demo.
    void setClientInstalled(quint64 platform, bool installed);
    void setUserAnswer(quint64 platform, ShareState state, const ShareUser &user, const QString &error = {});
    void setShareAnswer(ShareState state, const QString &error = {});
    void setAuthorized(quint64 platform, bool held);
    ShareContent lastContent() const { return m_lastContent; }
    quint64 lastPlatform() const { return m_lastPlatform; }

private:
    QList<quint64> m_installed{SharePlatform::QQ, SharePlatform::WeChat};
    QList<quint64> m_authorized;
    struct UserAnswer
    {
        ShareState state = ShareState::Success;
        ShareUser user;
        QString error;
    };
    QMap<quint64, UserAnswer> m_userAnswers;
    ShareState m_shareState = ShareState::Success;
    QString m_shareError;
    ShareContent m_lastContent;
    quint64 m_lastPlatform = 0;
};
