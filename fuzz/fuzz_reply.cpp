// Server reply bodies through the reply convention, the tolerant value readers and the record
// converters.
#include "FuzzApplication.h"
#include "InputReaders.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return startFuzzApplication();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputReaders::readReply(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
