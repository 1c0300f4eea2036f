#pragma once

#include "LocalServer.h"
#include "TestHome.h"

#include <QStringList>

#include <functional>

// What a check that nothing is sent names: the envelopes of an Action (or of several), or the
// requests for a path (a picture, a clip, an upload). What it does not name, a comment page or a
// picture the screen fetches on its own and that comes late on a busy machine, does not trip it.
class RequestMatch
{
public:
    static RequestMatch action(const QString &code);
    static RequestMatch actions(const QStringList &codes);
    // Requests for exactly this path ("/media/upload"), or under it when it ends with '/'.
    static RequestMatch path(const QString &path);
    // Envelopes of the Action whose Param has key with value: one item's request among others of
    // the same Action.
    static RequestMatch actionWith(const QString &code, const QString &key, const QVariant &value);

    // Either of two: an upload chain's Actions and its file uploads, say.
    friend RequestMatch operator|(const RequestMatch &a, const RequestMatch &b);

    bool matches(const RecordedRequest &request) const { return m_test(request); }
    const QString &name() const { return m_name; }

private:
    RequestMatch(QString name, std::function<bool(const RecordedRequest &)> test);
    QString m_name;
    std::function<bool(const RecordedRequest &)> m_test;
};

// The usual set-up of a test that talks to the application server: a temporary home folder and a
// local server on a free loopback port, with the app configuration pointed at it. One fixture at a
// time: destroying one resets the configuration. An optional shorter request deadline (the one of
// both transports); the default comes back on destruction.
class ServerFixture
{
public:
    explicit ServerFixture(int deadlineMs = 0);
    ~ServerFixture();
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    LocalServer &server() { return m_server; }
    // The sample replies the demo server answers with (testserver/samples of the source tree).
    static QString samplesFolder();
    TestHome &home() { return m_home; }
    bool isListening() const { return m_server.port() != 0; }
    // Runs events for ms; true when no request of what arrived meanwhile. Returns false as soon
    // as one does, and says which.
    bool nothingSentFor(const RequestMatch &what, int ms);

private:
    TestHome m_home;
    LocalServer m_server;
};
