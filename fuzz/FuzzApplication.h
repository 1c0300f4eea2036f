#pragma once

#include <QApplication>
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

// For readers that lay out widgets: a widget application on the offscreen platform. It lives to
// the process's end: torn down at exit, the font engines leave blocks the leak checker reports.
inline int startFuzzWidgetApplication()
{
    static int argc = 1;
    static char name[] = "tamor-fuzz";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return app ? 0 : 1;
}
