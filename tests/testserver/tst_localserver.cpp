// The local server itself, seen from a raw socket: what it records, what it answers, its fault
// modes, its form parsers and the sample replies it serves.
#include "FormParser.h"
#include "LocalServer.h"
#include "SampleValue.h"
#include "Waits.h"

#include "net/request/ReplyConvention.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// One HTTP exchange over a plain socket, driven by the event loop (the server runs on this thread).
class RawClient
{
public:
    // Nothing here waits for the connection. The connect, the write and the reply all happen while
    // a QTRY or wait macro in the test runs the event loop. The socket is a QObject member and the
    // lambdas capture this, so a RawClient can be neither copied nor moved.
    explicit RawClient(quint16 port)
    {
        // Every chunk is appended, so received holds the whole exchange so far, head and body
        // together.
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { received += m_socket.readAll(); });
        // A close counts as the end of the exchange in done(), whether or not a whole reply came.
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { closed = true; });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    // abort() closes at once without a graceful shutdown, so the server sees its client vanish in
    // the middle of a reply.
    void drop() { m_socket.abort(); }
    // A whole reply arrived (as long as its Content-Length says), or the server closed.
    bool done() const
    {
        // The blank line that ends the head separates it from the body. Until it arrives, the
        // length of the reply is unknown.
        const qsizetype split = received.indexOf("\r\n\r\n");
        // A closed socket is always done. An open one without a complete head never is.
        if (closed || split < 0)
            return closed;
        // The head is lowercased, so the header name matches whatever case the server writes it
        // in.
        const QByteArray head = received.left(split).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // Without a Content-Length, only the server's close, caught above, ends the reply.
        if (at < 0)
            return false;
        const qsizetype end = head.indexOf("\r\n", at);
        // 15 is the length of "content-length:". For the head "http/1.1 200 ok\r\ncontent-length:
        // 42\r\nconnection: close", mid takes " 42" up to the next line break, which trims to 42.
        // When the header is the last line, end is -1 and the rest of the head is taken.
        const qint64 length = head.mid(at + 15, end < 0 ? -1 : end - at - 15).trimmed().toLongLong();
        // The body is what follows the head and its 4-byte separator. With split at 100 and 146
        // bytes received, 42 body bytes have arrived, which meets a length of 42.
        return received.size() - split - 4 >= length;
    }

    QByteArray received;
    bool closed = false;

private:
    QTcpSocket m_socket;
};

// A whole HTTP/1.1 POST with the body's byte count as Content-Length and Connection: close, so the
// server can end the exchange after one reply.
QByteArray post(const QByteArray &path, const QByteArray &contentType, const QByteArray &body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Only Param is percent-encoded, so JSON braces and quotes survive the form encoding. Action goes
// in exactly as given, which lets a test send "..%2Fsecret" so that the server itself does the
// decoding.
QByteArray formPost(const QByteArray &action, const QByteArray &param = {})
{
    return post("/public/default", "application/x-www-form-urlencoded",
                "Action=" + action + "&Param=" + param.toPercentEncoding());
}

// Everything after the first blank line. When no complete head has arrived, the result is empty.
QByteArray bodyOf(const QByteArray &response)
{
    const qsizetype split = response.indexOf("\r\n\r\n");
    return split < 0 ? QByteArray() : response.mid(split + 4);
}
} // namespace

// Each slot named with _data fills the rows that the slot of the same name without the suffix then
// runs once per row.
class TestLocalServer : public QObject
{
    Q_OBJECT
private slots:
    void urlEncodedParsing_data();
    void urlEncodedParsing();
    void multipartParsing();
    void malformedMultipartGivesNothing_data();
    void malformedMultipartGivesNothing();
    void recordsEachRequest();
    void answersByAction();
    void samplesFolderAnswersAndStaysInside();
    void samplesTellTimesFromNow();
    void samplesPickedByParamValues_data();
    void samplesPickedByParamValues();
    void webPagesAreServedFromInsideTheirFolderOnly();
    void mediaIsServedFromInsideItsFolderAndRecorded();
    void faultModes();
    void slowAndAbruptFaultModes();
    void waitForRequestsTimesOut();
    void replyHelpers();
    void everySampleFollowsTheReplyConvention();
    void sampleThemesShowTheCommentsTheyCount();
    void sampleMediaIsServed();
    void sampleThemeDetailsAgreeWithTheirRows();
};

