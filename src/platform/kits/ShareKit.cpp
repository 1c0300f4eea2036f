/*
 * Answers every ShareKit call from state set through the set-up methods and logs each call to the
 * shared KitCallLog. Each reply is captured by value at call time and passed to done through a
 * zero-delay QTimer, so done runs on a later turn of the event loop and a later set-up call does
 * not change a reply already on its way. A successful getUserInfo marks the platform authorised in
 * the list that hasAuthorized reads and that cancelAuthorize and setAuthorized edit.
 */
#include "ShareKit.h"

#include "KitCallLog.h"

#include <QTimer>

namespace {
// Joins the codes for the log: {22, 23} gives "22,23", and an empty list gives an empty string.
QString codes(const QList<quint64> &platforms)
{
    QStringList out;
    for (quint64 p : platforms)
        out << QString::number(p);
    return out.join(QLatin1Char(','));
}
} // namespace

void ShareKitStandIn::registerApp(const QString &appKey, const QList<quint64> &platforms)
{
    // The key goes through KitCallLog::mask before it is logged.
    KitCallLog::shared().record(
        QStringLiteral("share.register key=%1 platforms=%2").arg(KitCallLog::mask(appKey), codes(platforms)));
}

void ShareKitStandIn::configurePlatform(quint64 platform, const QVariantMap &settings)
{
    // Only the setting names are logged, never their values.
    KitCallLog::shared().record(QStringLiteral("share.configure platform=%1 keys=%2")
                                    .arg(platform)
                                    .arg(QStringList(settings.keys()).join(QLatin1Char(','))));
}

bool ShareKitStandIn::isClientInstalled(quint64 platform) const
{
    return m_installed.contains(platform);
}

void ShareKitStandIn::cancelAuthorize(quint64 platform)
{
    KitCallLog::shared().record(QStringLiteral("share.cancelAuthorize platform=%1").arg(platform));
    m_authorized.removeAll(platform);
}

void ShareKitStandIn::getUserInfo(quint64 platform,
                                  std::function<void(ShareState, const ShareUser &, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("share.getUserInfo platform=%1").arg(platform));
    // With no answer set for the platform, the call succeeds with nickname "demo": platform 22
    // gives uid "uid-22" and token "token-22".
    const UserAnswer answer = m_userAnswers.value(
        platform, UserAnswer{ShareState::Success,
                             ShareUser{QStringLiteral("demo"), QStringLiteral("uid-%1").arg(platform),
                                       QStringLiteral("token-%1").arg(platform)},
                             {}});
    // Kept once per platform, so repeated sign-ins leave one entry for cancelAuthorize to remove.
    if (answer.state == ShareState::Success && !m_authorized.contains(platform))
        m_authorized << platform;
    QTimer::singleShot(0, [answer, done] { done(answer.state, answer.user, answer.error); });
}

void ShareKitStandIn::share(quint64 platform, const ShareContent &content,
                            std::function<void(ShareState, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("share.share platform=%1 title=%2 url=%3")
                                    .arg(platform)
                                    .arg(content.title, content.url));
    // Read back by lastPlatform() and lastContent().
    m_lastPlatform = platform;
    m_lastContent = content;
    const ShareState state = m_shareState;
    const QString error = m_shareError;
    QTimer::singleShot(0, [state, error, done] { done(state, error); });
}

void ShareKitStandIn::showShareSheet(const ShareContent &content,
                                     std::function<void(ShareState, const QString &)> done)
{
    KitCallLog::shared().record(
        QStringLiteral("share.sheet title=%1 url=%2").arg(content.title, content.url));
    // Unlike share(), the sheet sets no platform, so lastPlatform() keeps the one from the last
    // direct share.
    m_lastContent = content;
    const ShareState state = m_shareState;
    const QString error = m_shareError;
    QTimer::singleShot(0, [state, error, done] { done(state, error); });
}

void ShareKitStandIn::setClientInstalled(quint64 platform, bool installed)
{
    // Removing first keeps at most one entry per platform, whatever the calls before.
    m_installed.removeAll(platform);
    if (installed)
        m_installed << platform;
}

void ShareKitStandIn::setUserAnswer(quint64 platform, ShareState state, const ShareUser &user,
                                    const QString &error)
{
    m_userAnswers.insert(platform, UserAnswer{state, user, error});
}

void ShareKitStandIn::setShareAnswer(ShareState state, const QString &error)
{
    m_shareState = state;
    m_shareError = error;
}

void ShareKitStandIn::setAuthorized(quint64 platform, bool held)
{
    m_authorized.removeAll(platform);
    if (held)
        m_authorized << platform;
}
