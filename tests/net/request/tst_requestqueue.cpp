// The request queue under both transports, against a misbehaving local server: one deadline
// that no trickle stretches, stalled requests that never starve healthy ones, a POST that
// reaches the server at most once, in-flight and latest keys, and replies for owners that left.
#include "RequestRecorder.h"
#include "ServerFixture.h"
#include "Waits.h"

#include "net/request/FormRequest.h"
#include "net/request/RequestEnvelope.h"
#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "platform/services/AppConfig.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

namespace {
enum class Transport
{
    Form,
    Dictionary
};

// What came back for one post, whichever transport carried it.
struct Outcome
{
    bool ended = false;
    bool replied = false; // an HTTP reply arrived whole
    QByteArray body;
    qint64 elapsedMs = 0;
};

// Sends one envelope with the given Action through a transport and records the outcome. Form
// requests report to their own delegate; dictionary posts go through one client, as a screen's.
class Sender : public QObject
{
public:
    explicit Sender(Transport transport) : m_transport(transport) { m_clock.start(); }

    // False when the post was not sent (its in-flight key is under way).
    bool send(const QString &action, const SendOptions &options = {})
    {
        const int index = int(outcomes.size());
        outcomes.append(Outcome());
        if (m_transport == Transport::Form) {
            auto *request = new FormRequest(AppConfig::instance().endpoint());
            request->addPostValues(RequestEnvelope::fields(action, QVariantMap()));
            auto *recorder = new RequestRecorder(this);
            recorder->onOutcome = [this, index](FormRequest *done) {
                record(index, !done->didFail(), done->responseData());
            };
            request->setDelegate(recorder);
            request->setSendOptions(options);
            return request->startAsynchronous();
        }
        return client.post(
            SessionLinkPostRequest::getSessionLinkParametersAction(action, {}),
            [this, index](const ParsedReply &reply) { record(index, true, reply.raw()); },
            [this, index](const ParsedReply &reply) { record(index, reply.finished(), reply.raw()); },
            options);
    }

    int ended() const
    {
        return int(
            std::count_if(outcomes.cbegin(), outcomes.cend(), [](const Outcome &o) { return o.ended; }));
    }
    int replied() const
    {
        return int(
            std::count_if(outcomes.cbegin(), outcomes.cend(), [](const Outcome &o) { return o.replied; }));
    }

    QList<Outcome> outcomes;
    SessionClient client;

private:
    void record(int index, bool replied, const QByteArray &body)
    {
        Outcome &outcome = outcomes[index];
        QVERIFY2(!outcome.ended, "a second outcome for one post");
        outcome = {true, replied, body, m_clock.elapsed()};
    }

    Transport m_transport;
    QElapsedTimer m_clock;
};

// The server answers the Action with a success, but only after msecs.
void answerSlowly(LocalServer &server, const QString &action, int msecs)
{
    server.setReply(action, LocalServer::successReply());
    server.setFault(action, LocalServer::Fault::Slow);
    server.setSlowDelay(msecs);
}

void addTransports()
{
    QTest::addColumn<Transport>("transport");
    QTest::newRow("form") << Transport::Form;
    QTest::newRow("dictionary") << Transport::Dictionary;
}
} // namespace

Q_DECLARE_METATYPE(Transport)

class TestRequestQueue : public QObject
{
    Q_OBJECT
private slots:
    void trickleCannotStretchTheDeadline_data() { addTransports(); }
    void trickleCannotStretchTheDeadline();
    void stalledRequestsNeverStarveHealthyOnes_data() { addTransports(); }
    void stalledRequestsNeverStarveHealthyOnes();
    void deadlineStartsWhenARequestIsSent_data() { addTransports(); }
    void deadlineStartsWhenARequestIsSent();
    void postReachesTheServerAtMostOnce_data();
    void postReachesTheServerAtMostOnce();
    void inFlightKeySendsOneAtATime_data() { addTransports(); }
    void inFlightKeySendsOneAtATime();
    void inFlightKeySpansBothTransports();
    void latestKeyAppliesOnlyTheNewestReply_data() { addTransports(); }
    void latestKeyAppliesOnlyTheNewestReply();
    void goneOwnerHearsNothing_data() { addTransports(); }
    void goneOwnerHearsNothing();
};

void TestRequestQueue::trickleCannotStretchTheDeadline()
{
    QFETCH(Transport, transport);
    constexpr int kDeadline = 600;
    ServerFixture fixture(kDeadline);
    // A whole reply would take 40 x 100 ms; every byte comes well within the deadline.
    fixture.server().setReply(QStringLiteral("2003"), QByteArray(40, ' ') + LocalServer::successReply());
    fixture.server().setFault(QStringLiteral("2003"), LocalServer::Fault::Trickle);
    fixture.server().setTrickleInterval(100);
    Sender sender(transport);
    QVERIFY(sender.send(QStringLiteral("2003")));

    QTRY_COMPARE_WITH_TIMEOUT(sender.ended(), 1, 5000);
    const Outcome outcome = sender.outcomes.constFirst();
    QVERIFY(!outcome.replied);
    QVERIFY2(outcome.elapsedMs >= kDeadline - 50 && outcome.elapsedMs < kDeadline + 1500,
             qPrintable(QString::number(outcome.elapsedMs)));
    // The client let go of the connection; the server is not left trickling into nothing.
    QTRY_COMPARE(fixture.server().heldConnections(), 0);
}

