/*
 * Runs the application's launch in two halves. The first half, up to showing the window, clears
 * per-run flags and leftover files, picks a default skin, and creates the session client and
 * StartupExchanges. It also starts the outside kits, builds the window through AppShell, restores
 * the stored session, and registers sharing and push. After the first paint, continueLaunching
 * does the network-bound steps and schedules the delayed ones. Observers added here route
 * notifications to the delegate, which hands server work to StartupExchanges and push work to
 * PushHandler.
 */
#include "AppDelegate.h"

#include "AppShell.h"
#include "StartupExchanges.h"
#include "core/common/CommonHelper.h"
#include "core/drawer/CreateSideBarView.h"
#include "core/push/PushHandler.h"
#include "core/skin/SkinTheme.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/voice/MyPathObject.h"
#include "net/address/AreaAndCityHelper.h"
#include "net/request/RequestEnvelope.h"
#include "net/request/SessionClient.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "net/store/ObjectStore.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MapKit.h"
#include "platform/kits/MediaKits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppConfig.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Reachability.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/FirstFrame.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {
// Every kit registration in this file reads its key through here, by the Latin-1 name given.
QString kitKey(const char *name)
{
    return AppConfig::instance().kitKey(QString::fromLatin1(name));
}

QString applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // Falls back to RequestEnvelope's version when the application object has none, so analytics
    // is not handed an empty QCoreApplication version.
    return version.isEmpty() ? RequestEnvelope::appVersion() : version;
}
} // namespace

// didFinishLaunchingWithOptions removes each of these keys before anything else reads defaults, so
// a value left by an earlier run is never taken as this run's.
QStringList AppDelegate::perRunFlags()
{
    return {QStringLiteral("wxOperation"),
            QStringLiteral("relodeTeacherOperation"),
            QStringLiteral("selectScroIndexTeacher"),
            QStringLiteral("isStudentAdd"),
            QStringLiteral("selectScroIndexStudent"),
            QStringLiteral("isTeacherAdd")};
}

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent), m_shell(std::make_unique<AppShell>()), m_store(std::make_unique<ObjectStore>())
{
    // A QObject child, so it is deleted with the delegate; the shell and the store are owned
    // through unique_ptr instead.
    m_push = new PushHandler(this);
    // Wiring, before any tab root exists: every tab root's drawer and the kit part of every
    // sign-out. The screens the drawer and the push alerts open were set with the others at
    // start-up (AppScreens).
    CreateSideBarView::registerSideBarFactory();
    PushHandler::installSignOutKitCleanup();
}

AppDelegate::~AppDelegate()
{
    // Each observer block from registerNotifications captures this; removing them here keeps them
    // from running on a destroyed delegate.
    NotificationCenter::defaultCenter().removeObserver(this);
}

MyWindow *AppDelegate::mywindow() const
{
    return m_shell->window();
}

bool AppDelegate::didFinishLaunchingWithOptions(const std::optional<QVariantMap> &launchOptions)
{
    // The scope spans both launch halves, up to the last step of continueLaunching, which resets
    // it.
    m_launchReads = std::make_unique<PlistIO::ReadOnceScope>();
    for (const QString &flag : perRunFlags())
        UserDefaults::standard().remove(flag);
    removeLeftoverFiles();
    // Only when no skin was ever stored is skin 0 chosen; a stored choice is left alone.
    if (!UserDefaults::standard().contains(SkinTheme::defaultsKey()))
        SkinTheme::colorSelectedAtIndex(0);
    // The client is made before the exchanges because the exchanges' rights requests go through
    // it; both are children of this delegate.
    m_managers = new SessionClient(this);
    m_exchanges = new StartupExchanges(m_managers, this);
    startOutsideKits();
    // Observes "themeSkinNot", creates the window and chooses its root (intro pages or tabs).
    m_shell->prepare();
    // Registered before continueLaunching posts "requestCheckVer", so that post reaches the
    // observer added here.
    registerNotifications();
    copySqliteDBToDocument();
    isLoginedAndGetUserInfos();
    registerSocialDesk();
    m_push->connectPushKit();
    registerPushHubSDK(launchOptions);
    // The window must be visible before FirstFrame can report its first paint.
    mywindow()->makeKeyAndVisible();
    // The remaining steps reach for the network; they wait until the first screen is painted.
    FirstFrame::whenPainted(mywindow(), this, [this, launchOptions] { continueLaunching(launchOptions); });
    // The result is true on every path.
    return true;
}

void AppDelegate::removeLeftoverFiles()
{
    // A run killed while it recorded or posted leaves files no one will send or play.
    const int clips = MyPathObject::removeLeftovers();
    const int pictures = PendingPictureStore::shared().removeLeftovers();
    // Only logs when at least one file was removed; two voice clips and no pictures log a sum of
    // 2.
    if (clips + pictures > 0)
        qInfo() << "removed leftover files:" << clips << "voice," << pictures << "pictures";
}

