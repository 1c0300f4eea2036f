#pragma once

// A run of the app's web pages in a process of its own, on a home folder that outlives it: what
// the app meets when it is quit and started again (its page cache and cookies stay on disk in
// between). A test program runs itself as the child: its main() first hands its arguments to
// WebRun::childMain().

#include "platform/services/AppPaths.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace WebRun {

// What the child does between making its web view and loading its page, as a screen does.
enum class Clearing
{
    None,
    Cache,
    Cookies,
    // Both, as the settings' clearing does, once the engine has started (its view made) and
    // before the page is asked for.
    BothWithTheEngineUp,
};

inline const char *childFlag()
{
    return "--web-run";
}

// In a child started by run(): opens the page as the run's first web page, after the clearing,
// prints the page's text and quits as the app does; else returns nothing and the program goes on.
inline std::optional<int> childMain(int argc, char **argv)
{
    if (argc != 5 || qstrcmp(argv[1], childFlag()) != 0)
        return std::nullopt;
    WebViewFactory::prepareWindowSystem();
    QApplication app(argc, argv);
    AppPaths::setHome(QString::fromLocal8Bit(argv[2]));
    const QUrl page(QString::fromLocal8Bit(argv[3]));
    const QByteArray clearing(argv[4]);
    WebView *view = WebViewFactory::create();
    view->resize(375, 603);
    view->show();
    if (clearing == "cache")
        WebViewFactory::clearHttpCache();
    else if (clearing == "cookies")
        WebViewFactory::clearCookies();
    else if (clearing == "both") {
        if (!QTest::qWaitFor([view] { return view->hasEngine(); }, 30000))
            return 1;
        WebViewFactory::clearCookies();
        WebViewFactory::emptyHttpCache();
    }
    int code = 1;
    QObject::connect(view, &WebView::loadFinished, &app, [&](bool ok) {
        if (!ok) {
            app.quit();
            return;
        }
        view->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                            [&](const QVariant &text) {
                                std::fputs(text.toString().toUtf8().constData(), stdout);
                                std::fflush(stdout);
                                code = 0;
                                app.quit();
                            });
    });
    view->load(page);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    app.exec();
    delete view;
    return code;
}

// Runs this program as a child that opens page in home (the event loop turns meanwhile, so a
// server of the test answers it); the page's text, or nothing when it did not load.
inline std::optional<QString> run(const QString &home, const QUrl &page, Clearing clearing)
{
    static const char *const clearings[] = {"none", "cache", "cookies", "both"};
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.webenginecontext=false"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QSignalSpy finished(&child, &QProcess::finished);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(childFlag()), home, page.toString(),
                 QString::fromLatin1(clearings[int(clearing)])});
    if (!finished.wait(90000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(child.readAllStandardOutput());
}

} // namespace WebRun