void TestRequestQueue::stalledRequestsNeverStarveHealthyOnes()
{
    QFETCH(Transport, transport);
    constexpr int kDeadline = 400;
    constexpr int kPosts = 200;
    ServerFixture fixture(kDeadline);
    fixture.server().setDefaultReply(LocalServer::successReply());
    // Every tenth Action stalls.
    QStringList actions;
    for (int i = 0; i < kPosts; ++i) {
        actions << QStringLiteral("7%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i % 10 == 3)
            fixture.server().setFault(actions.last(), LocalServer::Fault::Stall);
    }
    int mostSentAtOnce = 0;
    connect(&fixture.server(), &LocalServer::requestRecorded, this,
            [&] { mostSentAtOnce = qMax(mostSentAtOnce, RequestQueue::sentCount()); });
    Sender sender(transport);
    for (const QString &action : std::as_const(actions))
        QVERIFY(sender.send(action));

    QTRY_COMPARE_WITH_TIMEOUT(sender.ended(), kPosts, 20000);
    // Every post reached the server, the stalled ones too; only those failed.
    QCOMPARE(fixture.server().requestCount(), kPosts);
    QStringList received;
    for (const RecordedRequest &request : fixture.server().requests())
        received << request.action();
    received.sort();
    QCOMPARE(received, actions);
    QCOMPARE(sender.replied(), kPosts - kPosts / 10);
    for (int i = 0; i < kPosts; ++i)
        QCOMPARE(sender.outcomes.at(i).replied, i % 10 != 3);
    QVERIFY2(mostSentAtOnce <= RequestQueue::kMaxInFlightPerServer,
             qPrintable(QString::number(mostSentAtOnce)));
    QCOMPARE(RequestQueue::sentCount(), 0);
    QCOMPARE(RequestQueue::waitingCount(), 0);
}

void TestRequestQueue::deadlineStartsWhenARequestIsSent()
{
    QFETCH(Transport, transport);
    constexpr int kDeadline = 1000; // the healthy request's own reply must fit in it on a loaded machine
    ServerFixture fixture(kDeadline);
    fixture.server().setFault(QStringLiteral("9999"), LocalServer::Fault::Stall);
    fixture.server().setReply(QStringLiteral("1300"), LocalServer::successReply());
    Sender sender(transport);
    for (int i = 0; i < RequestQueue::kMaxInFlightPerServer; ++i)
        QVERIFY(sender.send(QStringLiteral("9999")));
    // Queued behind six stalled requests: it waits a whole deadline before it can go out.
    QVERIFY(sender.send(QStringLiteral("1300")));
    QCOMPARE(RequestQueue::waitingCount(), 1);

    QTRY_VERIFY_WITH_TIMEOUT(sender.outcomes.constLast().ended, 5000);
    const Outcome healthy = sender.outcomes.constLast();
    QVERIFY(healthy.replied);
    QCOMPARE(healthy.body, LocalServer::successReply());
    QVERIFY2(healthy.elapsedMs >= kDeadline - 50, qPrintable(QString::number(healthy.elapsedMs)));
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("1300")).size(), 1);
    QCOMPARE(sender.ended(), RequestQueue::kMaxInFlightPerServer + 1);
}

void TestRequestQueue::postReachesTheServerAtMostOnce_data()
{
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<LocalServer::Fault>("fault");
    QTest::newRow("form, closed without reply") << Transport::Form << LocalServer::Fault::CloseWithoutReply;
    QTest::newRow("form, reset") << Transport::Form << LocalServer::Fault::Reset;
    QTest::newRow("dictionary, closed without reply")
        << Transport::Dictionary << LocalServer::Fault::CloseWithoutReply;
    QTest::newRow("dictionary, reset") << Transport::Dictionary << LocalServer::Fault::Reset;
}

void TestRequestQueue::postReachesTheServerAtMostOnce()
{
    QFETCH(Transport, transport);
    QFETCH(LocalServer::Fault, fault);
    ServerFixture fixture(2000);
    fixture.server().setReply(QStringLiteral("1300"), LocalServer::successReply());
    fixture.server().setFault(QStringLiteral("2020"), fault);
    Sender sender(transport);
    // A healthy exchange first, so the next post goes over a kept-alive connection.
    QVERIFY(sender.send(QStringLiteral("1300")));
    QTRY_COMPARE(sender.ended(), 1);
    QVERIFY(sender.outcomes.constFirst().replied);

    QVERIFY(sender.send(QStringLiteral("2020")));
    QTRY_COMPARE(sender.ended(), 2);
    QVERIFY(!sender.outcomes.constLast().replied);
    // Give a replay every chance to arrive.
    QVERIFY(fixture.nothingSentFor(RequestMatch::action("2020"), 300));
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("2020")).size(), 1);

    // The connection is gone; the next post still goes out, once.
    QVERIFY(sender.send(QStringLiteral("1300")));
    QTRY_COMPARE(sender.ended(), 3);
    QVERIFY(sender.outcomes.constLast().replied);
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("1300")).size(), 2);
}

