// The form-request client against the local server: bytes on the wire, file parts, the reply
// and failure callbacks, time-out, cancel, weak delegates and upload progress.
#include "RequestRecorder.h"
#include "ServerFixture.h"
#include "Waits.h"

#include "net/request/FormRequest.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

namespace {
// Short deadline in milliseconds, passed to ServerFixture for the fault and cancel cases;
// replyOutcomes allows this plus 1500 before it calls an outcome too slow.
constexpr int kShortTimeout = 300;

// Builds a request for the fixture's endpoint with the given fields, delegate and tag but does not
// start it, so tests can add a file or progress settings first. The request is heap-allocated and
// never deleted here, because the tests rely on it deleting itself once it has ended.
FormRequest *newRequest(ServerFixture &fixture, QObject *delegate, const FormFields &fields, int tag = 0)
{
    auto *request = new FormRequest(fixture.server().endpoint());
    request->addPostValues(fields);
    request->setDelegate(delegate);
    request->setTag(tag);
    return request;
}

// A delegate that implements only the two required callbacks.
class PlainDelegate : public QObject, public RequestDelegate
{
public:
    // Counts of each callback, read by the test after the run.
    int finished = 0;
    int failed = 0;
    void requestFinished(FormRequest *) override { ++finished; }
    void requestFailed(FormRequest *) override { ++failed; }
};
// Starts the request and runs events until it has ended (and called back).
void runToEnd(FormRequest *request)
{
    // A QPointer tracks the request because it may delete itself on ending, and the wait passes
    // once it is gone or reports isFinished. QTRY_VERIFY runs the event loop until then. A failing
    // QVERIFY inside only returns from this helper, so the calling test goes on to its own checks.
    QPointer<FormRequest> alive(request);
    QVERIFY(request->startAsynchronous());
    QTRY_VERIFY(alive.isNull() || alive->isFinished());
}
} // namespace

class TestFormRequest : public QObject
{
    Q_OBJECT
private slots:
    void urlEncodedBodyKeepsOrderAndEncodesEveryValue();
    void valuesSurviveTheServersFormDecoding_data();
    void valuesSurviveTheServersFormDecoding();
    void multipartSendsFieldsThenTheFilePart();
    void filePartContentTypeFollowsExtension_data();
    void filePartContentTypeFollowsExtension();
    void missingFileFailsBeforeSending();
    void replyOutcomes_data();
    void replyOutcomes();
    void unreachableServerFails();
    void startNeverCallsBackBeforeReturning();
    void cancelStopsWithoutCallback();
    void goneDelegateGetsNothing();
    void requestDeletesItselfAfterEnding();
    void exactUploadProgressCountsTheWholeBody();
    void coarseUploadProgressReportsOneUnit();
    void delegateWithoutProgressCallbacksStillHearsTheEnd();
    void requestFromInsideACallback();
};

