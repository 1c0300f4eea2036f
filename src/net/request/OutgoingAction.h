#pragma once

#include "SendOptions.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One Action as it goes out: its code, its Param and its keys. The request class of the area that
// owns an Action builds it, once; another area's request class that sends the same Action takes
// it from there, sends it on its own client and reads the reply its own way. A tap's Action
// carries an in-flight key on the item, so the same tap from two screens is one request.
struct OutgoingAction
{
    QString action;
    std::optional<QVariantMap> param;
    SendOptions options;

    // The same Action under other keys (a load keyed on its asker, say).
    OutgoingAction with(const SendOptions &other) const
    {
        OutgoingAction copy = *this;
        copy.options = other;
        return copy;
    }
};
