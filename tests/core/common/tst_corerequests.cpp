// The core request class against the local server: the new-message state's and the points-shop
// address's Action and Param on the wire.
#include "ServerFixture.h"

#include "core/common/CoreRequests.h"
#include "net/session/WriteHelper.h"

#include <QtTest>

// Each test gets a fresh ServerFixture whose server answers every request with a success reply, so
// a callback count of one shows the reply arrived and was handed back, while the recorded request
// shows what was sent.
class TestCoreRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newMessageStateOnTheWire();
    void pointsShopAddressOnTheWire();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestCoreRequests::init()
{
    // Resetting first destroys the old fixture before the new one is built; assigning make_unique
    // straight away would build the new one while the old still lived, and the old one's teardown
    // would then undo the configuration the new one had just set.
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestCoreRequests::cleanup()
{
    m_fixture.reset();
}

void TestCoreRequests::newMessageStateOnTheWire()
{
    QObject owner;
    CoreRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.newMsgShowWithUserID(QStringLiteral("u"),
                                          [&answers](const CoreRequests::RecordResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    QCOMPARE(server().lastRequest().action(), QStringLiteral("1300"));
    QCOMPARE(server().lastRequest().param(), QVariantMap({{"UserID", "u"}}));
}

void TestCoreRequests::pointsShopAddressOnTheWire()
{
    // The points-shop call takes no user ID argument, so the ID must come from the stored user
    // file; the 123 written here is what the Param has to carry.
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    QObject owner;
    CoreRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.getJiFenUrlWithUserID([&answers](const CoreRequests::RecordResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().lastRequest().action(), QStringLiteral("7001"));
    QCOMPARE(server().lastRequest().param(), QVariantMap({{"UserID", "123"}}));
}

QTEST_MAIN(TestCoreRequests)
#include "tst_corerequests.moc"
