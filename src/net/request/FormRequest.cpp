#include "FormRequest.h"

#include "RequestDelegate.h"
#include "RequestQueue.h"
#include "SendOnceBody.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

namespace {
// Quotes a value of a Content-Disposition parameter; line breaks could end the header early.
QByteArray dispositionValue(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + bytes + '"';
}
} // namespace

FormRequest::FormRequest(const QUrl &url, QObject *parent) : QObject(parent), m_url(url) {}

FormRequest::~FormRequest()
{
    delete m_exchange; // stops it
    if (m_loop)
        m_loop->quit();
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
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("jpg"), "image/jpeg"},      {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("png"), "image/png"},       {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("amr"), "audio/amr"},       {QStringLiteral("wav"), "audio/wav"},
        {QStringLiteral("mp3"), "audio/mpeg"},      {QStringLiteral("mp4"), "video/mp4"},
        {QStringLiteral("mov"), "video/quicktime"},
    };
    return types.value(QFileInfo(fileName).suffix().toLower(), QByteArrayLiteral("application/octet-stream"));
}

bool FormRequest::startAsynchronous()
{
    if (m_state != State::Idle)
        return false;
    m_synchronous = false;
    return send();
}

bool FormRequest::startSynchronous()
{
    if (m_state != State::Idle)
        return false;
    m_synchronous = true;
    QPointer<FormRequest> self(this);
    const bool sent = send();
    if (sent && m_state == State::Running) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!self)
            return sent;
        m_loop = nullptr;
    }
    // Deleted only now, at the caller's level: the caller still gets a valid pointer back.
    if (self)
        deleteLater();
    return sent;
}

void FormRequest::cancel()
{
    m_delegate = nullptr;
    m_progressDelegate = nullptr;
    if (m_state == State::Ended)
        return;
    delete std::exchange(m_exchange, nullptr);
    finish(false); // reports to nobody now
}

bool FormRequest::send()
{
    m_state = State::Running;
    SendOnceBody *body = nullptr;
    QByteArray contentType;
    if (!m_hasFile) {
        contentType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");
        body = new SendOnceBody;
        body->append(RequestEnvelope::urlEncoded(m_fields));
    } else {
        const QByteArray boundary = "tamorFormBoundary" + QUuid::createUuid().toByteArray(QUuid::Id128);
        body = buildMultiPart(boundary);
        if (!body) {
            m_reply = ParsedReply::failure(QStringLiteral("cannot read the file to upload: ") + m_filePath);
            // Nothing was sent. A synchronous caller hears it before returning, an asynchronous
            // one only after it got the request back.
            if (m_synchronous)
                finish(false);
            else
                QTimer::singleShot(0, this, [this] { finish(false); });
            return true;
        }
        contentType = QByteArrayLiteral("multipart/form-data; charset=utf-8; boundary=") + boundary;
    }
    m_exchange = RequestQueue::post(m_url, contentType, body, m_options);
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

SendOnceBody *FormRequest::buildMultiPart(const QByteArray &boundary)
{
    auto *file = new QFile(m_filePath);
    if (!QFileInfo(m_filePath).isFile() || !file->open(QIODevice::ReadOnly)) {
        delete file;
        return nullptr;
    }
    const QByteArray delimiter = "--" + boundary + "\r\n";
    QByteArray head;
    for (const FormField &field : std::as_const(m_fields)) {
        head += delimiter + "Content-Disposition: form-data; name=" + dispositionValue(field.first) +
                "\r\n\r\n" + field.second.toUtf8() + "\r\n";
    }
    const QString fileName = QFileInfo(m_filePath).fileName();
    head += delimiter + "Content-Disposition: form-data; name=" + dispositionValue(m_fileField) +
            "; filename=" + dispositionValue(fileName) + "\r\nContent-Type: " + contentTypeForFile(fileName) +
            "\r\n\r\n";
    auto *body = new SendOnceBody;
    body->append(head);
    body->append(file);
    body->append("\r\n--" + boundary + "--\r\n");
    return body;
}

void FormRequest::onEnded(const ParsedReply &reply)
{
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
    QPointer<FormRequest> self(this);
    if (!m_exactProgress) {
        if (!m_uploadSizeReported) {
            m_uploadSizeReported = true;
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
    m_failed = !replied;
    QPointer<FormRequest> self(this);
    if (RequestDelegate *target = callbackTarget()) {
        if (replied)
            target->requestFinished(this);
        else
            target->requestFailed(this);
    }
    if (!self)
        return;
    if (m_loop)
        m_loop->quit();
    if (!m_synchronous)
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