void TestFormRequest::urlEncodedBodyKeepsOrderAndEncodesEveryValue()
{
    ServerFixture fixture;
    RequestRecorder recorder;
    // Three fields in non-alphabetical order: the body must keep insertion order and
    // percent-encode every reserved character, with '+' as %2B and space as %20, and non-ASCII
    // text as percent-encoded UTF-8.
    FormRequest *request = newRequest(fixture, &recorder,
                                      {{QStringLiteral("Zeta"), QStringLiteral("1")},
                                       {QStringLiteral("Alpha"), QStringLiteral("+86 138&x=y")},
                                       {QStringLiteral("Mid"), QStringLiteral("张三/?#%")}});
    runToEnd(request);

    // One request only, so the body was sent once and not retried.
    QCOMPARE(fixture.server().requestCount(), 1);
    const RecordedRequest received = fixture.server().lastRequest();
    QCOMPARE(received.method, QStringLiteral("POST"));
    QCOMPARE(received.path, QStringLiteral("/public/default"));
    QCOMPARE(received.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    QCOMPARE(received.body,
             QByteArray("Zeta=1&Alpha=%2B86%20138%26x%3Dy&Mid=%E5%BC%A0%E4%B8%89%2F%3F%23%25"));
    QCOMPARE(received.fieldNames(), QStringList({"Zeta", "Alpha", "Mid"}));
}

void TestFormRequest::valuesSurviveTheServersFormDecoding_data()
{
    QTest::addColumn<QString>("value");
    // Each value must read back unchanged after the server decodes the form field.
    QTest::newRow("plus in a phone number") << QStringLiteral("+8613800138000");
    QTest::newRow("spaces and separators") << QStringLiteral("a b&c=d;e");
    // "100%25" checks that an existing escape is encoded again rather than passed through, or it
    // would decode to "100%".
    QTest::newRow("percent") << QStringLiteral("100%25");
    QTest::newRow("chinese") << QStringLiteral("塔墨维，你好");
    QTest::newRow("json text") << QStringLiteral("{\"k\":[\"v 1\",\"+\"]}");
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb");
    // An empty value must still arrive as a field with empty text.
    QTest::newRow("empty") << QString();
}

void TestFormRequest::valuesSurviveTheServersFormDecoding()
{
    QFETCH(QString, value);
    ServerFixture fixture;
    RequestRecorder recorder;
    runToEnd(newRequest(fixture, &recorder, {{QStringLiteral("Param"), value}}));
    QCOMPARE(fixture.server().lastRequest().fieldText(QStringLiteral("Param")), value);
    // The raw body may hold no '+', because a literal plus would decode as a space.
    QVERIFY(!fixture.server().lastRequest().body.contains('+'));
}

void TestFormRequest::multipartSendsFieldsThenTheFilePart()
{
    ServerFixture fixture;
    // Filled with i*7 cut to a byte, so a chunk that is shifted, dropped or repeated changes the
    // bytes compared at the end.
    QByteArray picture(70000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    fixture.home().writeFile(QStringLiteral("Documents/currentImages/currentImage0.jpg"), picture);
    RequestRecorder recorder;
    FormRequest *request = newRequest(fixture, &recorder,
                                      {{QStringLiteral("MsgID"), QStringLiteral("tamor0000000")},
                                       {QStringLiteral("Phone"), QStringLiteral("+86 张")}});
    // setFile takes the full path and the field name; the part's file name must be only the last
    // path component.
    request->setFile(fixture.home().path() + QStringLiteral("/Documents/currentImages/currentImage0.jpg"),
                     QStringLiteral("Image"));
    runToEnd(request);

    // The recorder logs callback kind and tag; tag 0 is the default from newRequest.
    QCOMPARE(recorder.events, QStringList({"finished:0"}));
    const RecordedRequest received = fixture.server().lastRequest();
    QVERIFY2(received.contentType.startsWith("multipart/form-data; charset=utf-8; boundary="),
             received.contentType);
    // Multipart values travel raw, not percent-encoded.
    QCOMPARE(received.fields.size(), 2);
    // The values arrive as raw UTF-8 bytes, in the order they were added.
    QCOMPARE(received.fields.at(0), qMakePair(QStringLiteral("MsgID"), QByteArray("tamor0000000")));
    QCOMPARE(received.fields.at(1), qMakePair(QStringLiteral("Phone"), QStringLiteral("+86 张").toUtf8()));
    QCOMPARE(received.files.size(), 1);
    const RecordedFilePart &file = received.files.constFirst();
    QCOMPARE(file.fieldName, QStringLiteral("Image"));
    QCOMPARE(file.fileName, QStringLiteral("currentImage0.jpg"));
    QCOMPARE(file.contentType, QByteArray("image/jpeg"));
    QCOMPARE(file.size, qint64(picture.size()));
    QVERIFY(file.bytes == picture);
    // The file part is the last part of the body.
    const QByteArray boundary = received.contentType.mid(received.contentType.indexOf("boundary=") + 9);
    QVERIFY(received.body.endsWith("\r\n--" + boundary + "--\r\n"));
    // Fields come before the file part in the body.
    QVERIFY(received.body.indexOf("name=\"Phone\"") < received.body.indexOf("name=\"Image\""));
}

void TestFormRequest::filePartContentTypeFollowsExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contentType");
    // The content type follows the file extension regardless of case; unknown and missing
    // extensions fall back to application/octet-stream.
    QTest::newRow("jpg") << "a.jpg" << QByteArray("image/jpeg");
    QTest::newRow("upper-case JPG") << "b.JPG" << QByteArray("image/jpeg");
    QTest::newRow("png") << "c.png" << QByteArray("image/png");
    QTest::newRow("amr") << "1234.amr" << QByteArray("audio/amr");
    QTest::newRow("mp4") << "clip.mp4" << QByteArray("video/mp4");
    QTest::newRow("mov") << "clip.mov" << QByteArray("video/quicktime");
    QTest::newRow("unknown") << "data.xyz" << QByteArray("application/octet-stream");
    QTest::newRow("no extension") << "blob" << QByteArray("application/octet-stream");
}

void TestFormRequest::filePartContentTypeFollowsExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contentType);
    ServerFixture fixture;
    fixture.home().writeFile(fileName, "bytes");
    RequestRecorder recorder;
    FormRequest *request = newRequest(fixture, &recorder, {{QStringLiteral("A"), QStringLiteral("1")}});
    request->setFile(fixture.home().path() + QLatin1Char('/') + fileName, QStringLiteral("Voice"));
    runToEnd(request);
    const QList<RecordedFilePart> files = fixture.server().lastRequest().files;
    QCOMPARE(files.size(), 1);
    // The sent file name keeps its original case, even though the type lookup ignores case.
    QCOMPARE(files.constFirst().fileName, fileName);
    QCOMPARE(files.constFirst().contentType, contentType);
}

