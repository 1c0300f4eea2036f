#pragma once

#include "ParsedReply.h"
#include "RequestEnvelope.h"
#include "SendOptions.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class Exchange;
class RequestDelegate;
class SendOnceBody;

// A form POST to one address: ordered fields, at most one file part, a tag and a delegate.
//
// Without a file part the body is "application/x-www-form-urlencoded; charset=utf-8"; with one it is
// multipart/form-data, the fields first in their order, then the file. It goes through the request
// queue (RequestQueue): sent at most once, with the queue's deadline from the moment it is sent.
// The delegate hears requestFinished() when a reply arrived whole (reply() holds it, parsed) and
// requestFailed() for anything else.
//
// Lifetime: create with new; the request deletes itself (deleteLater) once it has ended and its
// callback has run. Keep a QPointer to it if you may cancel it later.
//
// Every request runs asynchronously: nothing waits for a reply, and input is never held up. A
// caller that must not send twice sets an in-flight key; one that chains requests sends the next
// from the earlier one's callback.
class FormRequest : public QObject
{
    Q_OBJECT
public:
    explicit FormRequest(const QUrl &url, QObject *parent = nullptr);
    ~FormRequest() override;

    QUrl url() const { return m_url; }

    void addPostValue(const QString &name, const QString &value);
    void addPostValues(const FormFields &fields);
    FormFields postValues() const { return m_fields; }
    // The one file part: sent under fieldName, named by the path's last component, typed by its
    // extension. A path that names no readable file (empty text too) fails the request unsent.
    void setFile(const QString &path, const QString &fieldName);
    QString filePath() const { return m_filePath; }

    // The delegate must implement RequestDelegate; it is held weakly. nullptr means none.
    void setDelegate(QObject *delegate);
    QObject *delegate() const { return m_delegate; }
    // Receiver of the upload-size and bytes-sent callbacks (a RequestDelegate QObject, held weakly).
    void setUploadProgressDelegate(QObject *receiver);
    // Exact: the whole body size is reported first, then the bytes as they go. Otherwise the upload
    // counts as one unit, reported as sent when the body has gone.
    void setShowAccurateProgress(bool exact) { m_exactProgress = exact; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // In-flight and latest keys; set before starting.
    void setSendOptions(const SendOptions &options) { m_options = options; }
    SendOptions sendOptions() const { return m_options; }

    // False while another request with the same in-flight key is under way: nothing is sent, no
    // callback follows and the request deletes itself. Otherwise true, and one callback follows
    // (a missing file part included), never before this returns.
    bool startAsynchronous();
    // Forgets the delegates and stops the request; no callback follows.
    void cancel();

    bool isFinished() const { return m_state == State::Ended; }
    // True once the request ended without a reply.
    bool didFail() const { return m_failed; }
    // The reply, read once for every reader; a failure until one arrived whole.
    const ParsedReply &reply() const { return m_reply; }
    QByteArray responseData() const { return m_reply.raw(); }
    QString responseString() const { return m_reply.text(); }
    // HTTP status of the reply, 0 when none arrived.
    int responseStatusCode() const { return m_reply.statusCode(); }
    QString errorString() const { return m_reply.errorString(); }

    // Content type sent for a file part, by the file name's extension.
    static QByteArray contentTypeForFile(const QString &fileName);

private:
    enum class State
    {
        Idle,
        Running,
        Ended
    };

    bool send();
    void onEnded(const ParsedReply &reply);
    void onUploadProgress(qint64 sent, qint64 total);
    void finish(bool replied);
    // Ends without any callback (not sent, or superseded).
    void endQuietly();
    RequestDelegate *callbackTarget() const;
    RequestDelegate *progressTarget() const;

    QUrl m_url;
    FormFields m_fields;
    QString m_filePath;
    QString m_fileField;
    bool m_hasFile = false;
    QPointer<QObject> m_delegate;
    QPointer<QObject> m_progressDelegate;
    bool m_exactProgress = false;
    int m_tag = 0;
    SendOptions m_options;

    State m_state = State::Idle;
    bool m_failed = false;
    Exchange *m_exchange = nullptr;
    ParsedReply m_reply;
    bool m_uploadSizeReported = false;
    bool m_uploadDoneReported = false;
    qint64 m_sentReported = 0;
};
