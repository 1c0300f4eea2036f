// Linked into every test program: wires the subsystems' screens as the application's main does,
// before any test runs, and stops as main does when a maker is left unset.
#include "AppScreens.h"

#include <cstdlib>

namespace {
const bool installed = [] {
    AppScreens::install();
    if (!AppScreens::checkMakers())
        std::abort();
    return true;
}();
} // namespace
