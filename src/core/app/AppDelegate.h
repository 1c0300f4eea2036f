#pragma once

#include "platform/services/PlistIO.h"

#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

class AppShell;
class MyWindow;
class ObjectStore;
class PushHandler;
class SessionClient;
class StartupExchanges;
struct Notification;

// The application delegate: starts the outside kits, builds the window with the intro pages or
// the five-tab shell, restores a stored session and signs out a stale one, observes the
// application-wide notifications, runs the start-up server exchanges, registers for push and
// handles a push that launched the app, and saves the object store at termination.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    // Per-run user-defaults flags removed at every launch.
    static QStringList perRunFlags();
    static QString staleSessionMessage() { return QStringLiteral("距离上次登录时间太长，请重新登录"); }
    static constexpr double kLaunchPushDelay = 3.5;
    static constexpr double kSessionAgeDelay = 1.0;
    // Whole days from which a stored session is signed out at start.
    static constexpr qint64 kStaleDays = 5;

    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence; launchOptions are present when something launched the app (a push).
    // The steps from the reachability check on run once the window's first frame is painted.
    bool didFinishLaunchingWithOptions(const std::optional<QVariantMap> &launchOptions);
    // Portrait only, unless isFull.
    Qt::ScreenOrientations supportedInterfaceOrientationsForWindow() const;
    void applicationWillTerminate();

    MyWindow *mywindow() const;
    AppShell *shell() const { return m_shell.get(); }
    PushHandler *pushHandler() const { return m_push; }
    StartupExchanges *exchanges() const { return m_exchanges; }
    SessionClient *managers() const { return m_managers; }
    ObjectStore &objectStore() { return *m_store; }
    // True once the steps after the first frame have run.
    bool hasFinishedLaunching() const { return m_finishedLaunching; }
    bool isFull() const { return m_isFull; }
    void setIsFull(bool full) { m_isFull = full; }
    unsigned netstatus() const { return m_netstatus; }
    bool isConnected() const { return m_isConnected; }

    // Launch steps and observers, by their names.
    void registerNotifications();
    static bool copySqliteDBToDocument();
    void isLoginedAndGetUserInfos();
    void registerSocialDesk();
    void registerPushHubSDK(const std::optional<QVariantMap> &launchOptions);
    void handleNotificationFromPushHub(const std::optional<QVariantMap> &launchOptions);
    void panduanLastLoginTime();
    void getCurrentLoginUserInfosFromServer();
    void requestAccountPermissions();
    bool IsChoosedStatusAndProfessional();
    // Files of an earlier run that nothing owns: voice recordings and part files, pending
    // pictures.
    static void removeLeftoverFiles();

private:
    void startOutsideKits();
    // The start-up steps after the window is shown: reachability, the version and settings
    // exchanges, the launch push, the session-age check, analytics and rights.
    void continueLaunching(const std::optional<QVariantMap> &launchOptions);
    void reachabilityChanged(bool reachable);
    void SideBarJump(const Notification &notification);

    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<ObjectStore> m_store;
    SessionClient *m_managers = nullptr; // children of this delegate
    StartupExchanges *m_exchanges = nullptr;
    PushHandler *m_push = nullptr;
    QVariantMap m_dicUserStatusAndProfesional;
    unsigned m_netstatus = 0;
    bool m_isConnected = false;
    bool m_isFull = false;
    bool m_finishedLaunching = false;
    // Launching reads the same few stored files again and again: from disk once, until it is done.
    std::unique_ptr<PlistIO::ReadOnceScope> m_launchReads;
};
