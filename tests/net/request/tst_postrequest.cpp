// The form-request builders against the local server: the envelope byte for byte, the uploads,
// that no builder waits for a reply, and the Action and Param of every convenience builder.
#include "RequestRecorder.h"
#include "ServerFixture.h"

#include "net/request/FormRequest.h"
#include "net/request/postRequest.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"

#include <QPointer>
#include <QtTest>

namespace {
// 23 printable characters, with some that must be percent-encoded.
const QString kSign = QStringLiteral("Tm0r#Sign+2016!Yixue$01");
// The four envelope fields as they open every urlencoded body, with '#', '+', '!' and '$' in kSign
// percent-encoded.
const QByteArray kEncodedHead =
    "MsgID=tamor0000000&SourceCode=202&Sign=Tm0r%23Sign%2B2016%21Yixue%2401&AppVersion=1.0.0";

// Adding 9 skips the text "boundary=", and the boundary is taken to run to the end of the header,
// as the expected Content-Type shows.
QByteArray boundaryOf(const RecordedRequest &request)
{
    return request.contentType.mid(request.contentType.indexOf("boundary=") + 9);
}

// The multipart body as it must appear on the wire: the fields in order, then the one file part.
QByteArray expectedMultipart(const QByteArray &boundary, const QList<QPair<QByteArray, QByteArray>> &fields,
                             const QByteArray &fileField, const QByteArray &fileName, const QByteArray &type,
                             const QByteArray &bytes)
{
    // Each part starts with "--" and the boundary, then its headers, a blank line, its data and
    // CRLF. The body closes with the boundary followed by "--".
    QByteArray body;
    for (const auto &field : fields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.first + "\"\r\n\r\n" +
                field.second + "\r\n";
    }
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + fileField + "\"; filename=\"" +
            fileName + "\"\r\nContent-Type: " + type + "\r\n\r\n" + bytes + "\r\n";
    body += "--" + boundary + "--\r\n";
    return body;
}

QList<QPair<QByteArray, QByteArray>> envelopeFields(const QByteArray &action, const QByteArray &param)
{
    // Multipart parts are not percent-encoded, so the Sign goes in raw. Action and Param follow
    // the four envelope fields in this order.
    return {{"MsgID", "tamor0000000"}, {"SourceCode", "202"}, {"Sign", kSign.toUtf8()},
            {"AppVersion", "1.0.0"},   {"Action", action},    {"Param", param}};
}
} // namespace

class TestPostRequest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void dictionaryRequestEnvelopeByteForByte();
    void requestWithoutArgumentsSendsEmptyParam();
    void emptyDictionarySendsEmptyObject();
    void imageUploadByteForByte();
    void voiceUploadByteForByte();
    void videoUploadHasExactProgress();
    void synchronousActionList_data();
    void synchronousActionList();
    void uploadBuildersNeverWait();
    void imageBuilderReturnsBeforeTheUploadEnds();
    void delegateIsOptionalForTheGeneralBuilder();
    void addressVariantPostsToTheGivenAddress();
    void signatureRequestHasNoParam_data();
    void signatureRequestHasNoParam();
    void uploadWithMissingFileFails();
    void arrChangeNSString_data();
    void arrChangeNSString();

private:
    // init rebuilds the fixture before each test, so every test starts with a fresh server, a
    // fresh home and a request count of zero.
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
    QString writeFile(const QString &relativePath, const QByteArray &bytes);
};

void TestPostRequest::init()
{
    // Assigning without the reset would build the new fixture first, and the old one's teardown
    // would then run after it.
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // The Sign is set after the fixture is built, because the fixture resets the configuration,
    // and every expected body contains this Sign.
    AppConfig::instance().setSign(kSign);
}

// The file lands under the fixture home, and the returned absolute path is what the upload
// builders read.
QString TestPostRequest::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    m_fixture->home().writeFile(relativePath, bytes);
    return m_fixture->home().path() + QLatin1Char('/') + relativePath;
}

