// The teacher-student and remark requests against the local server: the Action and Param of
// each on the wire, and the reply's "Value" handed back as read.
#include "ServerFixture.h"

#include "personal/RelationshipRequests.h"

#include <QtTest>

#include <functional>

using RelationshipAsk = std::function<bool(RelationshipRequests &requests, int &answers)>;
// Registering the std::function alias lets it travel as a QTest data column; each row's lambda
// sends one request and returns whether the call accepted it.
Q_DECLARE_METATYPE(RelationshipAsk)

namespace {
// The answer only counts its calls. It captures the counter by reference, so the counter must
// outlive the request; onTheWire keeps it alive by waiting on it before returning.
RelationshipRequests::Answer<RelationshipRequests::ValueResult> countRelationshipAnswer(int &answers)
{
    return [&answers](const RelationshipRequests::ValueResult &) { ++answers; };
}
} // namespace

class TestRelationshipRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onTheWire_data();
    void onTheWire();
    void valueIsHandedBack();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestRelationshipRequests::init()
{
    // If the new fixture were assigned directly, it would be built first, and the old one's
    // teardown would then undo the configuration the new one had just set up.
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // Any action without its own reply gets the success reply, so every row in onTheWire is
    // answered without any setup per action.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestRelationshipRequests::cleanup()
{
    m_fixture.reset();
}

void TestRelationshipRequests::onTheWire_data()
{
    QTest::addColumn<RelationshipAsk>("ask");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("param");
    using R = RelationshipRequests;
    // The first argument goes out as UserID and the second as ToUserID.
    QTest::newRow("userRelationshipUserID") << RelationshipAsk([](R &r, int &n) {
        return r.userRelationshipUserID("u", "v", countRelationshipAnswer(n));
    }) << "3100" << QVariantMap{{"UserID", "u"}, {"ToUserID", "v"}};
    QTest::newRow("establishRelationshipUserID") << RelationshipAsk([](R &r, int &n) {
        return r.establishRelationshipUserID("u", "2", "v", "1", "0", "hi", countRelationshipAnswer(n));
    }) << "3101" << QVariantMap{{"UserID", "u"},     {"UserType", "2"}, {"ToUserID", "v"},
                                {"ToUserType", "1"}, {"SetType", "0"},  {"ToUserMsg", "hi"}};
    // This call takes its ids the other way round: its first argument "to" goes out as ToUserID
    // and its second "me" as UserID.
    QTest::newRow("getRemarksWithUserID") << RelationshipAsk([](R &r, int &n) {
        return r.getRemarksWithUserID("to", "me", "note", countRelationshipAnswer(n));
    }) << "3107" << QVariantMap{{"UserID", "me"}, {"ToUserID", "to"}, {"ToUserNote", "note"}};
    QTest::newRow("getRemarksWithToUserID")
        << RelationshipAsk([](R &r, int &n) {
               return r.getRemarksWithToUserID("to", "me", "note", "c1", countRelationshipAnswer(n));
           })
        << "3105"
        << QVariantMap{{"UserID", "me"}, {"ToUserID", "to"}, {"ToUserNote", "note"}, {"ClassID", "c1"}};
    QTest::newRow("getTeacherClassUserID") << RelationshipAsk([](R &r, int &n) {
        return r.getTeacherClassUserID("u", countRelationshipAnswer(n));
    }) << "3280" << QVariantMap{{"UserID", "u"}};
}

void TestRelationshipRequests::onTheWire()
{
    QFETCH(RelationshipAsk, ask);
    QFETCH(QString, action);
    QFETCH(QVariantMap, param);
    QObject owner;
    RelationshipRequests requests(&owner);
    int answers = 0;
    // The return value only says the request was accepted; the answer is counted later, so the
    // count is polled with QTRY.
    QVERIFY(ask(requests, answers));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), action);
    QCOMPARE(received.param(), param);
    // Each call sends exactly one request with a plain body, not a multipart one.
    QVERIFY(!received.isMultipart());
}

void TestRelationshipRequests::valueIsHandedBack()
{
    // "Value" here is a JSON string that holds an array, not an array, so the payload list is only
    // there if the string was parsed.
    server().setReply(
        QStringLiteral("3280"),
        QByteArray(R"({"Code":"10000","Value":"[{\"ClassID\":\"c1\",\"ClassName\":\"素描一班\"}]"})"));
    QObject owner;
    RelationshipRequests requests(&owner);
    // The optional tells "no answer yet" apart from an answer whose payload is empty.
    std::optional<RelationshipRequests::ValueResult> got;
    QVERIFY(requests.getTeacherClassUserID(
        QStringLiteral("t1"), [&got](const RelationshipRequests::ValueResult &result) { got = result; }));
    QTRY_VERIFY(got.has_value());
    QVERIFY(got->succeeded());
    // "Value" comes back as the server's convention reads it: JSON text parsed once more.
    const QVariantList classes = got->payload.toList();
    QCOMPARE(classes.size(), 1);
    QCOMPARE(classes.constFirst().toMap().value("ClassName").toString(), QStringLiteral("素描一班"));
}

QTEST_MAIN(TestRelationshipRequests)
#include "tst_relationshiprequests.moc"
