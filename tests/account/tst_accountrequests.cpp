// The account request class against the local server: the phone binding's Action and Param on
// the wire, the password as its digest.
#include "ServerFixture.h"

#include "account/AccountRequests.h"
#include "net/session/WriteHelper.h"

#include <QtTest>

class TestAccountRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void phoneBindingOnTheWire();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestAccountRequests::init()
{
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestAccountRequests::cleanup()
{
    m_fixture.reset();
}

void TestAccountRequests::phoneBindingOnTheWire()
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    QObject owner;
    AccountRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.bindPhoneOrChangePhoneWithPhone(
        QStringLiteral("+8613800138000"), QStringLiteral("1234"), QStringLiteral("pw"), QStringLiteral("1"),
        [&answers](const AccountRequests::PlainResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), QStringLiteral("1007"));
    // The password travels as the app's digest of it, never as typed.
    QCOMPARE(received.param(), QVariantMap({{"UserID", "123"},
                                            {"PhoneNumber", "+8613800138000"},
                                            {"MSMCode", "1234"},
                                            {"PassWord", "474a929549a29a13135bb639b8f55812"},
                                            {"SetType", "1"}}));
}

QTEST_MAIN(TestAccountRequests)
#include "tst_accountrequests.moc"
