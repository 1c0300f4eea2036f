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

    // An HTTP reply arrived, whatever its status code; read request->responseString() and tag().
    virtual void requestFinished(FormRequest *request) = 0;
    // No reply arrived: no connection, time-out, connection lost, or a file part that is missing.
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
