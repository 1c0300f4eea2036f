// Server reply bodies as the screens built on the session client read and lay them out: a
// subjective paper's questions, the nearby users, the related-to-me rows, the favourites' and the
// teaching grids' videos and the home adverts in the carousel.
#include "FuzzApplication.h"
#include "ScreenReplyReaders.h"

#include "platform/services/AppPaths.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzWidgetApplication();
    // The picture loader keeps its disk cache under the home folder: a temporary one.
    static QTemporaryDir home;
    AppPaths::setHome(home.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ScreenReplyReaders::ScreenReading reading = ScreenReplyReaders::readScreenReplies(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    // A layout no screen could show is a finding like a crash.
    if (!reading.faults.isEmpty()) {
        std::fprintf(stderr, "screen_reply: %s\n", qPrintable(reading.faults.first()));
        std::abort();
    }
    return 0;
}
