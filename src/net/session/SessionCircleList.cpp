/*
 * Writes the stale flag into user defaults and flushes them at once, so the flag outlives the run.
 */
#include "SessionCircleList.h"

#include "platform/services/UserDefaults.h"

void SessionCircleList::markStale()
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(flagKey, QStringLiteral("1"));
    defaults.synchronize();
}
