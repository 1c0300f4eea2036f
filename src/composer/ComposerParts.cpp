#include "ComposerParts.h"

// One process-wide set of hooks, built empty on first use.
ComposerParts &ComposerParts::shared()
{
    static ComposerParts parts;
    return parts;
}
