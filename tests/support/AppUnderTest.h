#pragma once

// A test program that is the app: the app starts as its executable starts it (AppMain::run, with
// its own application object) and the checks run inside it once its first frame is painted.

#include <QStringList>
#include <QTest>

#include <functional>

namespace AppUnderTest {

// Runs the app in a fresh home in use whose first-start pages were passed, so the tab shell is
// the first thing painted; its servers are a closed loopback port (its requests fail at once and
// go nowhere else). Once the tab shell has painted, tests runs with this program's arguments and
// its result ends the app. A shell that paints nothing within 60 s ends it with a failure.
int run(int argc, char **argv, std::function<int(const QStringList &arguments)> tests);

// The same with the test object Test.
template <class Test> int run(int argc, char **argv)
{
    return run(argc, argv, [](const QStringList &arguments) {
        Test test;
        return QTest::qExec(&test, arguments);
    });
}

} // namespace AppUnderTest
