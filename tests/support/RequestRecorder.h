#pragma once

#include "net/request/RequestDelegate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// What a request delegate was told about one request.
struct RequestOutcome
{
    bool finished = false; // false: the failed callback
    int tag = 0;
    int statusCode = 0;
    QString response;
};

// A request delegate for tests: records every callback in order ("finished:<tag>", "failed:<tag>",
// "size:<bytes>", "sent:<bytes>"). Copies the values, since requests delete themselves later.
class RequestRecorder : public QObject, public RequestDelegate
{
    Q_OBJECT
public:
    using QObject::QObject;

    void requestFinished(FormRequest *request) override;
    void requestFailed(FormRequest *request) override;
    void requestUploadSize(FormRequest *request, qint64 bytes) override;
    void requestSentBytes(FormRequest *request, qint64 bytes) override;

    // Runs the event loop until count finished or failed callbacks arrived, or timeoutMs passed.
    bool waitForOutcomes(int count, int timeoutMs = 5000);

    QList<RequestOutcome> outcomes;
    QStringList events;
    QList<qint64> uploadSizes;
    QList<qint64> sentBytes;
    // Runs inside the finished or failed callback, after recording.
    std::function<void(FormRequest *)> onOutcome;

signals:
    void outcomeRecorded();

private:
    void record(FormRequest *request, bool finished);
};