void TestFormRequest::missingFileFailsBeforeSending()
{
    ServerFixture fixture;
    RequestRecorder recorder;
    // A missing file must fail the request without any connection, both through runToEnd and
    // through a plain start.
    const QString missing = fixture.home().path() + QStringLiteral("/Audio/none.amr");

    FormRequest *first = newRequest(fixture, &recorder, {{QStringLiteral("A"), QStringLiteral("1")}}, 7);
    first->setFile(missing, QStringLiteral("Voice"));
    runToEnd(first);
    QCOMPARE(recorder.events, QStringList({"failed:7"}));

    FormRequest *async = newRequest(fixture, &recorder, {{QStringLiteral("A"), QStringLiteral("1")}}, 8);
    async->setFile(missing, QStringLiteral("Image"));
    async->startAsynchronous();
    QCOMPARE(recorder.events.size(), 1); // not before the caller has the request back
    // The failure arrives later, from the event loop.
    QVERIFY(recorder.waitForOutcomes(2));
    QCOMPARE(recorder.events, QStringList({"failed:7", "failed:8"}));

    // Waits 50 for a request to the endpoint path and expects none, then confirms the server count
    // is still zero.
    QVERIFY(fixture.nothingSentFor(RequestMatch::path(fixture.server().endpoint().path()), 50));
    QCOMPARE(fixture.server().requestCount(), 0);
}

void TestFormRequest::replyOutcomes_data()
{
    QTest::addColumn<LocalServer::Fault>("fault");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("status");
    // Any complete HTTP reply, even status 500 or an HTML page, counts as finished with its
    // status; a reply that is closed, reset, stalled, trickling or truncated counts as failed with
    // status 0.
    QTest::newRow("scripted JSON reply") << LocalServer::Fault::None << true << 200;
    QTest::newRow("status 500 is still a reply") << LocalServer::Fault::Status500 << true << 500;
    QTest::newRow("HTML page is still a reply") << LocalServer::Fault::HtmlPage << true << 200;
    QTest::newRow("closed without reply") << LocalServer::Fault::CloseWithoutReply << false << 0;
    QTest::newRow("reset") << LocalServer::Fault::Reset << false << 0;
    QTest::newRow("stalled past the deadline") << LocalServer::Fault::Stall << false << 0;
    // The trickle row must still fail within the elapsed-time bound in replyOutcomes, so slowly
    // arriving bytes cannot keep the request alive indefinitely.
    QTest::newRow("trickling past the deadline") << LocalServer::Fault::Trickle << false << 0;
    QTest::newRow("truncated body") << LocalServer::Fault::TruncatedBody << false << 0;
}

