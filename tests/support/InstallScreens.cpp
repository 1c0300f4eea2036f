// Linked into every test program: wires the subsystems' screens as the application's main does,
// before any test runs.
#include "AppScreens.h"

#include <QCoreApplication>

namespace {
const bool installed = [] {
    AppScreens::install();
    return true;
}();
} // namespace
