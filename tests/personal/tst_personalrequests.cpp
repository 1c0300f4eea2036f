// The personal request class against the local server: following another user, the Action and
// Param on the wire.
#include "ServerFixture.h"

#include "personal/PersonalRequests.h"

#include <QtTest>

#include <functional>

using PersonalAsk = std::function<bool(PersonalRequests &requests, int &answers)>;
// Registers the std::function type so that it can be used as a QTest data column.
Q_DECLARE_METATYPE(PersonalAsk)

namespace {
PersonalRequests::Answer<PersonalRequests::RecordResult> countPersonalAnswer(int &answers)
{
    // The lambda keeps a reference to the caller's counter, so that counter must outlive the
    // request. Each test keeps it on the stack until its QTRY wait ends.
    return [&answers](const PersonalRequests::RecordResult &) { ++answers; };
}
} // namespace

class TestPersonalRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsOnTheWire_data();
    void followsOnTheWire();
    void secondFollowWhileOneIsOutSendsNothing();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestPersonalRequests::init()
{
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // Any action without its own reply gets a plain success reply.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestPersonalRequests::cleanup()
{
    m_fixture.reset();
}

void TestPersonalRequests::followsOnTheWire_data()
{
    QTest::addColumn<PersonalAsk>("ask");
    QTest::addColumn<QString>("action");
    using R = PersonalRequests;
    // Each row pairs a follow call with the action code it must send. All three rows expect the
    // same AttUserID and UserID params.
    QTest::newRow("AttentionUser") << PersonalAsk([](R &r, int &n) {
        return r.AttentionUser("a", "s", countPersonalAnswer(n));
    }) << "3003";
    QTest::newRow("AttentionUserCancel")
        << PersonalAsk([](R &r, int &n) { return r.AttentionUserCancel("a", "s", countPersonalAnswer(n)); })
        << "3004";
    QTest::newRow("GetAttentionState")
        << PersonalAsk([](R &r, int &n) { return r.GetAttentionState("a", "s", countPersonalAnswer(n)); })
        << "3006";
}

void TestPersonalRequests::followsOnTheWire()
{
    QFETCH(PersonalAsk, ask);
    QFETCH(QString, action);
    QObject owner;
    PersonalRequests requests(&owner);
    int answers = 0;
    QVERIFY(ask(requests, answers));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    QCOMPARE(server().lastRequest().action(), action);
    // The first argument goes out as AttUserID and the second as UserID.
    QCOMPARE(server().lastRequest().param(), QVariantMap({{"AttUserID", "a"}, {"UserID", "s"}}));
}

void TestPersonalRequests::secondFollowWhileOneIsOutSendsNothing()
{
    QObject owner;
    PersonalRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.AttentionUser(QStringLiteral("a"), QStringLiteral("s"), countPersonalAnswer(answers)));
    // While the follow is still outstanding, the cancel call returns false, and no "3004" request
    // reaches the server.
    QVERIFY(!requests.AttentionUserCancel(QStringLiteral("a"), QStringLiteral("s"),
                                          countPersonalAnswer(answers)));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestsFor(QStringLiteral("3004")).size(), 0);
}

QTEST_MAIN(TestPersonalRequests)
#include "tst_personalrequests.moc"
