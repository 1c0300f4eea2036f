/*
 * Builds the form body, hands it to the request queue and turns the exchange's end, supersession
 * or upload progress into RequestDelegate callbacks. The state moves Idle, Running, Ended just
 * once. finish() is the single exit: it sets Ended, calls at most one delegate method and
 * schedules the request's own deletion. cancel() and endQuietly() clear both delegates before
 * calling finish(), which is how they end with no callback. Delegates are QPointers cast to
 * RequestDelegate at each use, so a destroyed delegate or one that does not implement it is
 * skipped.
 */
#include "FormRequest.h"

#include "MultipartBody.h"
#include "RequestDelegate.h"
#include "RequestQueue.h"
#include "SendOnceBody.h"

#include <QFileInfo>
#include <QTimer>

FormRequest::FormRequest(const QUrl &url, QObject *parent) : QObject(parent), m_url(url) {}

FormRequest::~FormRequest()
{
    delete m_exchange; // stops it
}

void FormRequest::addPostValue(const QString &name, const QString &value)
{
    m_fields.append({name, value});
}

void FormRequest::addPostValues(const FormFields &fields)
{
    m_fields.append(fields);
}

void FormRequest::setFile(const QString &path, const QString &fieldName)
{
    m_filePath = path;
    m_fileField = fieldName;
    m_hasFile = true;
}

void FormRequest::setDelegate(QObject *delegate)
{
    m_delegate = delegate;
}

void FormRequest::setUploadProgressDelegate(QObject *receiver)
{
    m_progressDelegate = receiver;
}

QByteArray FormRequest::contentTypeForFile(const QString &fileName)
{
    return MultipartBody::contentTypeForFile(fileName);
}

bool FormRequest::startAsynchronous()
{
    // Only the first start sends. A request that is running or has ended returns false and changes
    // nothing.
    if (m_state != State::Idle)
        return false;
    return send();
}

void FormRequest::cancel()
{
    m_delegate = nullptr;
    m_progressDelegate = nullptr;
    if (m_state == State::Ended)
        return;
    // Deleting the exchange before finish() means no ended or superseded signal can arrive
    // afterwards.
    delete std::exchange(m_exchange, nullptr);
    finish(false); // reports to nobody now
}

bool FormRequest::send()
{
    // Running is set before any exit, so the unreadable-file path below cannot be started a second
    // time either.
    m_state = State::Running;
    SendOnceBody *body = nullptr;
    QByteArray contentType;
    if (!m_hasFile) {
        contentType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");
        body = new SendOnceBody;
        body->append(RequestEnvelope::urlEncoded(m_fields));
    } else {
        const QByteArray boundary = MultipartBody::newBoundary();
        body = MultipartBody::build(m_fields, m_filePath, m_fileField, boundary);
        if (!body) {
            m_reply = ParsedReply::failure(QStringLiteral("cannot read the file to upload: ") + m_filePath);
            // Nothing was sent; the caller hears it only after it got the request back.
            QTimer::singleShot(0, this, [this] { finish(false); });
            // True, because a requestFailed callback, with m_reply holding the reason, is already
            // queued for the next event-loop turn.
            return true;
        }
        contentType = MultipartBody::contentType(boundary);
    }
    m_exchange = RequestQueue::post(m_url, contentType, body, m_options);
    // The queue gave no exchange. The request ends with no callback, schedules its deletion, and
    // tells the caller through false.
    if (!m_exchange) {
        endQuietly();
        return false;
    }
    m_exchange->setParent(this);
    connect(m_exchange, &Exchange::ended, this, &FormRequest::onEnded);
    connect(m_exchange, &Exchange::superseded, this, &FormRequest::endQuietly);
    connect(m_exchange, &Exchange::uploadProgress, this, &FormRequest::onUploadProgress);
    return true;
}

void FormRequest::onEnded(const ParsedReply &reply)
{
    // This uses deleteLater, not delete, because the slot runs inside the exchange's own signal.
    m_exchange->deleteLater();
    m_exchange = nullptr;
    m_reply = reply;
    finish(reply.finished());
}

void FormRequest::onUploadProgress(qint64 sent, qint64 total)
{
    RequestDelegate *receiver = progressTarget();
    if (!receiver || total <= 0)
        return;
    // A delegate callback may delete or cancel this request. The guard and the second
    // progressTarget() lookup stop further reports after that.
    QPointer<FormRequest> self(this);
    if (!m_exactProgress) {
        if (!m_uploadSizeReported) {
            m_uploadSizeReported = true;
            // In inexact mode the upload is one unit: size 1 is reported once, and 1 sent byte
            // once sent reaches total.
            receiver->requestUploadSize(this, 1);
        }
        if (self && sent >= total && !m_uploadDoneReported) {
            m_uploadDoneReported = true;
            if (RequestDelegate *again = progressTarget())
                again->requestSentBytes(this, 1);
        }
        return;
    }
    if (!m_uploadSizeReported) {
        m_uploadSizeReported = true;
        receiver->requestUploadSize(this, total);
    }
    if (!self || sent <= m_sentReported)
        return;
    // Only the growth since the last report goes out. With total 1000, progress of 300 then 1000
    // reports 300 then 700, which sums to the size reported first.
    const qint64 delta = sent - m_sentReported;
    m_sentReported = sent;
    if (RequestDelegate *again = progressTarget())
        again->requestSentBytes(this, delta);
}

void FormRequest::endQuietly()
{
    m_delegate = nullptr;
    m_progressDelegate = nullptr;
    if (m_exchange) {
        m_exchange->deleteLater();
        m_exchange = nullptr;
    }
    finish(false);
}

void FormRequest::finish(bool replied)
{
    if (m_state == State::Ended)
        return;
    m_state = State::Ended;
    // didFail() is true for every end except a whole reply, cancel and supersession included.
    m_failed = !replied;
    QPointer<FormRequest> self(this);
    if (RequestDelegate *target = callbackTarget()) {
        if (replied)
            target->requestFinished(this);
        else
            target->requestFailed(this);
    }
    // The callback may already have deleted the request; otherwise it deletes itself later. The
    // Ended check above keeps this to once.
    if (self)
        deleteLater();
}

RequestDelegate *FormRequest::callbackTarget() const
{
    return dynamic_cast<RequestDelegate *>(m_delegate.data());
}

RequestDelegate *FormRequest::progressTarget() const
{
    return dynamic_cast<RequestDelegate *>(m_progressDelegate.data());
}