// The map is sent as compact JSON in key order (Name, Phone, UserID). The non-ASCII name goes as
// UTF-8 percent escapes, and "+" goes as %2B, so the server does not read it as a space.
void TestPostRequest::dictionaryRequestEnvelopeByteForByte()
{
    RequestRecorder recorder;
    const QVariantMap params{
        {"Name", QStringLiteral("张三")}, {"Phone", "+8613800138000"}, {"UserID", "123"}};
    postRequest::postWithDictionaryParams(params, QStringLiteral("1021"), &recorder, 1);
    QVERIFY(recorder.waitForOutcomes(1));

    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    // With no address given, the general builder posts to /public/default.
    QCOMPARE(received.path, QStringLiteral("/public/default"));
    QCOMPARE(received.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    QCOMPARE(
        received.body,
        kEncodedHead +
            "&Action=1021&Param=%7B%22Name%22%3A%22%E5%BC%A0%E4%B8%89%22%2C%22Phone%22%3A%22%2B8613800138000"
            "%22%2C%22UserID%22%3A%22123%22%7D");
    // What the server reads: compact JSON, UTF-8, the "+" intact.
    QCOMPARE(received.field("Param"),
             QStringLiteral("{\"Name\":\"张三\",\"Phone\":\"+8613800138000\",\"UserID\":\"123\"}").toUtf8());
    QCOMPARE(received.fieldText("Sign"), kSign);
    // The recorder logs each delegate call with its tag, so "finished:1" means exactly one finish,
    // carrying tag 1.
    QCOMPARE(recorder.events, QStringList({"finished:1"}));
}

void TestPostRequest::requestWithoutArgumentsSendsEmptyParam()
{
    RequestRecorder recorder;
    // std::nullopt sends an empty Param, while an empty map sends "{}". Param stays a field in
    // both cases, in the order fieldNames checks.
    postRequest::postWithDictionaryParams(std::nullopt, QStringLiteral("8900"), &recorder, 2);
    QVERIFY(server().waitForRequests(1));
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.body, kEncodedHead + "&Action=8900&Param=");
    QCOMPARE(received.fieldNames(),
             QStringList({"MsgID", "SourceCode", "Sign", "AppVersion", "Action", "Param"}));
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events, QStringList({"finished:2"}));
}

void TestPostRequest::emptyDictionarySendsEmptyObject()
{
    RequestRecorder recorder;
    postRequest::postWithDictionaryParams(QVariantMap(), QStringLiteral("8900"), &recorder, 2);
    QVERIFY(server().waitForRequests(1));
    QCOMPARE(server().lastRequest().body, kEncodedHead + "&Action=8900&Param=%7B%7D");
    QVERIFY(recorder.waitForOutcomes(1));
}

// The file holds CRLF, a line that looks like a delimiter and NUL bytes. A byte-for-byte match
// therefore proves the content is copied verbatim and the real boundary differs.
void TestPostRequest::imageUploadByteForByte()
{
    QByteArray jpeg("\xFF\xD8\xFF\xE0");
    jpeg += QByteArray(5000, 'j') + "\r\n--not-a-boundary\r\n" + QByteArray(100, '\0');
    const QString path = writeFile(QStringLiteral("Documents/currentImages/currentImage0.jpg"), jpeg);
    RequestRecorder recorder;
    const QVariantMap params{
        {"UserID", "123"}, {"BusinessType", "1"}, {"BusinessID", "88"}, {"IsFinalMedia", "1"}};
    postRequest::postWithImageDataParams(params, QStringLiteral("4205"), &recorder, 5, path);
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.outcomes.constFirst().finished, true);

    const RecordedRequest received = server().lastRequest();
    const QByteArray boundary = boundaryOf(received);
    QVERIFY(!boundary.isEmpty());
    QCOMPARE(received.contentType, "multipart/form-data; charset=utf-8; boundary=" + boundary);
    // The keys appear sorted, matching the map's order, not the order in which they were written.
    const QByteArray param =
        "{\"BusinessID\":\"88\",\"BusinessType\":\"1\",\"IsFinalMedia\":\"1\",\"UserID\":\"123\"}";
    QCOMPARE(received.body, expectedMultipart(boundary, envelopeFields("4205", param), "Image",
                                              "currentImage0.jpg", "image/jpeg", jpeg));
    // Coarse progress went to the same delegate.
    QCOMPARE(recorder.events, QStringList({"size:1", "sent:1", "finished:5"}));
}

