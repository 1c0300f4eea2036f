#pragma once

#include <functional>

class ViewController;

// Makers of the screens the home tab's entry grid opens (by the entry's tag). Set once at start-up
// by the subsystems that build them; while one is unset its entry opens nothing.
struct HomeEntryScreens
{
    // Tag 103, "周边艺友": the nearby users.
    std::function<ViewController *()> nearbyUsers;

    static HomeEntryScreens &shared();
};
