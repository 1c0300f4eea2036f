#pragma once

#include <QDeadlineTimer>
#include <QIODevice>

#include <functional>

class QThreadPool;

// Work of ours held by statics (thread pools, threads, timers) ends before the application object
// does. Qt's plugin loaders and the rest of its statics go among the exit handlers, in no order we
// choose, so a decode still running then reaches what is already gone. Each owner says here how its
// work stops; the stops run when the application is about to quit and again as the application
// object goes, before it takes anything down, so a program that ends without quitting (a test
// program's main) stops them as well. They run for every application object a process makes.
//
// A user who closes the app waits for nothing: work under way is cancelled, not waited out. Long
// work checks isEnding() and gives up; the stops' waits together take no longer than endDeadline().
namespace AppLifetime {
// Registers a stop, once per owner; any thread may register. The stops run on the main thread.
void atEnd(std::function<void()> stop);
// The pool's waiting tasks are dropped and the running ones waited for until endDeadline(); the
// pool stays usable.
void endsWithApplication(QThreadPool &pool);
// From the moment the application starts to end until a new application object is made. Any thread.
bool isEnding();
// What the stops may still wait, shared by all of them: it starts running as the stops first run.
// When something ran on past it, the stops run once more as the application object goes and wait
// for it without bound. Main thread.
QDeadlineTimer endDeadline();
// Says that work stopped at the end did not end within endDeadline(), and what it was.
void ranOn(const char *work);
// How often that happened since the application object was made.
int workLeftRunning();

// A file or buffer (Device) that runs dry once the application ends: a decode reading through it
// fails at its next read instead of running to its end. Any thread.
template <class Device> class ReadUntilEnd : public Device
{
public:
    using Device::Device;

    // Unbuffered, so each of the decoder's reads comes here: through the device's 16 KiB buffer a
    // decoder works twice as long between two checks, which a thread that gets little of a busy
    // core turns into a wait at quit.
    bool open(QIODevice::OpenMode mode) override { return Device::open(mode | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return isEnding() ? -1 : Device::readData(data, maxSize);
    }
};
} // namespace AppLifetime