void TestRequestQueue::inFlightKeySendsOneAtATime()
{
    QFETCH(Transport, transport);
    ServerFixture fixture;
    answerSlowly(fixture.server(), QStringLiteral("1011"), 200);
    const SendOptions once = SendOptions::inFlight(QStringLiteral("sign-in"));
    Sender sender(transport);

    QVERIFY(sender.send(QStringLiteral("1011"), once));
    QVERIFY(RequestQueue::isUnderWay(QStringLiteral("sign-in")));
    QVERIFY(!sender.send(QStringLiteral("1011"), once));
    // Without the key, the same Action goes out beside it.
    QVERIFY(sender.send(QStringLiteral("1011")));
    QTRY_COMPARE(sender.outcomes.at(0).ended && sender.outcomes.at(2).ended, true);
    QVERIFY(!RequestQueue::isUnderWay(QStringLiteral("sign-in")));
    QVERIFY(!sender.outcomes.at(1).ended); // the refused post never calls back
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("1011")).size(), 2);

    // Once the first has ended, the key is free again.
    QVERIFY(sender.send(QStringLiteral("1011"), once));
    QTRY_VERIFY(sender.outcomes.constLast().replied);
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("1011")).size(), 3);
    QVERIFY(Waits::holdsFor(50, [&] { return !sender.outcomes.at(1).ended; }));
}

void TestRequestQueue::inFlightKeySpansBothTransports()
{
    ServerFixture fixture(400);
    fixture.server().setFault(QStringLiteral("1015"), LocalServer::Fault::Stall);
    const SendOptions once = SendOptions::inFlight(QStringLiteral("daily-sign-in"));
    Sender form(Transport::Form);
    Sender dictionary(Transport::Dictionary);
    QVERIFY(form.send(QStringLiteral("1015"), once));
    QVERIFY(!dictionary.send(QStringLiteral("1015"), once));
    // A failure frees the key as well.
    QTRY_COMPARE_WITH_TIMEOUT(form.ended(), 1, 3000);
    QVERIFY(dictionary.send(QStringLiteral("1015"), once));
    QVERIFY(!form.send(QStringLiteral("1015"), once));
    QTRY_COMPARE_WITH_TIMEOUT(dictionary.ended(), 1, 3000);
    QCOMPARE(fixture.server().requestsFor(QStringLiteral("1015")).size(), 2);
}

void TestRequestQueue::latestKeyAppliesOnlyTheNewestReply()
{
    QFETCH(Transport, transport);
    ServerFixture fixture;
    answerSlowly(fixture.server(), QStringLiteral("2003"), 200);
    const SendOptions newest = SendOptions::latest(QStringLiteral("themes"));
    Sender sender(transport);
    QVERIFY(sender.send(QStringLiteral("2003"), newest));
    QVERIFY(fixture.server().waitForRequests(1));
    // A pull to refresh while the first load is still out.
    QVERIFY(sender.send(QStringLiteral("2003"), newest));
    // Another list's load is not touched.
    QVERIFY(sender.send(QStringLiteral("2003"), SendOptions::latest(QStringLiteral("videos"))));

    QTRY_VERIFY(sender.outcomes.at(1).ended && sender.outcomes.at(2).ended);
    QVERIFY(sender.outcomes.at(1).replied);
    QVERIFY(sender.outcomes.at(2).replied);
    QVERIFY(Waits::holdsFor(300, [&] { return !sender.outcomes.at(0).ended; }));
}

void TestRequestQueue::goneOwnerHearsNothing()
{
    QFETCH(Transport, transport);
    ServerFixture fixture;
    answerSlowly(fixture.server(), QStringLiteral("1101"), 150);
    bool called = false;
    QPointer<QObject> screen = new QObject;
    if (transport == Transport::Form) {
        auto *delegate = new RequestRecorder(screen);
        delegate->onOutcome = [&](FormRequest *) { called = true; };
        auto *request = new FormRequest(AppConfig::instance().endpoint());
        request->addPostValues(RequestEnvelope::fields(QStringLiteral("1101"), QVariantMap()));
        request->setDelegate(delegate);
        QVERIFY(request->startAsynchronous());
    } else {
        auto *client = new SessionClient(screen);
        auto mark = [&](const ParsedReply &) { called = true; };
        QVERIFY(client->post(
            SessionLinkPostRequest::getSessionLinkParametersAction(QStringLiteral("1101"), {}), mark, mark));
    }
    QVERIFY(fixture.server().waitForRequests(1));
    delete screen.data(); // the screen left while its reply was on the way
    QVERIFY(Waits::holdsFor(400, [&] { return !called; }));
    QCOMPARE(RequestQueue::sentCount(), 0);
}

QTEST_MAIN(TestRequestQueue)
#include "tst_requestqueue.moc"
