#pragma once

#include <QObject>

#include <functional>

// Timed steps ("after n seconds ..."): a single-shot timer on a clock that tests can move
// forward. A step whose context object is gone by then does not run.
class Delay
{
public:
    // Runs fn on the main thread after seconds (0 = on the next turn of the event loop).
    static void after(double seconds, QObject *context, std::function<void()> fn);
    // Tests: moves the clock forward and runs, in time order, every step that falls due.
    static void fastForward(double seconds);
    // Tests: while held, the clock moves only by fastForward, so a check just before a step falls due
    // holds however slowly the machine runs.
    static void holdClock(bool held);
    // Seconds on the layer's clock (monotonic, including fast-forwards).
    static double now();
    // Number of steps still waiting (tests).
    static int pendingCount();
};