void TestLocalServer::urlEncodedParsing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<RecordedFields>("fields");
    // The expected value is a list of pairs, so this row also checks that the fields keep the
    // order they were sent in rather than being sorted by name.
    QTest::newRow("order kept") << QByteArray("b=2&a=1&c=3")
                                << RecordedFields{{"b", "2"}, {"a", "1"}, {"c", "3"}};
    // '+' turns into a space before percent-decoding happens, so "%2B" is what yields a literal
    // plus: "+86%2B138" becomes " 86+138".
    QTest::newRow("plus is a space, %2B a plus")
        << QByteArray("Phone=+86%2B138") << RecordedFields{{"Phone", " 86+138"}};
    QTest::newRow("utf-8") << QByteArray("Name=%E5%BC%A0%E4%B8%89") << RecordedFields{{"Name", "张三"}};
    // A name without '=' still gives a field, with an empty value.
    QTest::newRow("empty value and no equals")
        << QByteArray("Param=&Flag") << RecordedFields{{"Param", ""}, {"Flag", ""}};
    // A leading '&', a trailing '&' and a doubled '&' give no fields.
    QTest::newRow("empty pairs skipped")
        << QByteArray("&a=1&&b=2&") << RecordedFields{{"a", "1"}, {"b", "2"}};
    // Only the first '=' separates name from value. Both the encoded '=' and the literal '=' after
    // it stay in the value.
    QTest::newRow("equals inside value") << QByteArray("a=x%3Dy=z") << RecordedFields{{"a", "x=y=z"}};
}

void TestLocalServer::urlEncodedParsing()
{
    QFETCH(QByteArray, body);
    QFETCH(RecordedFields, fields);
    QCOMPARE(FormParser::parseUrlEncoded(body), fields);
}

void TestLocalServer::multipartParsing()
{
    // Bytes that look like parts of a delimiter, yet not the whole one.
    QByteArray file("\x00\x01\r\n--b\r\n--b1", 13);
    // The explicit length of 13 above keeps the leading NUL byte in the file. The 3000 padding
    // bytes carry the part well past its delimiter-like bytes, so the parser must match the whole
    // delimiter and not just its start.
    file += QByteArray(3000, 'z');
    // The body tests several things at once. A preamble comes before the first delimiter. One
    // header name is in lower case. A field name holds an escaped quote. One part has an empty
    // value. A filename contains a space. The file contains the fragments "--b" and "--b1", which
    // are not the boundary "b0".
    const QByteArray body = "preamble\r\n--b0\r\n"
                            "Content-Disposition: form-data; name=\"Param\"\r\n\r\n"
                            "{\"a\":\"+\"}\r\n"
                            "--b0\r\n"
                            "content-disposition: form-data; name=\"we\\\"ird\"\r\n\r\n"
                            "\r\n"
                            "--b0\r\n"
                            "Content-Disposition: form-data; name=\"Voice\"; filename=\"12 34.amr\"\r\n"
                            "Content-Type: audio/amr\r\n\r\n" +
                            file + "\r\n--b0--\r\n";
    // The boundary comes quoted and after another parameter, so the parser must pick it out by
    // name from among the parameters and strip its quotes.
    const std::optional<ParsedForm> form =
        FormParser::parse("multipart/form-data; charset=utf-8; boundary=\"b0\"", body);
    QVERIFY(form);
    // The file part does not appear among the fields. The escaping backslash is gone from we"ird,
    // and the empty part is still recorded, with "".
    QCOMPARE(form->fields, (RecordedFields{{"Param", "{\"a\":\"+\"}"}, {"we\"ird", ""}}));
    QCOMPARE(form->files.size(), 1);
    QCOMPARE(form->files.constFirst().fieldName, QStringLiteral("Voice"));
    QCOMPARE(form->files.constFirst().fileName, QStringLiteral("12 34.amr"));
    QCOMPARE(form->files.constFirst().contentType, QByteArray("audio/amr"));
    // 13 + 3000 = 3013 bytes. The "\r\n" before the closing delimiter belongs to that delimiter
    // and not to the file.
    QCOMPARE(form->files.constFirst().size, qint64(file.size()));
    QVERIFY(form->files.constFirst().bytes == file);
}

void TestLocalServer::malformedMultipartGivesNothing_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    const QByteArray type = "multipart/form-data; boundary=b0";
    // The body stops after the value, with no final "--b0--".
    QTest::newRow("no closing delimiter")
        << type << QByteArray("--b0\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1");
    // The part's headers never reach the blank line that ends them before the closing delimiter
    // comes.
    QTest::newRow("no header end") << type
                                   << QByteArray("--b0\r\nContent-Disposition: form-data\r\n--b0--\r\n");
    // The body's delimiters use a boundary other than the one the content type declares.
    QTest::newRow("other boundary") << type << QByteArray("--zz\r\n\r\n1\r\n--zz--\r\n");
    // The content type names no boundary at all.
    QTest::newRow("no boundary") << QByteArray("multipart/form-data") << QByteArray("--b0--\r\n");
    // A body that is not a form also gives nothing, rather than an empty form.
    QTest::newRow("json body") << QByteArray("application/json") << QByteArray("{}");
}

void TestLocalServer::malformedMultipartGivesNothing()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QVERIFY(!FormParser::parse(contentType, body));
}

