/*
 * Runs a loopback HTTP server for tests that records requests and answers them from scripts,
 * sample files or folders, optionally misbehaving on purpose. handleRequest tries the upload,
 * media, web-page and static-file handlers first. If none takes the request, it records it as an
 * envelope, picks a body through replyBodyFor (scripted reply, matching sample file, default
 * reply) and lets answer either write that body or play the configured Fault. Sockets of stalled,
 * slow, trickling and held-upload replies are kept in m_held as QPointers, so heldConnections can
 * count them and the destructor can abort them. Each recorded request emits requestRecorded, which
 * waitForRequests waits on in a nested event loop.
 */
#include "LocalServer.h"

#include "FormParser.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

#include <sys/socket.h>

namespace {
const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kHtmlType = QByteArrayLiteral("text/html; charset=utf-8");

// Objects and arrays become compact JSON text, and any other valid value goes through toString, so
// 5 gives "5". An invalid QVariant gives an empty string, which codeReply places in Value.
QString jsonText(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Builds the status line and headers by hand for replies written straight to the socket: delayed,
// partial, trickled or held bodies. The length given is always the full body's, even when less is
// sent.
QByteArray rawHead(int status, const QByteArray &reason, const QByteArray &type, qsizetype length)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

// Only plain Action codes name a sample file; anything else could leave the folder.
bool isSampleName(const QString &action)
{
    // One to 32 letters, digits, "_" or "-", so an Action such as 2015-1 passes but nothing
    // containing "/" or "." can form a path.
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z_-]{1,32}$"));
    return pattern.match(action).hasMatch();
}
} // namespace

LocalServer::LocalServer(QObject *parent) : QAbstractHttpServer(parent), m_defaultReply(defaultReplyBody()) {}

LocalServer::~LocalServer()
{
    // Aborting held sockets ends pending replies so clients don't wait on a destroyed server;
    // QPointer skips sockets already deleted.
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
        if (socket)
            socket->abort();
    }
}