void TestPostRequest::voiceUploadByteForByte()
{
    // An "#!AMR\n" header plus 1600 bytes of filler, enough to span several progress reports.
    const QByteArray amr = QByteArray("#!AMR\n") + QByteArray(32 * 50, '\x3c');
    const QString path = writeFile(QStringLiteral("Documents/Audio/1234.amr"), amr);
    RequestRecorder recorder;
    postRequest::uploadVoiceDataParams(QVariantMap{{"UserID", "123"}, {"MediaLength", "12"}},
                                       QStringLiteral("4005"), &recorder, 6, path);
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.outcomes.size(), 1);
    QCOMPARE(recorder.events.last(), QStringLiteral("finished:6"));

    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.body,
             expectedMultipart(boundaryOf(received),
                               envelopeFields("4005", "{\"MediaLength\":\"12\",\"UserID\":\"123\"}"), "Voice",
                               "1234.amr", "audio/amr", amr));
    // Exact progress: the whole body size first, then the bytes that add up to it.
    QCOMPARE(recorder.uploadSizes, QList<qint64>({received.body.size()}));
    // The sent counts must add up to exactly the body size reported first, so no chunk is missed
    // or counted twice.
    qint64 sent = 0;
    for (qint64 bytes : std::as_const(recorder.sentBytes))
        sent += bytes;
    QCOMPARE(sent, qint64(received.body.size()));
}

void TestPostRequest::videoUploadHasExactProgress()
{
    const QString path = writeFile(QStringLiteral("tmp/video.mp4"), QByteArray(120000, 'm'));
    RequestRecorder recorder;
    // The builder returns the FormRequest itself, carrying tag 9. The file goes under the field
    // Video, named by the last segment of its path.
    QPointer<FormRequest> request = postRequest::uploadVoiceDataParamsAndMedialData(
        QVariantMap{{"UserID", "123"}}, QStringLiteral("4550"), &recorder, 9, path);
    QVERIFY(!request.isNull());
    QCOMPARE(request->tag(), 9);
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events.last(), QStringLiteral("finished:9"));
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.files.size(), 1);
    QCOMPARE(received.files.constFirst().fieldName, QStringLiteral("Video"));
    QCOMPARE(received.files.constFirst().fileName, QStringLiteral("video.mp4"));
    QCOMPARE(received.files.constFirst().size, qint64(120000));
    QCOMPARE(recorder.uploadSizes, QList<qint64>({received.body.size()}));
}

