#pragma once

#include <QString>

// Who is signed in decides whose circles the circles tab lists. A sign-in or a sign-out therefore
// marks the stored circle list stale through the user-defaults value the tab reads when it is
// next shown, in this run or a later one.
class SessionCircleList
{
public:
    static inline const QString flagKey = QStringLiteral("needRefreshEditView");

    // Sets the value to "1" and writes the defaults out.
    static void markStale();
};
