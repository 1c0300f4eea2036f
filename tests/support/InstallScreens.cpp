// Linked into every test program: wires the subsystems' screens as the application's main does,
// before any test runs.
#include "AppScreens.h"

#include <QCoreApplication>

namespace {
const bool installed = [] {
    // Screens with web pages (a user's home page, the level rights) open from many lists; the web
    // engine wants shared GL contexts before the application object exists, as the app's main has.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    AppScreens::install();
    return true;
}();
} // namespace