bool LocalServer::start(quint16 port)
{
    // listen returns the bound port or 0 on failure, so port 0 picks a free port and the real one
    // is stored.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString LocalServer::serverUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl LocalServer::endpoint() const
{
    return QUrl(serverUrl() + QStringLiteral("/public/default"));
}

void LocalServer::setReply(const QString &action, const QByteArray &body)
{
    m_replies.insert(action, body);
}

void LocalServer::setReply(const QString &action, const QVariantMap &reply)
{
    setReply(action, QJsonDocument(QJsonObject::fromVariantMap(reply)).toJson(QJsonDocument::Compact));
}

void LocalServer::setDefaultReply(const QByteArray &body)
{
    m_defaultReply = body;
}

void LocalServer::setSamplesFolder(const QString &dir)
{
    m_samplesFolder = dir;
}

void LocalServer::setWebFolder(const QString &dir)
{
    m_webFolder = dir;
}

void LocalServer::setFault(const QString &action, Fault fault)
{
    // Removing the entry lets m_defaultFault apply to that Action again, since handleRequest looks
    // faults up with the default as fallback.
    if (fault == Fault::None)
        m_faults.remove(action);
    else
        m_faults.insert(action, fault);
}

void LocalServer::clearFaults()
{
    m_faults.clear();
    m_defaultFault = Fault::None;
}

int LocalServer::heldConnections() const
{
    int count = 0;
    // Deleted sockets read as null through QPointer and disconnected ones are skipped, so only
    // clients still waiting are counted.
    for (const QPointer<QTcpSocket> &socket : m_held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    }
    return count;
}

QByteArray LocalServer::successReply(const QVariant &value)
{
    return codeReply(QStringLiteral("10000"), value);
}

QByteArray LocalServer::codeReply(const QString &code, const QVariant &value)
{
    const QJsonObject reply{{QStringLiteral("Code"), code}, {QStringLiteral("Value"), jsonText(value)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QByteArray LocalServer::defaultReplyBody()
{
    return codeReply(QStringLiteral("10001"));
}

QByteArray LocalServer::htmlPage()
{
    return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><title>Runtime Error</title></head>"
                             "<body><h1>Server Error in '/' Application.</h1></body></html>\n");
}

QList<RecordedRequest> LocalServer::requestsFor(const QString &action) const
{
    QList<RecordedRequest> result;
    for (const RecordedRequest &request : m_requests) {
        if (request.action() == action)
            result << request;
    }
    return result;
}

RecordedRequest LocalServer::lastRequest() const
{
    return m_requests.isEmpty() ? RecordedRequest() : m_requests.constLast();
}

bool LocalServer::waitForRequests(int count, int timeoutMs)
{
    // Returns at once when enough requests are already in, so no event loop runs.
    if (requestCount() >= count)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Each recorded request rechecks the count, and the timer quits the loop otherwise. The result
    // is the count after the loop either way.
    const auto connection = connect(this, &LocalServer::requestRecorded, &loop, [&] {
        if (requestCount() >= count)
            loop.quit();
    });
    loop.exec();
    // The lambda captures locals by reference, so it must not outlive this call.
    disconnect(connection);
    return requestCount() >= count;
}

RecordedRequest LocalServer::record(const QHttpServerRequest &request)
{
    RecordedRequest recorded;
    // The method is the enum key name, uppercased.
    recorded.method = QString::fromLatin1(
        QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method())));
    recorded.method = recorded.method.toUpper();
    recorded.path = request.url().path();
    recorded.headers = request.headers();
    recorded.contentType = recorded.header("Content-Type");
    recorded.body = request.body();
    // Only URL-encoded and well-formed multipart bodies fill fields and files; any other body
    // leaves them empty.
    if (const std::optional<ParsedForm> form = FormParser::parse(recorded.contentType, recorded.body)) {
        recorded.fields = form->fields;
        recorded.files = form->files;
    }
    return recorded;
}

QByteArray LocalServer::filledSample(QByteArray body, const QString &server)
{
    body.replace("{{server}}", server.toUtf8());
    static const QByteArray mark("{{minutes-ago:");
    const QDateTime now = QDateTime::currentDateTime();
    // Each search restarts after the last replacement, so inserted times are not scanned again.
    // For example, "{{minutes-ago:90}}" becomes the local time 90 minutes ago as yyyy-MM-dd
    // HH:mm:ss. A mark without a closing "}}" or with a non-number is left as written and skipped.
    for (qsizetype at = body.indexOf(mark); at >= 0; at = body.indexOf(mark, at)) {
        const qsizetype end = body.indexOf("}}", at);
        bool number = false;
        const qint64 minutes =
            end < 0 ? 0 : body.mid(at + mark.size(), end - at - mark.size()).toLongLong(&number);
        if (!number) {
            at += mark.size();
            continue;
        }
        const QByteArray time =
            now.addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        body.replace(at, end + 2 - at, time);
        at += time.size();
    }
    return body;
}

QByteArray LocalServer::replyBodyFor(const QString &action, const QVariantMap &param) const
{
    // A scripted reply wins over samples, and a missing or unreadable sample file falls back to
    // m_defaultReply.
    if (m_replies.contains(action))
        return m_replies.value(action);
    if (!m_samplesFolder.isEmpty() && isSampleName(action)) {
        const auto read = [this, action](const QVariantMap &other) -> std::optional<QByteArray> {
            QFile sample(QDir(m_samplesFolder).filePath(sampleFileFor(action, other)));
            if (!sample.open(QIODevice::ReadOnly))
                return std::nullopt;
            return filledSample(sample.readAll(), serverUrl());
        };
        if (const std::optional<QByteArray> sample = read(param))
            return m_state.apply(action, param, *sample, [&read](const QVariantMap &other) {
                return read(other).value_or(QByteArray());
            });
    }
    return m_defaultReply;
}

// "<Action>@<Key>=<Value>[@<Key>=<Value>...].json" answers only requests whose Param holds every
// pair (values compared as text, so 2 and "2" alike); a bare "<Key>" only asks that Param holds the
// key, whatever its value. The file naming the most pairs wins, a value beating a bare key, and
// "<Action>.json" answers the rest. Names come from the folder listing, never from the request.
QString LocalServer::sampleFileFor(const QString &action, const QVariantMap &param) const
{
    QString best = action + QStringLiteral(".json");
    qsizetype bestScore = 0;
    const QStringList candidates =
        QDir(m_samplesFolder).entryList({action + QStringLiteral("@*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : candidates) {
        const QStringList pairs = name.chopped(5).split(QLatin1Char('@')).mid(1);
        qsizetype score = 0;
        const bool matches = std::all_of(pairs.cbegin(), pairs.cend(), [&](const QString &pair) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq < 0) {
                score += 1;
                // An empty segment, as in "Act@.json", never matches.
                return !pair.isEmpty() && param.contains(pair);
            }
            score += 2;
            // A pair with an empty key, such as "=x", never matches.
            return eq > 0 && param.contains(pair.left(eq)) &&
                   param.value(pair.left(eq)).toString() == pair.mid(eq + 1);
        });
        if (matches && score > bestScore) {
            best = name;
            bestScore = score;
        }
    }
    return best;
}

bool LocalServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Order matters: serveStaticFile's prefix "/" matches every GET path, so it goes last. It
    // hands on paths it has no file for, and those are then treated as envelopes.
    if (receiveUpload(request, socket) || serveUpload(request, socket) || serveMedia(request, socket) ||
        serveWebPage(request, socket) || serveStaticFile(request, socket))
        return true;
    const RecordedRequest recorded = record(request);
    m_requests.append(recorded);
    const QString action = recorded.action();
    const QByteArray body = replyBodyFor(action, recorded.param());
    // An Action with no fault of its own takes m_defaultFault.
    const Fault fault = m_faults.value(action, m_defaultFault);
    // Only a request the server answers in full does what its reply says; a fault stands for a
    // server that broke down on it.
    if (fault == Fault::None || fault == Fault::Slow || fault == Fault::Trickle)
        m_state.note(action, recorded.param(), body);
    // The signal is emitted after the answer is started, so a waiter sees the request once its
    // reply is under way.
    answer(request, socket, body, fault);
    emit requestRecorded(recorded);
    return true;
}

void LocalServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

void LocalServer::answer(const QHttpServerRequest &request, QTcpSocket *socket, const QByteArray &body,
                         Fault fault)
{
    switch (fault) {
    case Fault::CloseWithoutReply:
        // Nothing was written, so the client sees an orderly close with no reply.
        socket->disconnectFromHost();
        return;
    case Fault::Stall:
        // The socket is only kept in m_held and no write is ever scheduled, so the connection
        // stays open until the client or the destructor closes it.
        m_held.append(socket);
        return;
    case Fault::Reset: {
        // No lingering on close: the kernel answers with a reset instead of an orderly end.
        const linger abortive{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        socket->abort();
        return;
    }
    case Fault::Trickle:
        trickle(socket, body);
        return;
    case Fault::Slow: {
        // Held until the timer writes the whole reply. The timer's context is the socket, so a
        // socket destroyed first cancels the write.
        m_held.append(socket);
        const QByteArray whole = rawHead(200, "OK", kJsonType, body.size()) + body;
        QTimer::singleShot(m_slowDelay, socket, [this, socket, whole] {
            socket->write(whole);
            m_held.removeAll(QPointer<QTcpSocket>(socket));
        });
        return;
    }
    case Fault::TruncatedBody: {
        // For example, an 11-byte body announces Content-Length 11 but sends 5 bytes, then closes.
        socket->write(rawHead(200, "OK", kJsonType, body.size()) + body.left(body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    case Fault::Status500:
        makeResponder(request, socket)
            .write(QByteArrayLiteral("Internal Server Error"), QByteArrayLiteral("text/plain"),
                   QHttpServerResponder::StatusCode::InternalServerError);
        return;
    case Fault::HtmlPage:
        makeResponder(request, socket).write(htmlPage(), kHtmlType);
        return;
    case Fault::None:
        makeResponder(request, socket).write(body, kJsonType);
        return;
    }
}

// The content type the local server sends a file of the samples with, by its ending.
static QByteArray contentTypeOf(const QString &suffix)
{
    // Unknown endings, and files without one, are sent as application/octet-stream; callers pass
    // the suffix lower-cased.
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("html"), kHtmlType},
        {QStringLiteral("css"), QByteArrayLiteral("text/css; charset=utf-8")},
        {QStringLiteral("js"), QByteArrayLiteral("text/javascript; charset=utf-8")},
        {QStringLiteral("svg"), QByteArrayLiteral("image/svg+xml")},
        {QStringLiteral("png"), QByteArrayLiteral("image/png")},
        {QStringLiteral("jpg"), QByteArrayLiteral("image/jpeg")},
        {QStringLiteral("gif"), QByteArrayLiteral("image/gif")},
        {QStringLiteral("avi"), QByteArrayLiteral("video/x-msvideo")},
        {QStringLiteral("mp4"), QByteArrayLiteral("video/mp4")},
        {QStringLiteral("webm"), QByteArrayLiteral("video/webm")},
        {QStringLiteral("amr"), QByteArrayLiteral("audio/amr")},
        {QStringLiteral("wav"), QByteArrayLiteral("audio/wav")}};
    return types.value(suffix, QByteArrayLiteral("application/octet-stream"));
}

bool LocalServer::serveWebPage(const QHttpServerRequest &request, QTcpSocket *socket)
{
    static const QString prefix = QStringLiteral("/mobileweb/");
    return serveFolder(request, socket, prefix, m_webFolder, Qt::CaseInsensitive);
}

bool LocalServer::serveStaticFile(const QHttpServerRequest &request, QTcpSocket *socket)
{
    static const QString prefix = QStringLiteral("/");
    return serveFolder(request, socket, prefix, m_filesFolder, Qt::CaseSensitive, false);
}

bool LocalServer::serveFolder(const QHttpServerRequest &request, QTcpSocket *socket, const QString &prefix,
                              const QString &folder, Qt::CaseSensitivity caseSensitivity, bool answerMissing)
{
    const QString path = request.url().path();
    if (folder.isEmpty() || request.method() != QHttpServerRequest::Method::Get ||
        !path.startsWith(prefix, caseSensitivity))
        return false;
    // Only files inside the folder: a cleaned relative path that climbs out is not found.
    QString relative = QDir::cleanPath(path.mid(prefix.size()));
    // For case-insensitive prefixes the whole relative path is lowered before lookup, so those
    // files are found by their lower-case names.
    if (caseSensitivity == Qt::CaseInsensitive)
        relative = relative.toLower();
    const QFileInfo file(QDir(folder).filePath(relative));
    QFile page(file.absoluteFilePath());
    // cleanPath keeps a leading ".." for a path that climbs above its start; for example,
    // "a/../../x" becomes "../x", which this refuses.
    const bool inside = !relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative);
    if (!inside || !file.isFile() || !page.open(QIODevice::ReadOnly)) {
        // Static files pass a miss on, so the request can still be handled as an envelope.
        if (!answerMissing)
            return false;
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    const QString suffix = file.suffix().toLower();
    QByteArray body = page.readAll();
    // Pages name the server; pictures and clips are sent as they are.
    static const QStringList texts{QStringLiteral("html"), QStringLiteral("css"), QStringLiteral("js")};
    if (texts.contains(suffix))
        body.replace("{{server}}", serverUrl().toUtf8());
    makeResponder(request, socket).write(body, contentTypeOf(suffix));
    return true;
}

void LocalServer::setMediaFolder(const QString &dir)
{
    m_mediaFolder = dir;
}

bool LocalServer::serveMedia(const QHttpServerRequest &request, QTcpSocket *socket)
{
    static const QString prefix = QStringLiteral("/media/");
    const QString path = request.url().path();
    if (m_mediaFolder.isEmpty() || request.method() != QHttpServerRequest::Method::Get ||
        !path.startsWith(prefix))
        return false;
    // Media requests are recorded before the file is looked up, so misses and faulted fetches
    // appear in requests() too.
    const RecordedRequest recorded = record(request);
    m_requests.append(recorded);
    emit requestRecorded(recorded);
    const QString relative = QDir::cleanPath(path.mid(prefix.size()));
    const QFileInfo file(QDir(m_mediaFolder).filePath(relative));
    QFile media(file.absoluteFilePath());
    const bool found =
        !relative.startsWith(QLatin1String("..")) && file.isFile() && media.open(QIODevice::ReadOnly);
    // A fault can be set for one file by its path ("/media/clip.amr"). A slow answer is the file
    // itself, late; the other faults answer a stand-in body.
    if (const Fault fault = m_faults.value(path, Fault::None); fault != Fault::None) {
        // Faults here are keyed by the request path, in the same table as Action faults. Only Slow
        // with an existing file sends the file; every other fault, or a missing file, sends a
        // short fixed body.
        answer(request, socket,
               fault == Fault::Slow && found ? media.readAll() : QByteArrayLiteral("#!AMR\n"), fault);
        return true;
    }
    if (!found) {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    makeResponder(request, socket).write(media.readAll(), contentTypeOf(file.suffix().toLower()));
    return true;
}

void LocalServer::trickle(QTcpSocket *socket, const QByteArray &body)
{
    m_held.append(socket);
    socket->write(rawHead(200, "OK", kJsonType, body.size()));
    // The timer is a child of the socket, so it dies with it. sent is shared by the lambda's
    // copies and counts bytes written; for example, a 10-byte body at 100 ms takes about a second.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, body, sent] {
        if (*sent < body.size())
            socket->write(body.mid((*sent)++, 1));
        if (*sent >= body.size()) {
            timer->stop();
            // Once the last byte is written, the socket leaves m_held and no longer counts as
            // held.
            m_held.removeAll(QPointer<QTcpSocket>(socket));
        }
    });
    timer->start(m_trickleInterval);
}

QString LocalServer::uploadsFolder()
{
    if (m_uploadsFolder.isEmpty()) {
        // Created on first use and kept in m_uploadsTemp, which owns the directory for the
        // server's lifetime.
        m_uploadsTemp = std::make_unique<QTemporaryDir>();
        m_uploadsFolder = m_uploadsTemp->path();
    }
    return m_uploadsFolder;
}

void LocalServer::setUploadFault(const QString &nameSuffix, Fault fault)
{
    if (fault == Fault::None)
        m_uploadFaults.remove(nameSuffix);
    else
        m_uploadFaults.insert(nameSuffix, fault);
}

QStringList LocalServer::heldUploads() const
{
    QStringList names;
    for (const HeldUpload &held : m_heldUploads)
        names << held.name;
    return names;
}

bool LocalServer::releaseUpload(const QString &nameSuffix)
{
    for (qsizetype i = 0; i < m_heldUploads.size(); ++i) {
        if (!m_heldUploads.at(i).name.endsWith(nameSuffix))
            continue;
        // The first held upload in arrival order whose name ends with the suffix is answered. Its
        // reply was built in full when stored, so it is written raw. A socket closed meanwhile
        // gets nothing, but the call still reports a release.
        const HeldUpload held = m_heldUploads.takeAt(i);
        m_held.removeAll(held.socket);
        if (held.socket)
            held.socket->write(held.whole);
        return true;
    }
    return false;
}

// Names from the wire become paths here, so only plain segments are taken.
static bool isUploadSegment(const QString &segment)
{
    // One to 128 characters from [A-Za-z0-9_.-], excluding "." and "..", so no segment names the
    // current or parent folder.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]{1,128}$"));
    return pattern.match(segment).hasMatch() && segment != QLatin1String(".") &&
           segment != QLatin1String("..");
}

bool LocalServer::receiveUpload(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (request.method() != QHttpServerRequest::Method::Post ||
        request.url().path() != QLatin1String("/media/upload"))
        return false;
    const RecordedRequest recorded = record(request);
    m_requests.append(recorded);
    emit requestRecorded(recorded);
    const QString space = recorded.fieldText(QStringLiteral("space"));
    const QString folder = recorded.fieldText(QStringLiteral("folder"));
    const QString name = recorded.fieldText(QStringLiteral("name"));
    // For example, folder "/a/b" gives segments a and b. "/" gives one empty segment and "a/b"
    // lacks the leading slash, so both are refused.
    const QStringList folderParts = folder.mid(1).split(QLatin1Char('/'));
    const bool plain = isUploadSegment(space) && isUploadSegment(name) &&
                       folder.startsWith(QLatin1Char('/')) &&
                       std::all_of(folderParts.cbegin(), folderParts.cend(), isUploadSegment);
    const RecordedFilePart *file = nullptr;
    // When several parts are named file, the last one is stored.
    for (const RecordedFilePart &part : recorded.files) {
        if (part.fieldName == QLatin1String("file"))
            file = &part;
    }
    if (!plain || !file) {
        makeResponder(request, socket)
            .write(QByteArrayLiteral("bad upload"), QByteArrayLiteral("text/plain"),
                   QHttpServerResponder::StatusCode::BadRequest);
        return true;
    }
    // Upload faults answer with an empty body before anything is written, so a faulted upload
    // leaves no file. With several matching suffixes, the first in the hash's iteration order
    // applies.
    for (auto it = m_uploadFaults.cbegin(); it != m_uploadFaults.cend(); ++it) {
        if (name.endsWith(it.key())) {
            answer(request, socket, {}, it.value());
            return true;
        }
    }
    // For example, space s1, folder /a/b and name x.jpg are stored as <uploads>/s1/a/b/x.jpg and
    // answered with <server>/uploads/s1/a/b/x.jpg.
    const QString relative = space + folder + QLatin1Char('/') + name;
    const QString target = QDir(uploadsFolder()).filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    // A file that can't be opened or written in full gets 500 and no URL.
    if (!out.open(QIODevice::WriteOnly) || out.write(file->bytes) != file->bytes.size()) {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::InternalServerError);
        return true;
    }
    out.close();
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("url"),
                                                       serverUrl() + QStringLiteral("/uploads/") + relative}})
                                .toJson(QJsonDocument::Compact);
    // Held uploads keep the complete raw response, so releaseUpload can write it later without the
    // request.
    if (m_holdUploads) {
        m_held.append(socket);
        m_heldUploads.append({name, socket, rawHead(200, "OK", kJsonType, body.size()) + body});
        return true;
    }
    makeResponder(request, socket).write(body, kJsonType);
    return true;
}

bool LocalServer::serveUpload(const QHttpServerRequest &request, QTcpSocket *socket)
{
    static const QString prefix = QStringLiteral("/uploads/");
    // Active only once an uploads folder is set, or created by a first upload.
    if (m_uploadsFolder.isEmpty() || request.method() != QHttpServerRequest::Method::Get ||
        !request.url().path().startsWith(prefix))
        return false;
    const RecordedRequest recorded = record(request);
    m_requests.append(recorded);
    emit requestRecorded(recorded);
    // Missing files are answered 404 here, so upload paths never fall through to the other
    // handlers.
    return serveFolder(request, socket, prefix, m_uploadsFolder, Qt::CaseSensitive);
}
