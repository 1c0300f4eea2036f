#pragma once

#include <QVariantMap>

// Null clean-up of a server record before it is stored: property lists cannot hold null.
class NSNullHelper
{
public:
    // The same keys; a null value becomes empty text, every other value is taken over unchanged
    // (nested lists and dictionaries are not visited).
    static QVariantMap NSNullToStringEmpty(const QVariantMap &dictionary);
};
