#pragma once

// Tests of a transition (a push, a pop, a present, a dismiss, an overlay coming or going) run with
// animations off, where it has ended when the call returns, and on, as the app runs, where it ends
// later while the touch lock holds. These say "once it has ended" for both: at once with the
// switch off, so nothing of the old check is lost, and waited for with it on.

#include "platform/ui/Animations.h"

#include <QTest>

#define QVERIFY_ONCE_ENDED(condition)                                                                        \
    do {                                                                                                     \
        if (Animations::enabled())                                                                           \
            QTRY_VERIFY(condition);                                                                          \
        else                                                                                                 \
            QVERIFY(condition);                                                                              \
    } while (false)

#define QCOMPARE_ONCE_ENDED(actual, expected)                                                                \
    do {                                                                                                     \
        if (Animations::enabled())                                                                           \
            QTRY_COMPARE(actual, expected);                                                                  \
        else                                                                                                 \
            QCOMPARE(actual, expected);                                                                      \
    } while (false)

namespace Transitions {

// The switch as a test's row asks for it, back as it was when the test ends.
class AnimationsFor
{
public:
    explicit AnimationsFor(bool on) : m_before(Animations::enabled()) { Animations::setEnabled(on); }
    ~AnimationsFor() { Animations::setEnabled(m_before); }
    AnimationsFor(const AnimationsFor &) = delete;
    AnimationsFor &operator=(const AnimationsFor &) = delete;

private:
    bool m_before;
};

} // namespace Transitions
