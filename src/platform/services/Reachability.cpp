/*
 * Reduces the platform's network reachability to a yes-or-no answer, lets a set override take
 * precedence, and reports only real changes. The backend's change signal and setOverride both go
 * through emitIfChanged. It compares with m_last, the answer last reported, before emitting the
 * signal and posting the notification.
 */
#include "Reachability.h"

#include "NotificationCenter.h"

#include <QNetworkInformation>

Reachability &Reachability::shared()
{
    static Reachability reachability;
    return reachability;
}

Reachability::Reachability()
{
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (QNetworkInformation *info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { emitIfChanged(); });
        }
    }
    // Seeded here so the starting state is never reported as a change.
    m_last = isReachable();
}

bool Reachability::isReachable() const
{
    if (m_override)
        return *m_override;
    const QNetworkInformation *info = QNetworkInformation::instance();
    // No backend could be loaded, so the network counts as reachable.
    if (!info)
        return true;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return false;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        return true;
    }
    return true;
}

void Reachability::setOverride(std::optional<bool> reachable)
{
    m_override = reachable;
    emitIfChanged();
}

void Reachability::emitIfChanged()
{
    const bool now = isReachable();
    if (now == m_last)
        return;
    m_last = now;
    Q_EMIT reachabilityChanged(now);
    NotificationCenter::defaultCenter().post(changedNotificationName(), QVariant(now));
}
