#include "AppMain.h"

#include "AppDelegate.h"
#include "core/push/PushHandler.h"
#include "platform/services/LaunchOptions.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>

namespace {
// A push payload given on the command line is what launched the app; nothing else launches it.
std::optional<QVariantMap> launchOptionsOf(const LaunchOptions &options)
{
    if (options.pushPayload.isEmpty())
        return std::nullopt;
    return QVariantMap{{PushHandler::remoteNotificationLaunchKey(), options.pushPayload}};
}
} // namespace

int AppMain::run(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("tamor"));
    QCoreApplication::setOrganizationName(QStringLiteral("tamor"));
    // Help, version and faulty options are answered before any window system is reached, so they
    // work without a display and cost nothing.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const LaunchOptions options = LaunchOptions::parse(arguments);
    if (options.request != LaunchOptions::Request::Run)
        return options.report();

    // No shared GL contexts asked for here: the application object would open the GL driver at once.
    // The web engine's shared context is made when the first web page needs it, and the window
    // system is made without GL, which nothing of the app draws with (WebViewFactory).
    WebViewFactory::prepareWindowSystem();
    QApplication app(argc, argv);
    options.apply();
    // The screen size is fixed before the window exists.
    ScreenMetrics::setSize(options.small ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    delegate.didFinishLaunchingWithOptions(launchOptionsOf(options));
    return QApplication::exec();
}
