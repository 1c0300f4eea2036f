// Request bodies the local test server takes apart (URL-encoded and multipart): the first line
// of an input is the content type, the rest the body.
#include "FuzzApplication.h"
#include "InputReaders.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return startFuzzApplication();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputReaders::readFormBody(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
