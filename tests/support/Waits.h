#pragma once

#include <QTest>

// Waits for checks that something does not happen.
namespace Waits {

// Runs events for ms while the condition holds; stops at once when it breaks. True when it held
// the whole time. A plain sleep would wait out the full time even after the fault showed.
template <typename Condition> bool holdsFor(int ms, Condition condition)
{
    return !QTest::qWaitFor([&condition] { return !condition(); }, ms);
}

} // namespace Waits
