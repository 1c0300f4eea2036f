#pragma once

// Loading every picture a list shows before it is timed: the list is scrolled once, untimed, until
// the local server has had no picture request for a while, then once more, so the cells' last loads
// (which reuse may have cancelled) are decoded too. Afterwards every picture is in the image
// loader's memory at the sizes the cells ask.

#include "LocalServer.h"

#include "platform/services/AppConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

// Starts the local server with the sample media and points the app at it; false (said on stderr,
// under the bench's name) when it cannot listen.
inline bool startSampleServer(LocalServer &server, const char *bench)
{
    server.setMediaFolder(QStringLiteral(TAMOR_SAMPLES_DIR "/files/media"));
    if (!server.start()) {
        std::fprintf(stderr, "%s: the local server did not start\n", bench);
        return false;
    }
    AppConfig::instance().setServerBase(server.serverUrl());
    return true;
}

// Runs events until the server has had no request for 30 rounds of 10 ms (or maxMs is up).
inline void settle(LocalServer &server, int maxMs = 8000)
{
    QElapsedTimer total;
    total.start();
    for (int quiet = 0, seen = -1; quiet < 30 && total.elapsed() < maxMs;) {
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        quiet = server.requestCount() == seen ? quiet + 1 : 0;
        seen = server.requestCount();
    }
}

template <class List, class Target>
void warmPictures(List &list, Target &target, QImage &image, LocalServer &server, qreal screenHeight)
{
    const qreal end = list.maximumContentOffset().y();
    const auto pass = [&] {
        for (qreal y = 0; y <= end; y += screenHeight / 2.0) {
            list.setContentOffset({0, y});
            target.render(&image);
            QCoreApplication::processEvents();
        }
    };
    pass();
    settle(server, 120000);
    pass();
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    list.setContentOffset({0, 0});
}
