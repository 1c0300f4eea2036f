#pragma once

#include <functional>

class QThreadPool;

// Work of ours held by statics (thread pools, threads, timers) ends before the application object
// does. Qt's plugin loaders and the rest of its statics go among the exit handlers, in no order we
// choose, so a decode still running then reaches what is already gone. Each owner says here how its
// work stops; the stops run when the application is about to quit and again as the application
// object goes, before it takes anything down, so a program that ends without quitting (a test
// program's main) stops them as well. They run for every application object a process makes.
namespace AppLifetime {
// Registers a stop, once per owner; any thread may register. The stops run on the main thread.
void atEnd(std::function<void()> stop);
// The pool's waiting tasks are dropped and the running ones waited for; the pool stays usable.
void endsWithApplication(QThreadPool &pool);
} // namespace AppLifetime
