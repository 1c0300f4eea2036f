// The dictionary transport: the envelope as a dictionary and the session client that posts it.
#include "ServerFixture.h"
#include "Waits.h"

#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "platform/services/AppConfig.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// Used as the fixture deadline where a post is expected to fail or stall. Failures must come back
// within this plus 1500 ms.
constexpr int kShortTimeout = 300;

// Collects the callbacks of one or more posts.
struct Outcomes
{
    QList<QVariantMap> successes;
    QStringList failures;
    // Total callbacks so far, so each test can wait for exactly one outcome per post.
    int count() const { return int(successes.size() + failures.size()); }
    // The returned callback captures this, so the Outcomes must outlive every post it is handed
    // to.
    SessionClient::Success success()
    {
        return [this](const QVariantMap &reply) { successes << reply; };
    }
    SessionClient::Failure failure()
    {
        return [this](const QString &error) { failures << error; };
    }
};
} // namespace

class TestSessionLinkPostRequest : public QObject
{
    Q_OBJECT
private slots:
    void envelopeDictionaryHoldsTheSixFields();
    void emptyArgumentsGiveEmptyObject();
    void postSendsTheEnvelopeAndDecodesTheReply();
    void failures_data();
    void failures();
    void refusalCodeIsStillASuccessfulExchange();
    void destroyedClientCallsNothing();
    void cancelAllCallsNothing();
};

// The envelope is a flat map of six string fields. Param is the arguments as compact JSON with
// keys in sorted order (LabelList, Name, UserID), nested lists kept and non-ASCII text left
// unescaped.
void TestSessionLinkPostRequest::envelopeDictionaryHoldsTheSixFields()
{
    TestHome home;
    // The configured sign is copied into the Sign field as it stands.
    AppConfig::instance().setSign(QStringLiteral("Tm0r#Sign+2016!Yixue$01"));
    const QVariantMap envelope = SessionLinkPostRequest::getSessionLinkParametersAction(
        QStringLiteral("8100"), QVariantMap{{"UserID", "123"},
                                            {"Name", QStringLiteral("张三")},
                                            {"LabelList", QVariantList{"1", "2"}}});
    const QVariantMap expected{
        {"MsgID", "tamor0000000"},
        {"SourceCode", "202"},
        {"Sign", "Tm0r#Sign+2016!Yixue$01"},
        {"AppVersion", "1.0.0"},
        {"Action", "8100"},
        {"Param", QStringLiteral("{\"LabelList\":[\"1\",\"2\"],\"Name\":\"张三\",\"UserID\":\"123\"}")},
    };
    QCOMPARE(envelope, expected);
}

// No arguments gives the text {} in Param, not an empty string. Action is passed through as given,
// hyphen included.
void TestSessionLinkPostRequest::emptyArgumentsGiveEmptyObject()
{
    TestHome home;
    const QVariantMap envelope =
        SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("2064-1"), {});
    QCOMPARE(envelope.value("Param").toString(), QStringLiteral("{}"));
    QCOMPARE(envelope.value("Action").toString(), QStringLiteral("2064-1"));
}