void AppDelegate::continueLaunching(const std::optional<QVariantMap> &launchOptions)
{
    // When the host is reachable, the posted notification makes requestCheckVer check again, with
    // an alert, and send the version request. sendVersionRequest below sends it with no check at
    // all.
    if (CommonHelper::hostReachCheck() != CommonHelper::NotReachable)
        NotificationCenter::defaultCenter().post(QStringLiteral("requestCheckVer"));
    // Only a launch caused by a push carries options; that push is handled after kLaunchPushDelay
    // (3.5).
    if (launchOptions) {
        Delay::after(kLaunchPushDelay, this,
                     [this, launchOptions] { handleNotificationFromPushHub(launchOptions); });
    }
    Kits::push().registerForRemoteNotifications();
    // Read once; it gates both the session-age check and the rights request below.
    const bool hasUser = WriteHelper::getUserIDWithCurrentLoginer().has_value();
    if (hasUser)
        Delay::after(kSessionAgeDelay, this, [this] { panduanLastLoginTime(); });
    m_exchanges->sendVersionRequest();

    AnalyticsKit &analytics = Kits::analytics();
    analytics.setAppVersion(applicationVersion());
    analytics.start(kitKey("analytics"), 1, QString());
    if (hasUser)
        requestAccountPermissions();
    // Set after the delayed push and age check are only scheduled, so those may still be pending
    // when this reads true.
    m_finishedLaunching = true;
    // Ends the read-once scope; later reads of stored files go to disk again.
    m_launchReads.reset();
}

void AppDelegate::startOutsideKits()
{
    // A failed map start is only logged; launching goes on.
    if (!Kits::map().start(kitKey("map")))
        qDebug() << "manager start failed!";

    Kits::videoRecorder().registerApp(
        kitKey("videoRecorder"), kitKey("videoRecorderSecret"), QStringLiteral("space"),
        [](bool ok, const QString &token, const QString &error) {
            // On failure the stored token is left as it was.
            if (!ok) {
                qDebug().noquote() << QStringLiteral("Error --- %1").arg(error);
                return;
            }
            // The kit hands out the same token run after run: rewriting the defaults (a synced
            // write) on every start would hold up the first frame for nothing.
            UserDefaults &defaults = UserDefaults::standard();
            // The first run has no stored token, so the invalid QVariant differs and the token is
            // written. A later run with the same token writes nothing.
            if (defaults.value(QStringLiteral("accessToken")) != QVariant(token))
                defaults.setValue(QStringLiteral("accessToken"), token);
        });

    Kits::cloudMedia().initialize([](bool ok, const QString &error) {
        // The result is only logged; nothing waits on cloud-media start-up.
        if (ok)
            qDebug().noquote() << QStringLiteral("成功");
        else
            qDebug().noquote() << error;
    });
}

Qt::ScreenOrientations AppDelegate::supportedInterfaceOrientationsForWindow() const
{
    // m_isFull changes only through setIsFull; while it is set, all four orientations are allowed.
    if (m_isFull)
        return Qt::PortraitOrientation | Qt::LandscapeOrientation | Qt::InvertedPortraitOrientation |
               Qt::InvertedLandscapeOrientation;
    return Qt::PortraitOrientation;
}

void AppDelegate::applicationWillTerminate()
{
    // Called from the application's aboutToQuit connection.
    m_store->saveContext();
}

void AppDelegate::registerNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Reachability::changedNotificationName(), [this](const Notification &) {
        // Reads the current reachability instead of the notification's payload.
        reachabilityChanged(Reachability::shared().isReachable());
    });
    center.addObserver(this, QStringLiteral("SideBarJump"),
                       [this](const Notification &note) { SideBarJump(note); });
    center.addObserver(this, QStringLiteral("requestCheckVer"), [this](const Notification &) {
        // Guarded because m_exchanges stays null until didFinishLaunchingWithOptions creates it.
        if (m_exchanges)
            m_exchanges->requestCheckVer();
    });
    center.addObserver(this, QStringLiteral("getCurrentLoginUserInfosFromServerNotfication"),
                       [this](const Notification &) { getCurrentLoginUserInfosFromServer(); });
}

void AppDelegate::reachabilityChanged(bool reachable)
{
    // Every reachable state is stored as ReachableViaWiFi, so netstatus does not tell kinds of
    // connection apart. It stays 0 until the first change notification.
    m_netstatus = reachable ? CommonHelper::ReachableViaWiFi : CommonHelper::NotReachable;
    m_isConnected = reachable;
}

void AppDelegate::SideBarJump(const Notification &notification)
{
    // Its posters ("toLogin") have just asked the user to sign in and rely on nothing coming back.
    Q_UNUSED(notification);
}

