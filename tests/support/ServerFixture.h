#pragma once

#include "LocalServer.h"
#include "TestHome.h"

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
    // Runs events for ms; true when no request arrived meanwhile. Returns false as soon as one does.
    bool nothingSentWithin(int ms);
    // The same for the application endpoint alone: pictures and clips a list is still fetching
    // do not count, so a check that a tap sent nothing does not trip on a late cover.
    bool nothingPostedWithin(int ms);

private:
    TestHome m_home;
    LocalServer m_server;
};
