#pragma once

class QAbstractAnimation;

// While a screen slides in or out, or an overlay comes or goes, the application takes no touch,
// as the phone does: a hasty second tap would otherwise act again on the screen that is leaving,
// or reach through an overlay on its way out to whatever lies under it. Each running transition
// holds the lock until it stops (the animation switch off ends them at once, so tests that turn
// it off never see the lock). Refused are a finger that goes down while the lock is held (its
// press, moves and lift, even a lift after the lock ended), wheel turns and the keys that act
// (Return, Enter, Escape). A finger that went down before the lock keeps its moves and its lift,
// so whatever it pressed sees the touch end.
class TouchLock
{
public:
    // Watches the application's input (done by each window; more calls change nothing).
    static void install();
    // Holds the lock while the animation runs; nothing when it is not running.
    static void holdWhileRunning(QAbstractAnimation *transition);
    static bool isHeld();
};
