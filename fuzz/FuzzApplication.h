#pragma once

#include <QCoreApplication>

// The readers run inside an application object, as in the app. libFuzzer keeps its own options
// in argv, so the application gets none of them.
inline int startFuzzApplication()
{
    static int argc = 1;
    static char name[] = "tamor-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}