bool AppDelegate::copySqliteDBToDocument()
{
    // The launch ignores the returned success flag.
    return AreaAndCityHelper::copySqliteDBToDocument();
}

void AppDelegate::isLoginedAndGetUserInfos()
{
    // Stays empty when there is no stored identity or it has no "status" key; checkIsLogined then
    // gets nullopt.
    std::optional<QString> status;
    if (const std::optional<QVariantMap> identity = CacheController::MySelectDic();
        identity && identity->contains(QStringLiteral("status")))
        status = identity->value(QStringLiteral("status")).toString();
    if (CommonHelper::checkIsLogined(status)) {
        // An empty or absent user ID leaves the stored self-info untouched.
        if (const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(status);
            userId && !userId->isEmpty())
            MyMessageObject::MySelfInfoUserID(*userId);
    } else {
        // Signed out: the cached self-info is cleared so no earlier user's data remains.
        MyMessageObject::ClearMySelfInfo();
    }
}

void AppDelegate::registerSocialDesk()
{
    ShareKit &share = Kits::share();
    // Six platforms are registered; only Weibo, QQ and WeChat need keys configured below.
    share.registerApp(kitKey("share"), {SharePlatform::SinaWeibo, SharePlatform::Mail, SharePlatform::SMS,
                                        SharePlatform::Copy, SharePlatform::WeChat, SharePlatform::QQ});
    share.configurePlatform(SharePlatform::SinaWeibo,
                            {{QStringLiteral("appKey"), kitKey("weibo")},
                             {QStringLiteral("appSecret"), kitKey("weiboSecret")},
                             {QStringLiteral("redirectUri"), kitKey("weiboRedirect")},
                             {QStringLiteral("authType"), QStringLiteral("both")}});
    share.configurePlatform(SharePlatform::QQ, {{QStringLiteral("appId"), kitKey("qq")},
                                                {QStringLiteral("appKey"), kitKey("qqSecret")},
                                                {QStringLiteral("authType"), QStringLiteral("both")}});
    share.configurePlatform(SharePlatform::WeChat, {{QStringLiteral("appId"), kitKey("wechat")},
                                                    {QStringLiteral("appSecret"), kitKey("wechatSecret")}});
}

void AppDelegate::registerPushHubSDK(const std::optional<QVariantMap> &launchOptions)
{
    m_push->registerPushHubSDK(launchOptions);
}

void AppDelegate::handleNotificationFromPushHub(const std::optional<QVariantMap> &launchOptions)
{
    m_push->handleNotificationFromPushHub(launchOptions);
}

void AppDelegate::panduanLastLoginTime()
{
    const std::optional<QVariantMap> loginUser = WriteHelper::getUserFromFile();
    // With no stored user, or no valid "writeFileDate", there is nothing to age and nothing
    // happens.
    if (!loginUser)
        return;
    const QDateTime signedInAt = loginUser->value(QStringLiteral("writeFileDate")).toDateTime();
    if (!signedInAt.isValid())
        return;
    const qint64 days = CommonHelper::dateCompareDay(QDateTime::currentDateTime(), signedInAt);
    // With kStaleDays 5, a session signed in 5 days ago is signed out, one from 2 days ago is
    // reloaded from the server, and one from today is left alone.
    if (days >= kStaleDays) {
        // The server hears of the sign-out while the session is still stored; it goes once answered.
        auto signOut = [] {
            SessionSignOut::signOut();
            (new AlertView(QStringLiteral("提示"), staleSessionMessage(), QStringLiteral("确定")))->show();
            // The delegate's own SideBarJump observer ignores this payload; other observers
            // receive "toLogin".
            NotificationCenter::defaultCenter().post(QStringLiteral("SideBarJump"),
                                                     QVariant(QStringLiteral("toLogin")));
        };
        // A false return means the request did not go out, so the local sign-out runs at once
        // instead of waiting for the reply.
        if (!CommonHelper::tellServerSignedOut(loginUser->value(QStringLiteral("UserID")).toString(), this,
                                               signOut))
            signOut();
    } else if (days >= 1) {
        getCurrentLoginUserInfosFromServer();
    }
}

void AppDelegate::getCurrentLoginUserInfosFromServer()
{
    // Guarded because the observer or a delayed call may arrive while m_exchanges is still null.
    if (m_exchanges)
        m_exchanges->getCurrentLoginUserInfosFromServer();
}

void AppDelegate::requestAccountPermissions()
{
    if (m_exchanges)
        m_exchanges->requestAccountPermissions();
}

bool AppDelegate::IsChoosedStatusAndProfessional()
{
    const std::optional<QVariantMap> identity = CacheController::MySelectDic();
    // Leaves an empty map when nothing was chosen, so the member never keeps an earlier choice.
    m_dicUserStatusAndProfesional = identity.value_or(QVariantMap());
    return identity.has_value();
}
