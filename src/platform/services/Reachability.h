#pragma once

#include <QObject>

#include <optional>

// Whether the application server can be reached, from the platform's network information.
// Where the platform cannot tell (no network manager on a desktop), the network counts as
// reachable: refusing to send on such machines would make the app useless. Tests override it.
// Changes are signalled and posted as the notification kReachabilityChangedNotification.
class Reachability : public QObject
{
    Q_OBJECT
public:
    static Reachability &shared();
    static QString changedNotificationName() { return QStringLiteral("kReachabilityChangedNotification"); }

    bool isReachable() const;
    // Fixes the answer (tests, --offline demos); std::nullopt goes back to the platform's answer.
    void setOverride(std::optional<bool> reachable);

Q_SIGNALS:
    void reachabilityChanged(bool reachable);

private:
    Reachability();
    void emitIfChanged();
    std::optional<bool> m_override;
    bool m_last = true;
};