void TestFormRequest::replyOutcomes()
{
    QFETCH(LocalServer::Fault, fault);
    QFETCH(bool, finished);
    QFETCH(int, status);
    ServerFixture fixture(kShortTimeout);
    // The reply and the fault are set per action code, so only a request with Action 1101 is
    // affected.
    fixture.server().setReply(QStringLiteral("1101"), LocalServer::successReply(QVariantMap{{"Level", "3"}}));
    fixture.server().setFault(QStringLiteral("1101"), fault);
    RequestRecorder recorder;
    ParsedReply parsed;
    // The parsed reply is copied inside the callback because the request may be deleted after the
    // callback returns.
    recorder.onOutcome = [&](FormRequest *done) { parsed = done->reply(); };
    FormRequest *request =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("1101")}}, 4);

    QElapsedTimer clock;
    clock.start();
    request->startAsynchronous();
    QVERIFY(recorder.waitForOutcomes(1, 5000));
    // Upper bound on the time to any outcome: the deadline plus 1500 of slack; the message prints
    // the elapsed time on failure.
    QVERIFY2(clock.elapsed() < kShortTimeout + 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(recorder.outcomes.size(), 1);
    const RequestOutcome outcome = recorder.outcomes.constFirst();
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.tag, 4);
    QCOMPARE(outcome.statusCode, status);
    QCOMPARE(parsed.finished(), finished);
    QCOMPARE(parsed.statusCode(), status);
    if (fault == LocalServer::Fault::None) {
        // The success reply carries Value as JSON text inside a string, and valueObject must
        // decode that inner text into a map.
        QCOMPARE(outcome.response,
                 QStringLiteral("{\"Code\":\"10000\",\"Value\":\"{\\\"Level\\\":\\\"3\\\"}\"}"));
        // Read once by the transport: the screen gets the code and the payload.
        QVERIFY(parsed.isSuccess());
        QCOMPARE(parsed.valueObject(), std::optional<QVariantMap>(QVariantMap{{"Level", "3"}}));
    }
    if (fault == LocalServer::Fault::HtmlPage)
        QCOMPARE(outcome.response.toUtf8(), LocalServer::htmlPage());
    if (!finished)
        QVERIFY(outcome.response.isEmpty());
    QVERIFY(Waits::holdsFor(50, [&] { return recorder.outcomes.size() == 1; })); // one callback, never both
}

void TestFormRequest::unreachableServerFails()
{
    ServerFixture fixture;
    // Keeps the fixture's URL and only swaps in a port from a probe server that is shut down
    // again, so the connection is refused and the request must fail with a non-empty error string.
    QUrl url = fixture.server().endpoint();
    {
        LocalServer probe;
        QVERIFY(probe.start());
        url.setPort(probe.port());
    } // closed again: nothing listens there now
    RequestRecorder recorder;
    auto *request = new FormRequest(url);
    request->setDelegate(&recorder);
    request->setTag(3);
    QString error;
    recorder.onOutcome = [&](FormRequest *done) { error = done->errorString(); };
    runToEnd(request);
    QCOMPARE(recorder.events, QStringList({"failed:3"}));
    QVERIFY(!error.isEmpty());
}

void TestFormRequest::startNeverCallsBackBeforeReturning()
{
    ServerFixture fixture;
    RequestRecorder recorder;
    QPointer<FormRequest> first =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("1")}}, 1);
    QVERIFY(first->startAsynchronous());
    // Checked right after startAsynchronous returns and before any events run, so a callback made
    // during the start call would show up here.
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events, QStringList({"finished:1"}));

    FormRequest *async = newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("2")}}, 2);
    async->startAsynchronous();
    // The second start's return value is not checked, and it too must not call back before
    // returning.
    QCOMPARE(recorder.events.size(), 1);
    QVERIFY(recorder.waitForOutcomes(2));
    QCOMPARE(recorder.events, QStringList({"finished:1", "finished:2"}));
}

void TestFormRequest::cancelStopsWithoutCallback()
{
    // Cancel while the server holds the request in a stall: no callback may follow, even after the
    // deadline passes, and the request must delete itself.
    ServerFixture fixture(kShortTimeout);
    fixture.server().setFault(QStringLiteral("1"), LocalServer::Fault::Stall);
    RequestRecorder recorder;
    QPointer<FormRequest> request =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("1")}}, 1);
    request->startAsynchronous();
    QVERIFY(fixture.server().waitForRequests(1));
    request->cancel();
    // Waits past the deadline so that a late time-out callback would be caught.
    QVERIFY(Waits::holdsFor(kShortTimeout + 200, [&] { return recorder.events.isEmpty(); }));
    QVERIFY(request.isNull());

    // Cancelled before it started: nothing is sent, nothing is reported.
    QPointer<FormRequest> idle =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("2")}});
    // Cancel before start: the later start must send nothing and still end with the request
    // deleted.
    idle->cancel();
    idle->startAsynchronous();
    QVERIFY(fixture.nothingSentFor(RequestMatch::action("2"), 50));
    QVERIFY(recorder.events.isEmpty());
    // The count is still 1 from the first, stalled request.
    QCOMPARE(fixture.server().requestCount(), 1);
    QVERIFY(idle.isNull());
}

void TestFormRequest::goneDelegateGetsNothing()
{
    ServerFixture fixture;
    // The delegate is deleted while the request is in flight; the request must then end without
    // callbacks and delete itself.
    auto *screen = new RequestRecorder;
    QPointer<FormRequest> request =
        newRequest(fixture, screen, {{QStringLiteral("Action"), QStringLiteral("1")}}, 1);
    request->startAsynchronous();
    delete screen; // the screen left before the reply
    QVERIFY(fixture.server().waitForRequests(1));
    QTRY_VERIFY(request.isNull()); // ended quietly and went away
}

