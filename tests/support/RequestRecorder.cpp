/*
 * Records FormRequest callbacks into public lists and one events log, in arrival order. record()
 * stores finished and failed outcomes, then emits outcomeRecorded, which waitForOutcomes waits on.
 */
#include "RequestRecorder.h"

#include "net/request/FormRequest.h"

#include <QEventLoop>
#include <QTimer>

void RequestRecorder::requestFinished(FormRequest *request)
{
    record(request, true);
}

void RequestRecorder::requestFailed(FormRequest *request)
{
    record(request, false);
}

void RequestRecorder::requestUploadSize(FormRequest *request, qint64 bytes)
{
    Q_UNUSED(request);
    uploadSizes << bytes;
    events << QStringLiteral("size:%1").arg(bytes);
}

void RequestRecorder::requestSentBytes(FormRequest *request, qint64 bytes)
{
    Q_UNUSED(request);
    sentBytes << bytes;
    events << QStringLiteral("sent:%1").arg(bytes);
}

bool RequestRecorder::waitForOutcomes(int count, int timeoutMs)
{
    if (outcomes.size() >= count)
        return true;
    // Runs until the count is reached or the timeout quits. The connection is dropped before the
    // captured loop and count leave scope. The count is checked again, since a timeout also quits.
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    const auto connection = connect(this, &RequestRecorder::outcomeRecorded, &loop, [&] {
        if (outcomes.size() >= count)
            loop.quit();
    });
    loop.exec();
    disconnect(connection);
    return outcomes.size() >= count;
}

void RequestRecorder::record(FormRequest *request, bool finished)
{
    outcomes.append({finished, request->tag(), request->responseStatusCode(), request->responseString()});
    events << QStringLiteral("%1:%2")
                  .arg(finished ? QStringLiteral("finished") : QStringLiteral("failed"))
                  .arg(request->tag());
    if (onOutcome)
        onOutcome(request);
    // Emitted last, after the lists and onOutcome, so a waiter counts the new outcome.
    emit outcomeRecorded();
}