void TestPostRequest::synchronousActionList_data()
{
    // Twelve plain codes plus "2015-1" and "2020-1" are synchronous. The match is on the exact
    // string, so a longer code, another code inside the range, a sign, a prefix or empty text is
    // not.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("synchronous");
    for (const char *code :
         {"1021", "1022", "1023", "1041", "1050", "1051", "1501", "2015", "2020", "4001", "4005", "4105"})
        QTest::newRow(code) << QString::fromLatin1(code) << true;
    QTest::newRow("2015-1") << "2015-1" << true;
    QTest::newRow("2020-1") << "2020-1" << true;
    QTest::newRow("2064-1") << "2064-1" << false;
    QTest::newRow("1024") << "1024" << false;
    QTest::newRow("1020") << "1020" << false;
    QTest::newRow("8002") << "8002" << false;
    QTest::newRow("8900") << "8900" << false;
    QTest::newRow("10210 is not 1021") << "10210" << false;
    QTest::newRow("inside the range, not on the list") << "2016" << false;
    QTest::newRow("negative") << "-1021" << false;
    QTest::newRow("no digits") << "x1021" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPostRequest::synchronousActionList()
{
    QFETCH(QString, action);
    QFETCH(bool, synchronous);
    QCOMPARE(postRequest::isSynchronousAction(action), synchronous);

    // Whatever isSynchronousAction says, the builder must return before any outcome is recorded.
    RequestRecorder recorder;
    postRequest::postWithDictionaryParams(QVariantMap{{"UserID", "1"}}, action, &recorder, 1);
    // Whatever the Action, nothing waits for the reply: the builder returns first.
    QCOMPARE(recorder.outcomes.size(), 0);
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(server().lastRequest().action(), action);
}

// The uploads and the return-value builders, with and without the trailing flag, are all called
// before any reply arrives.
void TestPostRequest::uploadBuildersNeverWait()
{
    const QString voice = writeFile(QStringLiteral("Audio/a.amr"), "#!AMR\nxx");
    RequestRecorder recorder;
    // Uploads and the Actions once sent blocking return before any reply.
    postRequest::postWithVoiceDataParams(QVariantMap(), QStringLiteral("9999"), &recorder, 1, voice);
    postRequest::uploadVoiceDataParams(QVariantMap(), QStringLiteral("9999"), &recorder, 2, voice);
    postRequest::uploadVoiceDataParamsAndMedialData(QVariantMap(), QStringLiteral("9999"), &recorder, 3,
                                                    voice);
    postRequest::postWithDictionaryParamsWithReturnValue(QVariantMap(), QStringLiteral("2015"), &recorder, 4);
    postRequest::postWithDictionaryParamsWithReturnValue(QVariantMap(), QStringLiteral("2015"), &recorder, 5,
                                                         true);
    QCOMPARE(recorder.outcomes.size(), 0);
    QVERIFY(recorder.waitForOutcomes(5));
    QList<int> tags;
    for (const RequestOutcome &outcome : std::as_const(recorder.outcomes)) {
        QVERIFY(outcome.finished);
        tags << outcome.tag;
    }
    // Replies can finish in any order, so the tags are sorted before comparing.
    std::sort(tags.begin(), tags.end());
    QCOMPARE(tags, QList<int>({1, 2, 3, 4, 5}));
    // The twins send exactly what the general builder sends.
    const QList<RecordedRequest> twins = server().requestsFor(QStringLiteral("2015"));
    // Both return-value calls carry Action 2015 and must produce identical bodies.
    QCOMPARE(twins.size(), 2);
    QCOMPARE(twins.at(0).body, twins.at(1).body);
}

// 4001 and 1041 are on the synchronous list, yet the image builder still returns before either
// upload ends.
void TestPostRequest::imageBuilderReturnsBeforeTheUploadEnds()
{
    const QString image = writeFile(QStringLiteral("p.jpg"), QByteArray(1000, 'i'));
    RequestRecorder recorder;
    postRequest::postWithImageDataParams(QVariantMap{{"UserID", "1"}}, QStringLiteral("4001"), &recorder, 1,
                                         image);
    postRequest::postWithImageDataParams(QVariantMap{{"UserID", "1"}}, QStringLiteral("1041"), &recorder, 2,
                                         image);
    QVERIFY(recorder.outcomes.isEmpty());
    QVERIFY(recorder.waitForOutcomes(2));
    QCOMPARE(server().requestsFor(QStringLiteral("4001")).size(), 1);
    QCOMPARE(server().requestsFor(QStringLiteral("1041")).constFirst().files.constFirst().fieldName,
             QStringLiteral("Image"));
}

// A null delegate is accepted, and the tag is still stored on the returned request.
void TestPostRequest::delegateIsOptionalForTheGeneralBuilder()
{
    QPointer<FormRequest> request =
        postRequest::postWithDictionaryParams(QVariantMap(), QStringLiteral("1501"), nullptr, -111);
    QVERIFY(!request.isNull());
    QCOMPARE(request->tag(), -111);
    QVERIFY(request->delegate() == nullptr);
    QVERIFY(server().waitForRequests(1));
    // The QPointer becomes null if the finished request deletes itself, so either state counts as
    // done.
    QTRY_VERIFY(request.isNull() || request->isFinished());
    QCOMPARE(server().requestCount(), 1);
}

void TestPostRequest::addressVariantPostsToTheGivenAddress()
{
    RequestRecorder recorder;
    // The full URL replaces /public/default, and the trailing 7 does not reach the recorded
    // outcome.
    postRequest::postWithDictionaryParams(QVariantMap{{"A", "1"}}, QStringLiteral("1024"), &recorder,
                                          server().serverUrl() + QStringLiteral("/other/address"), 7);
    QVERIFY(recorder.waitForOutcomes(1));
    // The tag is not set.
    QCOMPARE(recorder.events, QStringList({"finished:0"}));
    QCOMPARE(server().lastRequest().path, QStringLiteral("/other/address"));
    QCOMPARE(server().lastRequest().body, kEncodedHead + "&Action=1024&Param=%7B%22A%22%3A%221%22%7D");
}

void TestPostRequest::signatureRequestHasNoParam_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("sent");
    // An empty or null Action both fall back to 9001, while a given Action is sent as it is.
    QTest::newRow("empty text") << QStringLiteral("") << QByteArray("9001");
    QTest::newRow("none") << QString() << QByteArray("9001");
    QTest::newRow("given") << QStringLiteral("9002") << QByteArray("9002");
}

