#include "FormRequest.h"

#include "NetworkManager.h"
#include "RequestDelegate.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUuid>

namespace {
int s_transferTimeout = FormRequest::kDefaultTransferTimeout;

// Errors that QNetworkReply derives from an HTTP status: a reply did arrive.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = error;
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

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
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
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

void FormRequest::setTransferTimeout(int msecs)
{
    s_transferTimeout = msecs;
}

int FormRequest::transferTimeout()
{
    return s_transferTimeout;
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

void FormRequest::startAsynchronous()
{
    if (m_state != State::Idle)
        return;
    m_synchronous = false;
    send();
}

void FormRequest::startSynchronous()
{
    if (m_state != State::Idle)
        return;
    m_synchronous = true;
    QPointer<FormRequest> self(this);
    if (send() && m_state == State::Running) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!self)
            return;
        m_loop = nullptr;
    }
    // Deleted only now, at the caller's level: the caller still gets a valid pointer back.
    if (self)
        deleteLater();
}

void FormRequest::cancel()
{
    m_delegate = nullptr;
    m_progressDelegate = nullptr;
    if (m_reply) {
        m_reply->abort(); // ends through onReplyFinished, which reports to nobody now
        return;
    }
    if (m_state == State::Idle)
        finish(false);
}

bool FormRequest::send()
{
    m_state = State::Running;
    QNetworkRequest request(m_url);
    request.setTransferTimeout(s_transferTimeout);
    if (!m_hasFile) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        m_reply = sharedNetworkManager()->post(request, RequestEnvelope::urlEncoded(m_fields));
    } else {
        QHttpMultiPart *multiPart = buildMultiPart();
        if (!multiPart) {
            m_errorString = QStringLiteral("cannot read the file to upload: ") + m_filePath;
            // Nothing was sent. A synchronous caller hears it before returning, an asynchronous
            // one only after it got the request back.
            if (m_synchronous)
                finish(false);
            else
                QTimer::singleShot(0, this, [this] { finish(false); });
            return false;
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("multipart/form-data; charset=utf-8; boundary=") +
                              multiPart->boundary());
        m_reply = sharedNetworkManager()->post(request, multiPart);
        multiPart->setParent(m_reply);
    }
    connect(m_reply, &QNetworkReply::finished, this, &FormRequest::onReplyFinished);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &FormRequest::onUploadProgress);
    return true;
}

QHttpMultiPart *FormRequest::buildMultiPart()
{
    auto *file = new QFile(m_filePath);
    if (!QFileInfo(m_filePath).isFile() || !file->open(QIODevice::ReadOnly)) {
        delete file;
        return nullptr;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Only letters and digits, so the boundary needs no quoting in the content type.
    multiPart->setBoundary("tamorFormBoundary" + QUuid::createUuid().toByteArray(QUuid::Id128));
    file->setParent(multiPart);
    for (const FormField &field : std::as_const(m_fields)) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + dispositionValue(field.first));
        part.setBody(field.second.toUtf8());
        multiPart->append(part);
    }
    const QString fileName = QFileInfo(m_filePath).fileName();
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition", "form-data; name=" + dispositionValue(m_fileField) +
                                                     "; filename=" + dispositionValue(fileName));
    filePart.setRawHeader("Content-Type", contentTypeForFile(fileName));
    filePart.setBodyDevice(file);
    multiPart->append(filePart);
    return multiPart;
}

void FormRequest::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool replied =
        status.isValid() && (reply->error() == QNetworkReply::NoError || isHttpStatusError(reply->error()));
    if (replied) {
        m_statusCode = status.toInt();
        m_responseData = reply->readAll();
    } else {
        m_errorString = reply->errorString();
    }
    finish(replied);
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
