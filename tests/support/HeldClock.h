#pragma once

#include "platform/ui/Delay.h"

// Holds the timed steps' clock for a scope: it moves only by Delay::fastForward, so "not yet
// after 0.39 s of 0.4" holds however long the machine takes between the tap and the check.
class HeldClock
{
public:
    HeldClock() { Delay::holdClock(true); }
    ~HeldClock() { Delay::holdClock(false); }
    HeldClock(const HeldClock &) = delete;
    HeldClock &operator=(const HeldClock &) = delete;
};