void TestPostRequest::signatureRequestHasNoParam()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, sent);
    RequestRecorder recorder;
    postRequest::getSignatureAuthorization(action, &recorder, 3);
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events, QStringList({"finished:3"}));
    QCOMPARE(server().lastRequest().body, kEncodedHead + "&Action=" + sent);
    // Unlike the 8900 request, which sends an empty Param, this body has no Param field at all.
    QVERIFY(!server().lastRequest().hasField(QStringLiteral("Param")));
}

// A missing file fails through the delegate with its tag, and no request is made.
void TestPostRequest::uploadWithMissingFileFails()
{
    RequestRecorder recorder;
    postRequest::uploadVoiceDataParams(QVariantMap(), QStringLiteral("4005"), &recorder, 4,
                                       m_fixture->home().path() + QStringLiteral("/Audio/gone.amr"));
    QVERIFY(recorder.waitForOutcomes(1));
    QCOMPARE(recorder.events, QStringList({"failed:4"}));
    // The image part is always attached: no path at all is a missing file, not a plain form.
    postRequest::postWithImageDataParams(QVariantMap(), QStringLiteral("4205"), &recorder, 5, QString());
    QVERIFY(recorder.waitForOutcomes(2));
    QCOMPARE(recorder.events, QStringList({"failed:4", "failed:5"}));
    // The fixture's check confirms neither Action reached the server, and the total request count
    // stays zero.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"4005", "4205"}), 20));
    QCOMPARE(server().requestCount(), 0);
}

void TestPostRequest::arrChangeNSString_data()
{
    // Items are joined with commas, empty items keep their place, and an empty list gives empty
    // text.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("joined");
    QTest::newRow("three") << QStringList({"12", "7", "30"}) << "12,7,30";
    QTest::newRow("one") << QStringList({"12"}) << "12";
    QTest::newRow("empty") << QStringList() << "";
    QTest::newRow("empty items kept") << QStringList({"a", "", "b"}) << "a,,b";
}

void TestPostRequest::arrChangeNSString()
{
    QFETCH(QStringList, list);
    QFETCH(QString, joined);
    QCOMPARE(postRequest::arrChangeNSString(list), joined);
}

QTEST_MAIN(TestPostRequest)
#include "tst_postrequest.moc"
