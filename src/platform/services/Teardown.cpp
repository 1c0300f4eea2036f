/*
 * Walks the object and its ancestors; a null in any children() list means teardown.
 */
#include "Teardown.h"

#include <QObject>

namespace Teardown {

bool isUnderway(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (o->children().contains(nullptr))
            return true;
    }
    return false;
}

} // namespace Teardown
