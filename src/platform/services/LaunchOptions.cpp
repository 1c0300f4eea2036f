/*
 * Turns the argument list into a LaunchOptions value and then acts on it. parse declares the
 * options on a QCommandLineParser and answers help, then version, before anything else. It then
 * rejects positional arguments and addresses that are not web addresses, and otherwise copies the
 * values for a run; it changes no global state. report prints the text parse built for a request
 * other than a run. apply, for a run, sets up AppPaths and then AppConfig.
 */
#include "LaunchOptions.h"

#include "AppConfig.h"
#include "AppPaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {
// Only an http(s) address with a host can carry the envelopes or the web pages.
bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The message carries its own full stop, so the result reads "prog: message. Try 'prog --help'."
// with prog used twice.
LaunchOptions failure(const QString &program, const QString &message)
{
    LaunchOptions options;
    options.request = LaunchOptions::Request::Error;
    options.text = QStringLiteral("%1: %2 Try '%1 --help'.").arg(program, message);
    return options;
}
} // namespace

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    // The program name is argument 0 without its folder; an empty list falls back to a fixed name.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tamor"))).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A phone application for students preparing for art entrance examinations."));
    // Own help and version options: the built-in ones add --help-all for Qt's own options, which
    // are not taken here, and would exit the process themselves.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    // Descriptions fit the parser's line, so each option reads on one line.
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Application server (http or https, host, port)."),
                                    QStringLiteral("URL"));
    const QCommandLineOption web(QStringLiteral("web"),
                                 QStringLiteral("Web-page server (http or https, host, port)."),
                                 QStringLiteral("URL"));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Home folder; DIR/Documents holds the stored files."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption small(QStringLiteral("small"),
                                   QStringLiteral("The 320 x 568 screen instead of 375 x 667."));
    const QCommandLineOption push(QStringLiteral("push"),
                                  QStringLiteral("Start as if this push payload had launched the app."),
                                  QStringLiteral("JSON"));
    parser.addOptions({help, version, server, web, home, small, push});

    // parse() rather than process(): an unknown option or a missing value comes back as error text
    // instead of ending the process.
    if (!parser.parse(arguments))
        return failure(program, parser.errorText());

    LaunchOptions options;
    if (parser.isSet(help)) {
        options.request = Request::Help;
        // The parser names the program only when an application object exists; name it always.
        const QString text = parser.helpText();
        // The text before the first newline of the parser's help, its own usage line, is replaced
        // by one that always names the program.
        options.text =
            QStringLiteral("Usage: %1 [options]").arg(program) + text.mid(text.indexOf(QLatin1Char('\n')));
        return options;
    }
    if (parser.isSet(version)) {
        options.request = Request::Version;
        // Empty when no version was set, and "?" then takes its place.
        const QString number = QCoreApplication::applicationVersion();
        options.text =
            QStringLiteral("%1 %2\n").arg(program, number.isEmpty() ? QStringLiteral("?") : number);
        return options;
    }
    // Checked after help and version, so "--help extra" still shows the help.
    if (!parser.positionalArguments().isEmpty())
        return failure(program,
                       QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // Only options actually given are checked; an unset option's value is empty and is skipped.
    for (const QCommandLineOption &address : {server, web}) {
        const QString value = parser.value(address);
        if (parser.isSet(address) && !isWebAddress(value))
            return failure(program, QStringLiteral("--%1 needs an http(s) address with a host, not '%2'.")
                                        .arg(address.names().first(), value));
    }

    // Options not given stay empty strings, which apply() treats as absent.
    options.server = parser.value(server);
    options.web = parser.value(web);
    options.home = parser.value(home);
    options.pushPayload = parser.value(push);
    options.small = parser.isSet(small);
    return options;
}

int LaunchOptions::report() const
{
    // Errors go to stderr with a newline added and exit code 2.
    if (request == Request::Error) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return 2;
    }
    // The help and version texts already end in a newline, so none is added.
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

void LaunchOptions::apply() const
{
    // The home comes first because every later step reads AppPaths::home().
    if (!home.isEmpty())
        AppPaths::setHome(home);
    // Runs even when setHome already created the folders, so the default home gets them too.
    AppPaths::ensureFolders();
    AppConfig &config = AppConfig::instance();
    // The settings file comes from the chosen home. The command-line addresses are applied after
    // it, so they override its values.
    config.loadSettingsFile(AppPaths::home() + QLatin1Char('/') + AppConfig::settingsFileName());
    if (!server.isEmpty())
        config.setServerBase(server);
    if (!web.isEmpty())
        config.setWebBase(web);
}
