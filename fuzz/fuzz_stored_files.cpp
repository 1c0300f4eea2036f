// The bytes as every property-list file the app reads (user defaults, login user, profile,
// identity, first-use marker, account rights, settings, token), each read by the app's reader.
#include "FuzzApplication.h"
#include "InputReaders.h"

#include "platform/services/AppPaths.h"

#include <QTemporaryDir>

namespace {
QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return startFuzzApplication();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two homes in turn: each input is read from a home other than the last one, so nothing the
    // app keeps per home (the user defaults) stands in for reading the new bytes.
    static bool second = false;
    second = !second;
    AppPaths::setHome(root().filePath(second ? QStringLiteral("b") : QStringLiteral("a")));
    InputReaders::readStoredFiles(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
