/*
 * Tests AccountRights, which stores a server reply's JSON text in a plist and answers, for a role
 * code, with the first RoleList entry whose RoleType matches that code. Each test makes a fresh
 * TestHome, writes the rights through storeRights, and then reads them back by code through
 * AccountPermissions, gate and lockedMessage. A code given as text matches a RoleType stored
 * either as a JSON number or as a string, and matched entries come back with JSON numbers as
 * doubles. When the rights cannot be read, every code answers with no entry and a locked gate at
 * level 0.
 */
#include "net/session/AccountRights.h"
#include "platform/services/PlistIO.h"

#include "TestHome.h"

#include <QTest>

namespace {
// QVERIFY inside a void helper returns only from the helper on failure, but QTest still records
// the failure, so the calling test is marked failed even though it keeps running.
void storeRights(const QString &valueText)
{
    QVERIFY(AccountRights::write(valueText));
}
} // namespace

class TestAccountRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileKeepsTheReplyValueUnparsed();
    void firstMatchingEntryIsAnswered_data();
    void firstMatchingEntryIsAnswered();
    void gateAndLockedMessage();
    void unreadableRightsAreLocked_data();
    void unreadableRightsAreLocked();
};

// The reply is kept as one unparsed string, so the stored dictionary equals a single "Value" key
// holding the exact input text, with no other keys added.
void TestAccountRights::fileKeepsTheReplyValueUnparsed()
{
    TestHome home;
    const QString value = QStringLiteral(R"({"RoleList":[{"RoleType":13,"IsUnLock":1}]})");
    storeRights(value);
    QVERIFY(home.exists(QStringLiteral("Documents/AccountPermissions.plist")));
    const QVariantMap stored = PlistIO::readDictionary(AccountRights::filePath());
    QCOMPARE(stored, (QVariantMap{{QStringLiteral("Value"), value}}));
}

void TestAccountRights::firstMatchingEntryIsAnswered_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantMap>("expected"); // empty: nothing

    // The four entries cover three rows: 40 carries extra keys, 400 appears twice with the locked
    // one first, and 13 is written entirely as strings.
    const QString list = QStringLiteral(R"({"RoleList":[
        {"RoleType":40,"IsUnLock":1,"UnLockNeedLevel":3,"CanDoCount":5},
        {"RoleType":400,"IsUnLock":0,"UnLockNeedLevel":6},
        {"RoleType":400,"IsUnLock":1,"UnLockNeedLevel":1},
        {"RoleType":"13","IsUnLock":"1","UnLockNeedLevel":"2"}]})");
    // JSON numbers come back as doubles, so 40 is expected as 40.0, and keys the rights code does
    // not use, such as CanDoCount, are passed through unchanged.
    QTest::newRow("40 with extra keys") << list << QStringLiteral("40")
                                        << QVariantMap{{QStringLiteral("RoleType"), 40.0},
                                                       {QStringLiteral("IsUnLock"), 1.0},
                                                       {QStringLiteral("UnLockNeedLevel"), 3.0},
                                                       {QStringLiteral("CanDoCount"), 5.0}};
    // The first 400 entry is locked and the later one is open, but the answer is still the first,
    // so a later duplicate never overrides an earlier one.
    QTest::newRow("two 400 entries: the first wins") << list << QStringLiteral("400")
                                                     << QVariantMap{{QStringLiteral("RoleType"), 400.0},
                                                                    {QStringLiteral("IsUnLock"), 0.0},
                                                                    {QStringLiteral("UnLockNeedLevel"), 6.0}};
    // String values stay strings in the answer and are not converted to numbers.
    QTest::newRow("code sent as text")
        << list << QStringLiteral("13")
        << QVariantMap{{QStringLiteral("RoleType"), QStringLiteral("13")},
                       {QStringLiteral("IsUnLock"), QStringLiteral("1")},
                       {QStringLiteral("UnLockNeedLevel"), QStringLiteral("2")}};
    // "4" is a prefix of both "40" and "400", yet nothing is found, so only a whole code matches.
    QTest::newRow("no match") << list << QStringLiteral("4") << QVariantMap();
    QTest::newRow("empty list") << QStringLiteral(R"({"RoleList":[]})") << QStringLiteral("40")
                                << QVariantMap();
    // A reply without a RoleList key reads the same as an empty list.
    QTest::newRow("no RoleList") << QStringLiteral(R"({"Other":1})") << QStringLiteral("40") << QVariantMap();
}