void TestFormRequest::requestDeletesItselfAfterEnding()
{
    ServerFixture fixture;
    RequestRecorder recorder;
    QPointer<FormRequest> first =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("1")}});
    runToEnd(first);
    // QTRY_VERIFY gives the event loop time to process a deletion scheduled after the end.
    QTRY_VERIFY(first.isNull());

    QPointer<FormRequest> async =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("2")}});
    async->startAsynchronous();
    QVERIFY(recorder.waitForOutcomes(2));
    QTRY_VERIFY(async.isNull());
}

// With accurate progress on, the upload size is reported once as the full body size, every sent
// amount is positive, and the amounts sum to that size.
void TestFormRequest::exactUploadProgressCountsTheWholeBody()
{
    ServerFixture fixture;
    fixture.home().writeFile(QStringLiteral("clip.mp4"), QByteArray(300000, 'v'));
    RequestRecorder recorder;
    FormRequest *request =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("4005")}});
    request->setFile(fixture.home().path() + QStringLiteral("/clip.mp4"), QStringLiteral("Video"));
    request->setUploadProgressDelegate(&recorder);
    request->setShowAccurateProgress(true);
    runToEnd(request);

    // The body size the server received, headers excluded, is the reference for both checks.
    const qint64 bodySize = fixture.server().lastRequest().body.size();
    QCOMPARE(recorder.uploadSizes, QList<qint64>({bodySize}));
    qint64 sent = 0;
    for (qint64 bytes : std::as_const(recorder.sentBytes)) {
        QVERIFY(bytes > 0);
        sent += bytes;
    }
    QCOMPARE(sent, bodySize);
    // The size report comes before any other event, and the finished callback comes last.
    QVERIFY(recorder.events.first().startsWith("size:"));
    QCOMPARE(recorder.events.last(), QStringLiteral("finished:0"));
}

// Without setShowAccurateProgress, progress is one unit: size 1, then sent 1, then the finished
// callback.
void TestFormRequest::coarseUploadProgressReportsOneUnit()
{
    ServerFixture fixture;
    fixture.home().writeFile(QStringLiteral("p.jpg"), QByteArray(200000, 'p'));
    RequestRecorder recorder;
    FormRequest *request =
        newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("4001")}});
    request->setFile(fixture.home().path() + QStringLiteral("/p.jpg"), QStringLiteral("Image"));
    request->setUploadProgressDelegate(&recorder);
    request->startAsynchronous();
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events, QStringList({"size:1", "sent:1", "finished:0"}));
}

void TestFormRequest::delegateWithoutProgressCallbacksStillHearsTheEnd()
{
    ServerFixture fixture;
    fixture.home().writeFile(QStringLiteral("v.amr"), QByteArray("#!AMR\n") + QByteArray(3200, 'a'));
    PlainDelegate delegate;
    FormRequest *request =
        newRequest(fixture, &delegate, {{QStringLiteral("Action"), QStringLiteral("4005")}});
    request->setFile(fixture.home().path() + QStringLiteral("/v.amr"), QStringLiteral("Voice"));
    // This progress delegate has none of the progress callbacks, and the request must still finish
    // normally and report finished exactly once.
    request->setUploadProgressDelegate(&delegate);
    request->setShowAccurateProgress(true);
    runToEnd(request);
    QCOMPARE(delegate.finished, 1);
    QCOMPARE(delegate.failed, 0);
}

void TestFormRequest::requestFromInsideACallback()
{
    // A finished callback that sends the next request (a roll-back after a failed post).
    ServerFixture fixture;
    RequestRecorder recorder;
    // A new request is started from inside the finished callback of the first; only tag 1 starts
    // another, so the chain stops at two requests.
    recorder.onOutcome = [&](FormRequest *request) {
        if (request->tag() == 1)
            newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("2015-1")}}, 2)
                ->startAsynchronous();
    };
    runToEnd(newRequest(fixture, &recorder, {{QStringLiteral("Action"), QStringLiteral("2015")}}, 1));
    QVERIFY(recorder.waitForOutcomes(2));
    QCOMPARE(recorder.events, QStringList({"finished:1", "finished:2"}));
    // Both requests reached the server, so the request started inside the callback was really
    // sent.
    QCOMPARE(fixture.server().requestCount(), 2);
}

QTEST_MAIN(TestFormRequest)
#include "tst_formrequest.moc"