// The post goes to /public/default as a UTF-8 form. Its field names are exactly the six envelope
// keys, and each field's text equals the envelope value.
void TestSessionLinkPostRequest::postSendsTheEnvelopeAndDecodesTheReply()
{
    ServerFixture fixture;
    // The reply nests a list of objects. The decoded Value text below shows its keys re-serialized
    // in sorted order, IsUnLock before RoleType.
    const QVariantMap rights{{"RoleList", QVariantList{QVariantMap{{"RoleType", 40}, {"IsUnLock", 1}}}}};
    fixture.server().setReply(QStringLiteral("8100"), LocalServer::successReply(rights));
    SessionClient client;
    Outcomes outcomes;
    const QVariantMap envelope = SessionLinkPostRequest::getSessionLinkParametersAction(
        QStringLiteral("8100"), QVariantMap{{"UserID", "123"}, {"Phone", "+86 138"}});
    client.post(envelope, outcomes.success(), outcomes.failure());
    QTRY_COMPARE(outcomes.count(), 1);

    const RecordedRequest received = fixture.server().lastRequest();
    QCOMPARE(received.path, QStringLiteral("/public/default"));
    QCOMPARE(received.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    QStringList names = received.fieldNames();
    names.sort();
    QCOMPARE(names, QStringList({"Action", "AppVersion", "MsgID", "Param", "Sign", "SourceCode"}));
    for (auto it = envelope.cbegin(); it != envelope.cend(); ++it)
        QCOMPARE(received.fieldText(it.key()), it.value().toString());
    // param() decodes the Param field back to a map, so the arguments survive form encoding,
    // including the plus sign and space in Phone.
    QCOMPARE(received.param(), QVariantMap({{"UserID", "123"}, {"Phone", "+86 138"}}));

    QCOMPARE(outcomes.successes.size(), 1);
    // The success callback gets the outer reply map; Value stays as text for the reader to decode.
    QCOMPARE(outcomes.successes.constFirst().value("Code").toString(), QStringLiteral("10000"));
    QCOMPARE(outcomes.successes.constFirst().value("Value").toString(),
             QStringLiteral("{\"RoleList\":[{\"IsUnLock\":1,\"RoleType\":40}]}"));
}

// Each row is either a server fault, or a plain reply body that is not a JSON object. Every row
// must end in exactly one failure.
void TestSessionLinkPostRequest::failures_data()
{
    QTest::addColumn<LocalServer::Fault>("fault");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("HTML page") << LocalServer::Fault::HtmlPage << QByteArray();
    QTest::newRow("status 500") << LocalServer::Fault::Status500 << QByteArray();
    QTest::newRow("closed without reply") << LocalServer::Fault::CloseWithoutReply << QByteArray();
    QTest::newRow("stalled") << LocalServer::Fault::Stall << QByteArray();
    QTest::newRow("truncated") << LocalServer::Fault::TruncatedBody << QByteArray();
    QTest::newRow("JSON list") << LocalServer::Fault::None << QByteArray("[{\"Code\":\"10000\"}]");
    QTest::newRow("plain text") << LocalServer::Fault::None << QByteArray("OK");
    QTest::newRow("empty body") << LocalServer::Fault::None << QByteArray("");
}

void TestSessionLinkPostRequest::failures()
{
    QFETCH(LocalServer::Fault, fault);
    QFETCH(QByteArray, body);
    ServerFixture fixture(kShortTimeout);
    fixture.server().setFault(QStringLiteral("8100"), fault);
    // The body column is used only when there is no fault; then it is the reply sent.
    if (fault == LocalServer::Fault::None)
        fixture.server().setReply(QStringLiteral("8100"), body);
    SessionClient client;
    Outcomes outcomes;
    QElapsedTimer clock;
    clock.start();
    client.post(SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("8100"), {}),
                outcomes.success(), outcomes.failure());
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.count(), 1, 5000);
    // Even a stalled reply must end by the deadline, with 1500 ms of slack for a loaded machine.
    QVERIFY(clock.elapsed() < kShortTimeout + 1500);
    QCOMPARE(outcomes.failures.size(), 1);
    QVERIFY(!outcomes.failures.constFirst().isEmpty());
    // After its callback the post is no longer pending. The 50 ms wait that follows checks that no
    // second callback follows the failure.
    QCOMPARE(client.pendingCount(), 0);
    QVERIFY(Waits::holdsFor(50, [&] { return outcomes.count() == 1; }));
}

// Code 10001 still arrives through the success callback, with the code left for the caller to
// test.
void TestSessionLinkPostRequest::refusalCodeIsStillASuccessfulExchange()
{
    // The transport only decodes; telling codes apart is the reader's business.
    ServerFixture fixture;
    fixture.server().setReply(QStringLiteral("1300"), LocalServer::codeReply(QStringLiteral("10001")));
    SessionClient client;
    Outcomes outcomes;
    client.post(SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("1300"), {}),
                outcomes.success(), outcomes.failure());
    QTRY_COMPARE(outcomes.count(), 1);
    QCOMPARE(outcomes.successes.size(), 1);
    QCOMPARE(outcomes.successes.constFirst().value("Code").toString(), QStringLiteral("10001"));
}

// Deleting the client while its post is in flight must drop the callbacks: none arrives within 200
// ms.
void TestSessionLinkPostRequest::destroyedClientCallsNothing()
{
    ServerFixture fixture;
    Outcomes outcomes;
    auto *client = new SessionClient;
    client->post(SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("1300"), {}),
                 outcomes.success(), outcomes.failure());
    delete client; // the screen that owned it went away
    QVERIFY(Waits::holdsFor(200, [&] { return outcomes.count() == 0; }));
}

// Two posts stall. waitForRequests makes sure both reached the server before cancelAll. Afterwards
// no callback comes even past the deadline plus 200 ms, so cancelled posts do not later fail by
// timeout either.
void TestSessionLinkPostRequest::cancelAllCallsNothing()
{
    ServerFixture fixture(kShortTimeout);
    fixture.server().setFault(QStringLiteral("1300"), LocalServer::Fault::Stall);
    SessionClient client;
    Outcomes outcomes;
    for (int i = 0; i < 2; ++i)
        client.post(SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("1300"), {}),
                    outcomes.success(), outcomes.failure());
    QCOMPARE(client.pendingCount(), 2);
    QVERIFY(fixture.server().waitForRequests(2));
    client.cancelAll();
    QCOMPARE(client.pendingCount(), 0);
    QVERIFY(Waits::holdsFor(kShortTimeout + 200, [&] { return outcomes.count() == 0; }));
}

QTEST_MAIN(TestSessionLinkPostRequest)
#include "tst_sessionlinkpostrequest.moc"
