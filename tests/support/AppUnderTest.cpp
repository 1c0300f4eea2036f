/*
 * Runs the whole app and starts the tests inside it only once the tab shell has painted its first
 * frame. run stores the tests and this program's arguments in a function-local static. It
 * registers watchFirstFrame to run when the application object is constructed inside AppMain::run,
 * then starts the app with a temporary home and closed servers. The event filter launches the
 * tests once, and their result becomes the app's exit code. A timer ends the app with 1 if no such
 * paint comes in time.
 */
#include "AppUnderTest.h"

#include "FirstFrame.h"

#include "core/app/AppMain.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>
#include <vector>

namespace {
constexpr int kFirstFrameWithinMs = 60000;

struct PendingTests
{
    std::function<int(const QStringList &)> tests;
    QStringList arguments;
};

PendingTests &pending()
{
    static PendingTests tests;
    return tests;
}

// Starts the tests in the turn after the tab shell's first paint.
class FirstFrameWatch : public QObject
{
public:
    bool started() const { return m_started; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_started || !FirstFrame::paintsTabShell(watched, event))
            return false;
        // Set first, so later paints never start the tests a second time and the timeout sees the
        // start.
        m_started = true;
        // A zero timer runs the tests on the next event-loop turn, after this paint has finished.
        QTimer::singleShot(0, qApp, [] {
            PendingTests &tests = pending();
            QCoreApplication::exit(tests.tests(tests.arguments));
        });
        return false;
    }

private:
    bool m_started = false;
};

// Called by the application object's constructor.
void watchFirstFrame()
{
    auto *watch = new FirstFrameWatch;
    qApp->installEventFilter(watch);
    // A shell that never paints fails here rather than at the test runner's time limit.
    QTimer::singleShot(kFirstFrameWithinMs, watch, [watch] {
        if (!watch->started()) {
            qCritical("the tab shell painted no frame within %d s", kFirstFrameWithinMs / 1000);
            QCoreApplication::exit(1);
        }
    });
}
} // namespace

int AppUnderTest::run(int argc, char **argv, std::function<int(const QStringList &arguments)> tests)
{
    PendingTests &next = pending();
    next.tests = std::move(tests);
    // The tests get this program's own arguments, not the app's rewritten argv below.
    for (int i = 0; i < argc; ++i)
        next.arguments << QString::fromLocal8Bit(argv[i]);
    qAddPreRoutine(watchFirstFrame);

    // The folder is removed when run returns, which is after the app has exited.
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    PlistIO::write(AppPaths::documentFile(QStringLiteral("ShowOrDisplayStartImage.plist")),
                   QVariantList{QStringLiteral("don't need show startImage again.")});
    const QByteArray closed = "http://127.0.0.1:9";
    QList<QByteArray> arguments{argv[0], "--home", home.path().toLocal8Bit(), "--server", closed,
                                "--web", closed};
    // Each pointer refers into a QByteArray in arguments, so arguments must outlive AppMain::run.
    // The trailing nullptr follows the argv convention.
    std::vector<char *> appArgv;
    for (QByteArray &argument : arguments)
        appArgv.push_back(argument.data());
    appArgv.push_back(nullptr);
    return AppMain::run(int(arguments.size()), appArgv.data());
}
