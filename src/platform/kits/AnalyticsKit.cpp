/*
 * Implements AnalyticsKit by recording each call as one line in the shared KitCallLog, with the
 * app key masked.
 */
#include "AnalyticsKit.h"

#include "KitCallLog.h"

void AnalyticsKitStandIn::setAppVersion(const QString &version)
{
    KitCallLog::shared().record(QStringLiteral("analytics.setAppVersion %1").arg(version));
}

void AnalyticsKitStandIn::start(const QString &appKey, int reportPolicy, const QString &channel)
{
    // Only the key is masked: mask keeps its first two characters, so "abcdef" is logged as
    // "ab****". The policy and the channel are logged as given.
    KitCallLog::shared().record(QStringLiteral("analytics.start key=%1 policy=%2 channel=%3")
                                    .arg(KitCallLog::mask(appKey))
                                    .arg(reportPolicy)
                                    .arg(channel));
}

void AnalyticsKitStandIn::beginLogPageView(const QString &page)
{
    KitCallLog::shared().record(QStringLiteral("analytics.beginPage %1").arg(page));
}

void AnalyticsKitStandIn::endLogPageView(const QString &page)
{
    KitCallLog::shared().record(QStringLiteral("analytics.endPage %1").arg(page));
}

void AnalyticsKitStandIn::profileSignIn(const QString &userId, const QString &provider)
{
    // The user id is logged in full. arg with two strings fills %1 and %2 in one pass, so a %
    // sequence inside userId is not filled in again.
    KitCallLog::shared().record(
        QStringLiteral("analytics.profileSignIn user=%1 provider=%2").arg(userId, provider));
}

void AnalyticsKitStandIn::profileSignOff()
{
    KitCallLog::shared().record(QStringLiteral("analytics.profileSignOff"));
}
