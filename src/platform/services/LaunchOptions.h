#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: --server URL, --web URL, --home DIR, a push payload that
// launched the app (--push JSON) and --small for the 320 x 568 screen; or, instead of a run, the
// help text, the version, or a one-line error.
struct LaunchOptions
{
    enum class Request
    {
        Run,
        Help,
        Version,
        Error,
    };

    Request request = Request::Run;
    // The help text, the version line or the error line; empty for a run.
    QString text;

    QString server;
    QString web;
    QString home;
    QString pushPayload;
    bool small = false;

    // The whole argument list, program name first. Needs no application object.
    static LaunchOptions parse(const QStringList &arguments);
    // For anything but a run: prints the help or version to stdout, or the error to stderr, and
    // gives the exit code (0, or 2 for an error).
    int report() const;
    // Points AppPaths and AppConfig where the options say: home first, then the settings file
    // of that home, then the command-line addresses, which win.
    void apply() const;
};