void TestAccountRights::firstMatchingEntryIsAnswered()
{
    QFETCH(QString, value);
    QFETCH(QString, code);
    QFETCH(QVariantMap, expected);
    TestHome home;
    storeRights(value);
    const std::optional<QVariantMap> entry = AccountRights::AccountPermissions(code);
    // A found entry must agree with a non-empty expectation, so these rows also fail if an entry
    // is found where none is expected.
    QCOMPARE(entry.has_value(), !expected.isEmpty());
    if (entry)
        QCOMPARE(*entry, expected);
}

// gate reduces an entry to its isUnLock flag and unLockNeedLevel, and lockedMessage takes only the
// level, so the message for the locked 400 entry carries the 3.
void TestAccountRights::gateAndLockedMessage()
{
    TestHome home;
    storeRights(QStringLiteral(R"({"RoleList":[{"RoleType":40,"IsUnLock":1,"UnLockNeedLevel":3},
                                               {"RoleType":400,"IsUnLock":0,"UnLockNeedLevel":3}]})"));
    const AccountRights::Gate open = AccountRights::gate(QStringLiteral("40"));
    QVERIFY(open.isUnLock);
    QCOMPARE(open.unLockNeedLevel, 3);

    const AccountRights::Gate locked = AccountRights::gate(QStringLiteral("400"));
    QVERIFY(!locked.isUnLock);
    QCOMPARE(AccountRights::lockedMessage(locked.unLockNeedLevel),
             QStringLiteral("未解锁该功能,3级可解锁该功能!"));
}

void TestAccountRights::unreadableRightsAreLocked_data()
{
    QTest::addColumn<QByteArray>("fileBytes"); // null: no file
    // A default QByteArray is null, unlike an empty literal, so this row writes no file at all.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("corrupt file") << QByteArray("not a plist");
    // The plist itself is valid and Value is a string; only the JSON parse of that string fails.
    QTest::newRow("Value not JSON") << PlistIO::toXml(
        QVariantMap{{QStringLiteral("Value"), QStringLiteral("<html>oops</html>")}});
    // The plist is valid but has no Value key to parse.
    QTest::newRow("Value missing") << PlistIO::toXml(
        QVariantMap{{QStringLiteral("Other"), QStringLiteral("x")}});
}

void TestAccountRights::unreadableRightsAreLocked()
{
    QFETCH(QByteArray, fileBytes);
    TestHome home;
    if (!fileBytes.isNull())
        home.writeFile(QStringLiteral("Documents/AccountPermissions.plist"), fileBytes);
    // In every row a lookup finds no entry.
    QCOMPARE(AccountRights::AccountPermissions(QStringLiteral("13")), std::nullopt);
    const AccountRights::Gate gate = AccountRights::gate(QStringLiteral("13"));
    QVERIFY(!gate.isUnLock);
    // With unreadable rights the gate is locked with level 0, so the message shows 0.
    QCOMPARE(AccountRights::lockedMessage(gate.unLockNeedLevel),
             QStringLiteral("未解锁该功能,0级可解锁该功能!"));
}

// QTEST_GUILESS_MAIN supplies a main with a QCoreApplication, and the moc include is needed
// because this Q_OBJECT class is declared in the .cpp file.
QTEST_GUILESS_MAIN(TestAccountRights)
#include "tst_accountrights.moc"