void TestLocalServer::recordsEachRequest()
{
    LocalServer server;
    QVERIFY(server.start());
    // The server picks a free port when it starts, so a nonzero port shows that it is listening.
    QVERIFY(server.port() != 0);
    QCOMPARE(server.endpoint().toString(),
             QStringLiteral("http://127.0.0.1:%1/public/default").arg(server.port()));

    // Two clients post at the same time. Which request the server records first is not fixed.
    RawClient first(server.port());
    first.send(post("/public/default", "application/x-www-form-urlencoded; charset=utf-8",
                    "MsgID=tamor0000000&Action=1011&Param=%7B%22PhoneNumber%22%3A%22%2B86%22%7D"));
    const QByteArray multipart =
        "--xy\r\nContent-Disposition: form-data; name=\"Action\"\r\n\r\n4205\r\n"
        "--xy\r\nContent-Disposition: form-data; name=\"Image\"; filename=\"a.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\nJPEG\r\n--xy--\r\n";
    RawClient second(server.port());
    second.send(post("/other", "multipart/form-data; boundary=xy", multipart));
    QVERIFY(server.waitForRequests(2));

    const QList<RecordedRequest> requests = server.requests();
    // The requests are told apart by path instead of by position, because their order depends on
    // which connection the server read first.
    const RecordedRequest &form =
        requests.at(0).path == QStringLiteral("/public/default") ? requests.at(0) : requests.at(1);
    // Comparing addresses picks whichever of the two requests is not the form.
    const RecordedRequest &upload = &form == &requests.at(0) ? requests.at(1) : requests.at(0);
    QCOMPARE(form.method, QStringLiteral("POST"));
    QCOMPARE(form.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    // Field names come back in the order they were sent, not sorted.
    QCOMPARE(form.fieldNames(), QStringList({"MsgID", "Action", "Param"}));
    QCOMPARE(form.action(), QStringLiteral("1011"));
    // Param is percent-decoded and then parsed as JSON. "%2B86" stays "+86" instead of becoming a
    // space, because the plus was encoded.
    QCOMPARE(form.param(), QVariantMap({{"PhoneNumber", "+86"}}));
    QCOMPARE(upload.path, QStringLiteral("/other"));
    // The raw multipart body is kept byte for byte, next to its parsed fields and files.
    QCOMPARE(upload.body, multipart);
    // The Action is read from a multipart field just as it is from a url-encoded one.
    QCOMPARE(upload.action(), QStringLiteral("4205"));
    QCOMPARE(upload.files.size(), 1);
    // The file part is the four bytes "JPEG". The "\r\n" before the closing delimiter is not
    // counted.
    QCOMPARE(upload.files.constFirst().size, qint64(4));
    QCOMPARE(server.requestsFor(QStringLiteral("4205")).size(), 1);
    server.clearRequests();
    QCOMPARE(server.requestCount(), 0);
}

void TestLocalServer::answersByAction()
{
    LocalServer server;
    QVERIFY(server.start());
    // A reply set as raw bytes is sent exactly as given.
    server.setReply(QStringLiteral("2015"), QByteArray("{\"Code\":\"10000\",\"Value\":\"{}\"}"));
    // A reply set as a map is serialized as compact JSON, as the check of the suffixed client
    // shows. "2015-1" is looked up as a whole and does not fall back to the reply for "2015".
    server.setReply(QStringLiteral("2015-1"), QVariantMap{{"Code", "10001"}});

    RawClient plain(server.port());
    plain.send(formPost("2015"));
    RawClient suffixed(server.port());
    suffixed.send(formPost("2015-1"));
    RawClient other(server.port());
    // No reply is set for 7777, so the server answers with its default body.
    other.send(formPost("7777"));
    // All three exchanges move forward only while this macro spins the event loop.
    QTRY_VERIFY(plain.done() && suffixed.done() && other.done());

    QVERIFY(plain.received.startsWith("HTTP/1.1 200"));
    QVERIFY(plain.received.contains("application/json"));
    QCOMPARE(bodyOf(plain.received), QByteArray("{\"Code\":\"10000\",\"Value\":\"{}\"}"));
    QCOMPARE(bodyOf(suffixed.received), QByteArray("{\"Code\":\"10001\"}"));
    QCOMPARE(bodyOf(other.received), LocalServer::defaultReplyBody());

    // The new default applies to later requests for actions without a reply of their own.
    server.setDefaultReply("{\"Code\":\"10045\"}");
    RawClient again(server.port());
    again.send(formPost("7777"));
    QTRY_VERIFY(again.done());
    QCOMPARE(bodyOf(again.received), QByteArray("{\"Code\":\"10045\"}"));
}

void TestLocalServer::samplesFolderAnswersAndStaysInside()
{
    QTemporaryDir root;
    // Only the samples subfolder is served. secret.json lies one level above it, where a climbing
    // Action would reach it.
    QDir(root.path()).mkdir(QStringLiteral("samples"));
    const auto write = [&](const QString &relative, const QByteArray &bytes) {
        QFile file(root.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A sample answers the Action that matches its file name without ".json".
    write(QStringLiteral("samples/1300.json"), "{\"Code\":\"10000\",\"Value\":\"{\\\"NewMyMsg\\\":1}\"}");
    write(QStringLiteral("secret.json"), "{\"secret\":true}");

    LocalServer server;
    QVERIFY(server.start());
    server.setSamplesFolder(root.filePath(QStringLiteral("samples")));
    RawClient sample(server.port());
    sample.send(formPost("1300"));
    RawClient escape(server.port());
    // The server decodes "%2F" to "/", so this Action spells "../secret". The default reply it
    // gets shows that no file outside the folder was read.
    escape.send(formPost("..%2Fsecret"));
    QTRY_VERIFY(sample.done() && escape.done());
    QCOMPARE(bodyOf(sample.received), QByteArray("{\"Code\":\"10000\",\"Value\":\"{\\\"NewMyMsg\\\":1}\"}"));
    QCOMPARE(bodyOf(escape.received), LocalServer::defaultReplyBody());

    // A scripted reply wins over the sample.
    server.setReply(QStringLiteral("1300"), QByteArray("{\"Code\":\"10001\"}"));
    RawClient scripted(server.port());
    scripted.send(formPost("1300"));
    QTRY_VERIFY(scripted.done());
    QCOMPARE(bodyOf(scripted.received), QByteArray("{\"Code\":\"10001\"}"));
}

// "{{minutes-ago:N}}" in a sample is served as the local time N minutes before the request, so
// the demo's posts keep their ages; other text is left alone.
void TestLocalServer::samplesTellTimesFromNow()
{
    QTemporaryDir root;
    QFile file(root.filePath(QStringLiteral("2012.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds three placeholders: 90 minutes, 0 minutes, and a non-number that must stay
    // untouched.
    file.write("{\"Code\":\"10000\",\"Value\":\"{\\\"SendTime\\\":\\\"{{minutes-ago:90}}\\\","
               "\\\"CommTime\\\":\\\"{{minutes-ago:0}}\\\",\\\"Note\\\":\\\"{{minutes-ago:x}}\\\"}\"}");
    file.close();

    LocalServer server;
    QVERIFY(server.start());
    server.setSamplesFolder(root.path());
    // before and after bracket the request, so the served time must fall within the same window
    // shifted back N minutes.
    const QDateTime before = QDateTime::currentDateTime();
    RawClient client(server.port());
    client.send(formPost("2012"));
    QTRY_VERIFY(client.done());
    const QDateTime after = QDateTime::currentDateTime();
    const std::optional<QVariantMap> reply = ReplyConvention::parse(bodyOf(client.received));
    QVERIFY(reply);
    const QVariantMap value = ReplyConvention::value(*reply).toMap();
    // Parsing with a fixed format gives an invalid QDateTime for any text that is not a whole
    // timestamp, and near() rejects an invalid time.
    const auto time = [&](const char *key) {
        return QDateTime::fromString(value.value(QLatin1String(key)).toString(),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    // The format has no milliseconds, so the served time can fall up to a second below the window.
    // For example, with before at 12:00:00.500 and N = 90, the bound before.addSecs(-5401) is
    // 10:29:59.500, which still admits a served 10:30:00.
    const auto near = [&](const QDateTime &t, int minutes) {
        return t.isValid() && t >= before.addSecs(-60 * minutes - 1) && t <= after.addSecs(-60 * minutes);
    };
    QVERIFY2(near(time("SendTime"), 90), qPrintable(value.value(QStringLiteral("SendTime")).toString()));
    QVERIFY2(near(time("CommTime"), 0), qPrintable(value.value(QStringLiteral("CommTime")).toString()));
    // A placeholder without a number is served verbatim.
    QCOMPARE(value.value(QStringLiteral("Note")).toString(), QStringLiteral("{{minutes-ago:x}}"));
}

void TestLocalServer::samplesPickedByParamValues_data()
{
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QByteArray>("answeredBy");
    // Without a Param, only the sample with no "@" conditions in its name fits.
    QTest::newRow("no param") << QByteArray() << QByteArray("plain");
    // ClubID=5 matches "2003@ClubID=5". A PageIndex that no file names does not prevent the match.
    QTest::newRow("one pair") << QByteArray(R"({"ClubID":"5","PageIndex":"1"})") << QByteArray("club5");
    // A number in Param is compared as text, so 5 matches "=5".
    QTest::newRow("number as text") << QByteArray(R"({"ClubID":5})") << QByteArray("club5");
    // Both "@ClubID=5" and "@ClubID=5@PageIndex=2" fit this Param. The file with more matching
    // pairs answers.
    QTest::newRow("most pairs win") << QByteArray(R"({"ClubID":"5","PageIndex":"2"})")
                                    << QByteArray("club5p2");
    // "@ClubID=5@PageIndex=2" needs both of its pairs, so the wrong ClubID alone sends the request
    // back to the plain sample.
    QTest::newRow("no match") << QByteArray(R"({"ClubID":"6","PageIndex":"2"})") << QByteArray("plain");
    QTest::newRow("key missing") << QByteArray(R"({"PageIndex":"2"})") << QByteArray("plain");
    // "@Password=1234" and "@Password" both fit this Param. The file that names the value wins
    // over the bare key.
    QTest::newRow("a value beats a bare key") << QByteArray(R"({"Password":"1234"})") << QByteArray("right");
    QTest::newRow("a bare key takes any value")
        << QByteArray(R"({"Password":"9999"})") << QByteArray("anyPassword");
    // A bare key matches even the empty value, as long as the key is present.
    QTest::newRow("a bare key takes the empty value")
        << QByteArray(R"({"Password":""})") << QByteArray("anyPassword");
}

void TestLocalServer::samplesPickedByParamValues()
{
    QFETCH(QByteArray, param);
    QFETCH(QByteArray, answeredBy);
    QTemporaryDir root;
    // Each file's tag becomes its Value, so the body shows which sample answered.
    const auto write = [&](const QString &name, const QByteArray &tag) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"Code\":\"10000\",\"Value\":\"" + tag + "\"}");
    };
    write(QStringLiteral("2003.json"), "plain");
    write(QStringLiteral("2003@ClubID=5.json"), "club5");
    write(QStringLiteral("2003@ClubID=5@PageIndex=2.json"), "club5p2");
    write(QStringLiteral("2003@Password.json"), "anyPassword");
    write(QStringLiteral("2003@Password=1234.json"), "right");

    LocalServer server;
    QVERIFY(server.start());
    server.setSamplesFolder(root.path());
    RawClient client(server.port());
    client.send(formPost("2003", param));
    QTRY_VERIFY(client.done());
    QCOMPARE(bodyOf(client.received), "{\"Code\":\"10000\",\"Value\":\"" + answeredBy + "\"}");
}

void TestLocalServer::faultModes()
{
    LocalServer server;
    QVERIFY(server.start());
    // The same reply is set for Action 4, so the truncated answer can be compared with the whole
    // one.
    const QByteArray reply = LocalServer::successReply(QVariantMap{{"Level", "3"}});
    server.setReply(QStringLiteral("4"), reply);
    server.setFault(QStringLiteral("1"), LocalServer::Fault::CloseWithoutReply);
    server.setFault(QStringLiteral("2"), LocalServer::Fault::Stall);
    server.setFault(QStringLiteral("3"), LocalServer::Fault::Status500);
    server.setFault(QStringLiteral("4"), LocalServer::Fault::TruncatedBody);
    server.setFault(QStringLiteral("5"), LocalServer::Fault::HtmlPage);

    // One client per fault, all sent before any check so the faults run side by side.
    RawClient close(server.port()), stall(server.port()), status(server.port()), truncated(server.port()),
        html(server.port());
    close.send(formPost("1"));
    stall.send(formPost("2"));
    status.send(formPost("3"));
    truncated.send(formPost("4"));
    html.send(formPost("5"));
    // All five requests must reach the server before any outcome is checked.
    QVERIFY(server.waitForRequests(5));
    // close and truncated can only end by closing, since truncated's body never reaches its length
    // and done() stays false. stall is not waited for here at all.
    QTRY_VERIFY(close.closed && status.done() && truncated.closed && html.done());

    QVERIFY(close.received.isEmpty());
    QVERIFY(status.received.startsWith("HTTP/1.1 500"));
    QVERIFY(html.received.startsWith("HTTP/1.1 200"));
    QVERIFY(html.received.contains("text/html"));
    QCOMPARE(bodyOf(html.received), LocalServer::htmlPage());
    // The head promises the full length, while the body that follows is a shorter prefix of the
    // reply.
    QVERIFY(truncated.received.contains("Content-Length: " + QByteArray::number(reply.size())));
    QVERIFY(bodyOf(truncated.received).size() < reply.size());
    QVERIFY(reply.startsWith(bodyOf(truncated.received)));

    // Over 300 ms, the stalled connection neither sends anything nor closes. holdsFor returns
    // early if either happens.
    QVERIFY(Waits::holdsFor(300, [&] { return !stall.closed && stall.received.isEmpty(); }));

    // Cleared faults answer normally again.
    server.setFault(QStringLiteral("4"), LocalServer::Fault::None);
    // Action 4 now has no fault, so its set reply is sent whole.
    RawClient whole(server.port());
    whole.send(formPost("4"));
    QTRY_VERIFY(whole.done());
    QCOMPARE(bodyOf(whole.received), reply);
}

void TestLocalServer::slowAndAbruptFaultModes()
{
    LocalServer server;
    QVERIFY(server.start());
    const QByteArray reply = LocalServer::successReply(QVariantMap{{"Level", "3"}});
    server.setDefaultReply(reply);
    // Actions 8 and 9 have no fault of their own, so they trickle.
    server.setDefaultFault(LocalServer::Fault::Trickle); // every Action without a fault of its own
    server.setFault(QStringLiteral("6"), LocalServer::Fault::Reset);
    server.setFault(QStringLiteral("7"), LocalServer::Fault::Slow);
    // One body byte every 20 ms for a trickle. A slow reply is held back 200 ms.
    server.setTrickleInterval(20);
    server.setSlowDelay(200);

    // The clock starts before any send, so elapsed covers each whole exchange.
    QElapsedTimer clock;
    clock.start();
    RawClient reset(server.port()), slow(server.port()), trickle(server.port()), dropped(server.port());
    reset.send(formPost("6"));
    slow.send(formPost("7"));
    trickle.send(formPost("8"));
    dropped.send(formPost("9"));
    QVERIFY(server.waitForRequests(4));
    // A reset closes the connection with nothing sent, not even a head.
    QTRY_VERIFY(reset.closed);
    QVERIFY(reset.received.isEmpty());
    // slow, trickle and dropped are still open. The reset connection is already gone.
    QCOMPARE(server.heldConnections(), 3);

    // A trickle the client gives up on is not held any more.
    QTRY_VERIFY(dropped.received.contains("\r\n\r\n"));
    // The head has come and the body is trickling, so this abort lands in the middle of the reply.
    // The server must then drop the connection from its held count.
    dropped.drop();
    QTRY_COMPARE(server.heldConnections(), 2);

    QTRY_VERIFY(slow.done());
    // The bound is 10 ms under the 200 ms delay, a margin for timer coarseness.
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(bodyOf(slow.received), reply);

    // The trickle: the head at once, then one byte at a time, whole in the end.
    QVERIFY(trickle.received.contains("Content-Length: " + QByteArray::number(reply.size())));
    // The timeout allows 20 ms per body byte plus 3 s of margin. For a 60-byte reply that is 4200
    // ms.
    QTRY_VERIFY_WITH_TIMEOUT(trickle.done(), int(reply.size()) * 20 + 3000);
    QCOMPARE(bodyOf(trickle.received), reply);
    // At one byte per 20 ms, the trickle cannot end sooner than the reply size times 20 ms. 100 ms
    // of slack is allowed.
    QVERIFY2(clock.elapsed() >= reply.size() * 20 - 100, qPrintable(QString::number(clock.elapsed())));
    // The slow reply and the trickle are done, and the others were reset or dropped, so nothing is
    // held.
    QCOMPARE(server.heldConnections(), 0);

    // Cleared, the default fault is gone too.
    server.clearFaults();
    // Action 8 trickled only through the default fault, and clearFaults removed that too, so the
    // reply now comes whole.
    RawClient whole(server.port());
    whole.send(formPost("8"));
    QTRY_VERIFY(whole.done());
    QCOMPARE(bodyOf(whole.received), reply);
}

void TestLocalServer::waitForRequestsTimesOut()
{
    LocalServer server;
    QVERIFY(server.start());
    QElapsedTimer clock;
    clock.start();
    // With no request coming, the call returns false once the 200 ms timeout passes.
    QVERIFY(!server.waitForRequests(1, 200));
    // The elapsed time shows the call really waited rather than failing at once.
    QVERIFY(clock.elapsed() >= 150);
}

void TestLocalServer::webPagesAreServedFromInsideTheirFolderOnly()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("web/integral"));
    const auto write = [&](const QString &relative, const QByteArray &bytes) {
        QFile file(root.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The page contains the {{server}} placeholder, which the server replaces with its own address
    // when it sends the page.
    write(QStringLiteral("web/integral/shop.html"), "<p>积分商城</p><a href=\"{{server}}/x\">");
    write(QStringLiteral("secret.html"), "secret");

    LocalServer server;
    QVERIFY(server.start());
    server.setWebFolder(root.filePath(QStringLiteral("web")));
    const auto get = [&](const QByteArray &path) {
        // The client lives on the heap because RawClient cannot be moved, and the lambdas it
        // connects need its address to stay fixed.
        auto client = std::make_unique<RawClient>(server.port());
        client->send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        return client;
    };
    // The app asks in either spelling of the folder; the server's own address is written in.
    auto shop = get("/MobileWeb/integral/shop.html?userLv=2");
    // The lower-case folder name serves the same file. The first request shows that a query string
    // after the path is ignored.
    auto lower = get("/mobileweb/integral/shop.html");
    auto climb = get("/mobileweb/../secret.html");
    // The literal ".." and its encoded "..%2F" must both fail to leave the web folder.
    auto encoded = get("/mobileweb/..%2Fsecret.html");
    auto missing = get("/mobileweb/integral/none.html");
    QTRY_VERIFY(shop->done() && lower->done() && climb->done() && encoded->done() && missing->done());
    QVERIFY(shop->received.startsWith("HTTP/1.1 200"));
    QVERIFY(shop->received.toLower().contains("content-type: text/html; charset=utf-8"));
    QCOMPARE(QString::fromUtf8(bodyOf(shop->received)),
             QStringLiteral("<p>积分商城</p><a href=\"%1/x\">").arg(server.serverUrl()));
    QCOMPARE(bodyOf(lower->received), bodyOf(shop->received));
    // A 404 whose response contains no "secret" shows that the file above the folder was never
    // read.
    for (const auto *client : {climb.get(), encoded.get(), missing.get()}) {
        QVERIFY2(client->received.startsWith("HTTP/1.1 404"), client->received.constData());
        QVERIFY(!client->received.contains("secret"));
    }
    // Pages are not envelopes: nothing was recorded.
    QCOMPARE(server.requestCount(), 0);
}

void TestLocalServer::mediaIsServedFromInsideItsFolderAndRecorded()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("media"));
    QFile clip(root.filePath(QStringLiteral("media/voice.amr")));
    QVERIFY(clip.open(QIODevice::WriteOnly));
    clip.write("#!AMR\n<clip>");
    clip.close();
    // Bytes that look like the placeholder stay as they are in a picture.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF{{server}}\x00\x01", 13);
    QFile picture(root.filePath(QStringLiteral("media/still-life-1.jpg")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(jpeg);
    picture.close();
    // secret.amr lies above the media folder. The climbing requests below aim at it.
    QFile secret(root.filePath(QStringLiteral("secret.amr")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();

    LocalServer server;
    QVERIFY(server.start());
    // Media is served from a folder separate from pages and samples.
    server.setMediaFolder(root.filePath(QStringLiteral("media")));
    const auto get = [&](const QByteArray &path) {
        auto client = std::make_unique<RawClient>(server.port());
        client->send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        return client;
    };
    auto voice = get("/media/voice.amr");
    auto still = get("/media/still-life-1.jpg");
    auto climb = get("/media/../secret.amr");
    auto encoded = get("/media/..%2Fsecret.amr");
    auto missing = get("/media/none.jpg");
    QTRY_VERIFY(voice->done() && still->done() && climb->done() && encoded->done() && missing->done());
    QVERIFY(voice->received.startsWith("HTTP/1.1 200"));
    // The content type follows from the file's extension: audio/amr here and image/jpeg for the
    // picture.
    QVERIFY(voice->received.toLower().contains("content-type: audio/amr"));
    QCOMPARE(bodyOf(voice->received), QByteArray("#!AMR\n<clip>"));
    QVERIFY(still->received.toLower().contains("content-type: image/jpeg"));
    // The bytes come back exactly. The {{server}} inside is not replaced as it is in a web page.
    QCOMPARE(bodyOf(still->received), jpeg);
    for (const auto *client : {climb.get(), encoded.get(), missing.get()}) {
        QVERIFY2(client->received.startsWith("HTTP/1.1 404"), client->received.constData());
        QVERIFY(!client->received.contains("secret"));
    }
    // The app fetches media itself, so each fetch is recorded (a second play must send nothing).
    QCOMPARE(server.requestCount(), 5);
    // The recorded requests include GETs. The 404s also count toward the five.
    QCOMPARE(server.requests().at(0).method, QStringLiteral("GET"));
}

void TestLocalServer::replyHelpers()
{
    // The Value is the reply's JSON serialized a second time, as a string inside the envelope, so
    // its quotes are escaped.
    QCOMPARE(LocalServer::successReply(QVariantMap{{"A", "1"}}),
             QByteArray("{\"Code\":\"10000\",\"Value\":\"{\\\"A\\\":\\\"1\\\"}\"}"));
    QCOMPARE(LocalServer::successReply(QVariantList{"x"}),
             QByteArray("{\"Code\":\"10000\",\"Value\":\"[\\\"x\\\"]\"}"));
    // With nothing passed, the Value is the empty string.
    QCOMPARE(LocalServer::successReply(), QByteArray("{\"Code\":\"10000\",\"Value\":\"\"}"));
    // A code reply carries the given Code with an empty Value.
    QCOMPARE(LocalServer::codeReply(QStringLiteral("10006")),
             QByteArray("{\"Code\":\"10006\",\"Value\":\"\"}"));
}

void TestLocalServer::everySampleFollowsTheReplyConvention()
{
    // The samples are read from the source tree named by this variable. Without it the test is
    // skipped rather than failed.
    const QString source = qEnvironmentVariable("TAMOR_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("TAMOR_SOURCE_DIR is not set");
    const QDir samples(source + QStringLiteral("/testserver/samples"));
    const QStringList files = samples.entryList({QStringLiteral("*.json")}, QDir::Files);
    // A wrong path would give no files and pass vacuously, so at least one file must be found.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(samples.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QVariantMap> reply = ReplyConvention::parse(file.readAll());
        QVERIFY2(reply, qPrintable(name + QStringLiteral(": not a JSON object")));
        QVERIFY2(!ReplyConvention::code(*reply).isEmpty(), qPrintable(name + QStringLiteral(": no Code")));
        // An empty Value is allowed. A non-empty one must itself parse as JSON.
        if (!ReplyConvention::valueText(*reply).isEmpty())
            QVERIFY2(ReplyConvention::value(*reply).isValid(),
                     qPrintable(name + QStringLiteral(": Value not JSON")));
    }
}

namespace {
// Callers skip when TAMOR_SOURCE_DIR is unset before relying on this path.
QDir sourceSamples()
{
    return QDir(qEnvironmentVariable("TAMOR_SOURCE_DIR") + QStringLiteral("/testserver/samples"));
}
} // namespace

// A theme detail counting n comments has pages of five holding exactly n, each saying n, so the
// demo page shows what its row promised.
void TestLocalServer::sampleThemesShowTheCommentsTheyCount()
{
    if (qEnvironmentVariableIsEmpty("TAMOR_SOURCE_DIR"))
        QSKIP("TAMOR_SOURCE_DIR is not set");
    const QDir samples = sourceSamples();
    // Theme detail samples are the Action-2012 files keyed by ThemeID.
    const QStringList details = samples.entryList({QStringLiteral("2012@ThemeID=*.json")}, QDir::Files);
    // More than 100 detail files show that the pattern found the real set and not a handful.
    QVERIFY(details.size() > 100);
    for (const QString &detail : details) {
        const QVariantMap theme = sampleValue(samples, detail).toMap();
        const QString id = theme.value(QStringLiteral("ThemeID")).toString();
        const int counted = theme.value(QStringLiteral("CommNum")).toInt();
        int listed = 0;
        // Pages are the comment count divided by five, rounded up. For 12 comments that is (12 +
        // 4) / 5 = 3 pages, holding 5, 5 and 2 rows. For 0 comments no page is read.
        for (int page = 1; page <= (counted + 4) / 5; ++page) {
            const QString name = QStringLiteral("2004@ThemeID=%1@PageIndex=%2.json").arg(id).arg(page);
            const QVariantMap comments = sampleValue(samples, name).toMap();
            // sampleValue gives an invalid value for a missing file, and that value becomes an
            // empty map here.
            QVERIFY2(!comments.isEmpty(), qPrintable(name + QStringLiteral(" is missing")));
            QCOMPARE(comments.value(QStringLiteral("CommCount")).toInt(), counted);
            const int rows = int(comments.value(QStringLiteral("CommList")).toList().size());
            // Each page holds five rows, or what remains on the last one. With 12 counted and 10
            // already listed, page 3 must hold 2.
            QVERIFY2(rows == std::min(5, counted - listed), qPrintable(name));
            listed += rows;
        }
        // The rows across all pages add up to the count the detail gives.
        QCOMPARE(listed, counted);
    }
}

// Every "{{server}}/media/…" a sample names is a file the server has.
void TestLocalServer::sampleMediaIsServed()
{
    if (qEnvironmentVariableIsEmpty("TAMOR_SOURCE_DIR"))
        QSKIP("TAMOR_SOURCE_DIR is not set");
    const QDir samples = sourceSamples();
    // Media for the samples lies under files/media in the samples folder.
    const QDir media(samples.filePath(QStringLiteral("files/media")));
    // The capture takes the file name after "/media/" and stops at the first character outside
    // letters, digits, '_', '.' and '-', such as a closing quote.
    const QRegularExpression named(QStringLiteral(R"(\{\{server\}\}/media/([A-Za-z0-9_.-]+))"));
    for (const QString &name : samples.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(samples.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Each match in each sample must name a file that exists in the media folder.
        for (const QRegularExpressionMatch &match : named.globalMatch(text))
            QVERIFY2(media.exists(match.captured(1)),
                     qPrintable(name + QStringLiteral(": ") + match.captured(1)));
    }
}

// A theme opened from a list shows the time, counts and text its row showed.
void TestLocalServer::sampleThemeDetailsAgreeWithTheirRows()
{
    if (qEnvironmentVariableIsEmpty("TAMOR_SOURCE_DIR"))
        QSKIP("TAMOR_SOURCE_DIR is not set");
    const QDir samples = sourceSamples();
    // Details are indexed by ThemeID, so each list row can find its detail in one lookup.
    QHash<QString, QVariantMap> details;
    for (const QString &name : samples.entryList({QStringLiteral("2012@ThemeID=*.json")}, QDir::Files)) {
        const QVariantMap theme = sampleValue(samples, name).toMap();
        details.insert(theme.value(QStringLiteral("ThemeID")).toString(), theme);
    }
    int compared = 0;
    // Theme rows come from the Action-2003 and Action-1030 samples, in every Param variant.
    for (const QString &name :
         samples.entryList({QStringLiteral("2003*.json"), QStringLiteral("1030*.json")}, QDir::Files)) {
        const QVariantList rows =
            sampleValue(samples, name).toMap().value(QStringLiteral("ThemeList")).toList();
        for (const QVariant &entry : rows) {
            const QVariantMap row = entry.toMap();
            const auto detail = details.constFind(row.value(QStringLiteral("ThemeID")).toString());
            // A row whose theme has no detail sample is skipped and is not counted.
            if (detail == details.cend())
                continue;
            // The five fields are compared as text, so a number in one sample and the same number
            // as text in the other still agree.
            for (const char *key : {"SendTime", "PraiseNum", "CommNum", "PostUserName", "Content"})
                QVERIFY2(row.value(QLatin1String(key)).toString() ==
                             detail->value(QLatin1String(key)).toString(),
                         qPrintable(name + QStringLiteral(": ") +
                                    detail->value(QStringLiteral("ThemeID")).toString() + QLatin1Char(' ') +
                                    QLatin1String(key)));
            ++compared;
        }
    }
    // More than 100 rows compared shows that rows and details really did meet, so the test cannot
    // pass by skipping them all.
    QVERIFY(compared > 100);
}

// QTEST_MAIN supplies main(), which creates the application and runs every private slot in turn.
QTEST_MAIN(TestLocalServer)
#include "tst_localserver.moc"
