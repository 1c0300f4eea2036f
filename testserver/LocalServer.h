#pragma once

#include "RecordedRequest.h"
#include "SampleState.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <memory>

class QTcpSocket;

// A stand-in for the application server on loopback. It records every request it receives and
// answers by the request's "Action" field: a fault when one is set for that Action, else the
// scripted reply, else DIR/<Action>.json of the samples folder, else the default reply. Sample
// replies follow what earlier successful requests changed (SampleState: joins, leaves, removed
// members), as the real server's would.
class LocalServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    enum class Fault
    {
        None,
        CloseWithoutReply, // reads the request, closes the connection without a word
        Stall,             // reads the request and never answers
        TruncatedBody,     // announces the whole reply, sends half of it and closes
        Status500,         // answers HTTP 500 with a short text page
        HtmlPage,          // answers 200 with an HTML page instead of JSON
        Reset,             // reads the request, resets the connection (TCP RST) without a word
        Trickle,           // answers at once, then the body one byte per trickleInterval()
        Slow,              // answers whole, but only after slowDelay()
    };
    Q_ENUM(Fault)

    explicit LocalServer(QObject *parent = nullptr);
    ~LocalServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port. False when listening failed.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", the server base for AppConfig::setServerBase().
    QString serverUrl() const;
    // serverUrl() + "/public/default".
    QUrl endpoint() const;

    // The whole reply body for one Action (the Action text exactly as sent, e.g. "2015-1").
    void setReply(const QString &action, const QByteArray &body);
    void setReply(const QString &action, const QVariantMap &reply);
    // The body for Actions without a reply of their own.
    void setDefaultReply(const QByteArray &body);
    // A folder of DIR/<Action>.json reply bodies, read at each request.
    // Sample replies are read from <dir>/<Action>.json; "{{server}}" in them becomes serverUrl() and
    // "{{minutes-ago:N}}" the local time N minutes before now (see filledSample()).
    // The files of <dir>/media (pictures, voice clips) are served as they are for GET requests
    // under "/media/", so replies can name them as "{{server}}/media/<file>".
    void setSamplesFolder(const QString &dir);
    // Serves the files of dir for GET requests under "/mobileweb/" (any case), the server's web
    // pages; such requests are not envelopes and are not recorded.
    void setWebFolder(const QString &dir);
    // Answers a GET of a path found under dir (the samples' "files" folder) with that file and its
    // content type; such requests are not envelopes and are not recorded.
    void setFilesFolder(const QString &dir) { m_filesFolder = dir; }
    // Serves the files of dir for GET requests under "/media/" (clips and pictures the sample
    // replies name); unlike web pages these are recorded, as the app fetches them itself. A fault
    // set for a file's path ("/media/clip.amr") applies to it; a slow one still brings the file.
    void setMediaFolder(const QString &dir);
    // The media upload endpoint: a multipart POST to "/media/upload" with the fields "space",
    // "folder" ("/a/b") and "name" and the file part "file" is recorded, kept as
    // <uploads>/<space><folder>/<name> (a temporary folder unless set) and answered
    // {"url": "<server>/uploads/<space><folder>/<name>"}, where a GET serves it. A space, folder or
    // name outside [A-Za-z0-9_.-] (or climbing with "..") is refused with 400.
    void setUploadsFolder(const QString &dir) { m_uploadsFolder = dir; }
    QString uploadsFolder();
    // A fault for uploads whose name ends with suffix ("2.jpg").
    void setUploadFault(const QString &nameSuffix, Fault fault);
    // While held, uploads are recorded but answered only on releaseUpload(), so a test picks the
    // order in which they finish.
    void setHoldUploads(bool hold) { m_holdUploads = hold; }
    QStringList heldUploads() const;
    // Answers the held upload whose name ends with suffix; false when none is held.
    bool releaseUpload(const QString &nameSuffix);
    void setFault(const QString &action, Fault fault);
    // The fault of Actions without one of their own.
    void setDefaultFault(Fault fault) { m_defaultFault = fault; }
    void clearFaults();
    void setTrickleInterval(int msecs) { m_trickleInterval = msecs; }
    int trickleInterval() const { return m_trickleInterval; }
    void setSlowDelay(int msecs) { m_slowDelay = msecs; }
    int slowDelay() const { return m_slowDelay; }
    // Connections of stalled, trickling or slow replies not yet written whole that the client
    // still holds open.
    int heldConnections() const;

    // {"Code":"10000","Value":<value as compact JSON text>}; an invalid value gives "Value":"".
    static QByteArray successReply(const QVariant &value = QVariant());
    // {"Code":code,"Value":<value as compact JSON text>}.
    static QByteArray codeReply(const QString &code, const QVariant &value = QVariant());
    static QByteArray defaultReplyBody();
    // A sample's text as served: "{{server}}" becomes server and "{{minutes-ago:N}}" the local time
    // N minutes before now as "yyyy-MM-dd HH:mm:ss", so sample posts stay as fresh as when written.
    static QByteArray filledSample(QByteArray body, const QString &server);
    static QByteArray htmlPage();

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QString &action) const;
    RecordedRequest lastRequest() const;
    int requestCount() const { return int(m_requests.size()); }
    void clearRequests() { m_requests.clear(); }
    // Forgets what earlier requests changed: the samples answer as they are written again.
    void clearSampleState() { m_state.clear(); }
    // Runs the event loop until at least count requests have arrived or timeoutMs passed.
    bool waitForRequests(int count, int timeoutMs = 5000);

signals:
    void requestRecorded(const RecordedRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static RecordedRequest record(const QHttpServerRequest &request);
    QByteArray replyBodyFor(const QString &action, const QVariantMap &param) const;
    QString sampleFileFor(const QString &action, const QVariantMap &param) const;
    bool serveWebPage(const QHttpServerRequest &request, QTcpSocket *socket);
    bool serveStaticFile(const QHttpServerRequest &request, QTcpSocket *socket);
    // Serves a file of folder for a GET under prefix; a missing file is answered 404 when
    // answerMissing, else left to the other handlers.
    bool serveFolder(const QHttpServerRequest &request, QTcpSocket *socket, const QString &prefix,
                     const QString &folder, Qt::CaseSensitivity caseSensitivity, bool answerMissing = true);
    bool serveMedia(const QHttpServerRequest &request, QTcpSocket *socket);
    bool receiveUpload(const QHttpServerRequest &request, QTcpSocket *socket);
    bool serveUpload(const QHttpServerRequest &request, QTcpSocket *socket);
    void answer(const QHttpServerRequest &request, QTcpSocket *socket, const QByteArray &body, Fault fault);
    void trickle(QTcpSocket *socket, const QByteArray &body);

    quint16 m_port = 0;
    QHash<QString, QByteArray> m_replies;
    QHash<QString, Fault> m_faults;
    Fault m_defaultFault = Fault::None;
    int m_trickleInterval = 100;
    int m_slowDelay = 300;
    QByteArray m_defaultReply;
    QString m_samplesFolder;
    QString m_webFolder;
    QString m_filesFolder;
    QString m_mediaFolder;
    QString m_uploadsFolder;
    std::unique_ptr<QTemporaryDir> m_uploadsTemp;
    QHash<QString, Fault> m_uploadFaults;
    bool m_holdUploads = false;
    struct HeldUpload
    {
        QString name;
        QPointer<QTcpSocket> socket;
        QByteArray whole;
    };
    QList<HeldUpload> m_heldUploads;
    QList<RecordedRequest> m_requests;
    SampleState m_state;
    QList<QPointer<QTcpSocket>> m_held; // stalled, trickling or slow
};
