// Links a server web page navigates to, through the callback-link parser and the link filter.
#include "FuzzApplication.h"
#include "InputReaders.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return startFuzzApplication();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const InputReaders::LinkReading reading = InputReaders::readCallbackLink(text);
    // The filter's promises: a link it hands to the screen is never loaded, and one that asks to
    // open as a page is never handed over.
    if (reading.callback && (reading.load || reading.newTab == QLatin1String("1")))
        __builtin_trap();
    return 0;
}
