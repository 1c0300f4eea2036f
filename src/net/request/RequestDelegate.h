#pragma once

#include <QtGlobal>

class FormRequest;

// Receives the outcome of a form request. The object that implements it must also be a QObject
// (requests hold their delegate through a QPointer, so a delegate that is gone gets nothing).
// All callbacks run on the main thread; the request is valid for the duration of the call.
class RequestDelegate
{
public:
    virtual ~RequestDelegate() = default;

    // An HTTP reply arrived whole, whatever its status code; request->reply() holds it parsed,
    // request->tag() says which request it answers.
    virtual void requestFinished(FormRequest *request) = 0;
    // No whole reply arrived: no connection, the deadline, a connection lost or reset, a body cut
    // off, or a file part that is missing.
    virtual void requestFailed(FormRequest *request) = 0;
    // Upload progress: how many more bytes the upload will send (reported before any bytes-sent call).
    virtual void requestUploadSize(FormRequest *request, qint64 bytes)
    {
        Q_UNUSED(request);
        Q_UNUSED(bytes);
    }
    // Upload progress: bytes sent since the last report.
    virtual void requestSentBytes(FormRequest *request, qint64 bytes)
    {
        Q_UNUSED(request);
        Q_UNUSED(bytes);
    }
};
