/*
 * Tests for turning `QVariant` data into log text. `CollectionLog::description` writes maps and
 * lists as braced, line-per-entry text. `logDescription` does the same after masking secret
 * values. `LogRedaction::redacted` masks values by key, also inside JSON text held in a string.
 * `isSecretKey` decides by key name which values are secret.
 */
#include "kit/util/CollectionLog.h"
#include "kit/util/LogRedaction.h"

#include <QJsonDocument>
#include <QTest>

class TestCollectionLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void describes_data();
    void describes();
    void redactsSecrets();
    void redactsInsideParamJsonText();
    void secretKeys_data();
    void secretKeys();
};

void TestCollectionLog::describes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Each map entry is written as a tab, the key, " = " and the value. Entries are separated by
    // ",\n" and enclosed in "{\n" and "\n}". Lists use the same layout with no tab and no key.
    QTest::newRow("single entry") << QVariant(QVariantMap{{QStringLiteral("a"), 1}})
                                  << QStringLiteral("{\n\ta = 1\n}");
    QTest::newRow("empty dictionary") << QVariant(QVariantMap()) << QStringLiteral("{\n}");
    QTest::newRow("empty array") << QVariant(QVariantList()) << QStringLiteral("[\n]");
    // The boolean true is written as 1.
    QTest::newRow("array") << QVariant(QVariantList{1, QStringLiteral("x"), true})
                           << QStringLiteral("[\n1,\nx,\n1\n]");
    QTest::newRow("value with a comma") << QVariant(QVariantMap{{QStringLiteral("a"), QStringLiteral("x,y")}})
                                        << QStringLiteral("{\n\ta = x,y\n}");
    // The keys come out sorted, a before b. A nested map's lines carry a single tab rather than a
    // deeper indent. A JSON null prints as `<null>`.
    QTest::newRow("nested, with a json null")
        << QJsonDocument::fromJson(R"({"b":[2.5],"a":{"n":null}})").toVariant()
        << QStringLiteral("{\n\ta = {\n\tn = <null>\n},\n\tb = [\n2.5\n]\n}");
}

void TestCollectionLog::describes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(CollectionLog::description(value), text);
}

void TestCollectionLog::redactsSecrets()
{
    // Secret keys appear both at the top level and inside a list of maps, next to harmless keys
    // whose names resemble them, such as `SignDayCount`.
    const QVariantMap reply{
        {QStringLiteral("UserID"), 12},
        {QStringLiteral("LoginHash"), QStringLiteral("hash-secret")},
        {QStringLiteral("SignDayCount"), 3},
        {QStringLiteral("Users"),
         QVariantList{QVariantMap{{QStringLiteral("UUID"), QStringLiteral("uuid-secret")},
                                  {QStringLiteral("NickName"), QStringLiteral("小明")}}}},
        {QStringLiteral("accessToken"), QStringLiteral("token-secret")},
        {QStringLiteral("Token"), QStringLiteral("token2-secret")},
        {QStringLiteral("Sign"), QStringLiteral("sign-secret")},
        {QStringLiteral("OldPassword"), QStringLiteral("pw-secret")},
    };
    const QString logged = CollectionLog::logDescription(reply);
    // On failure, `QVERIFY2` prints the whole logged text.
    QVERIFY2(!logged.contains(QLatin1String("secret")), qPrintable(logged));
    QVERIFY(logged.contains(QStringLiteral("\tUserID = 12,\n")));
    QVERIFY(logged.contains(QStringLiteral("\tSignDayCount = 3,\n")));
    QVERIFY(logged.contains(QStringLiteral("NickName = 小明")));
    // A secret value is replaced by `LogRedaction::mask()` while its key stays visible.
    QVERIFY(logged.contains(QStringLiteral("\tLoginHash = ") + LogRedaction::mask()));
    // The input itself is untouched.
    QCOMPARE(reply.value(QStringLiteral("LoginHash")).toString(), QStringLiteral("hash-secret"));
}

void TestCollectionLog::redactsInsideParamJsonText()
{
    // `Param` holds JSON as a string. Its `PassWord` must be masked while `Phone` stays readable.
    // `Note` is not valid JSON and must pass through unchanged.
    const QVariantMap envelope{
        {QStringLiteral("Action"), QStringLiteral("1011")},
        {QStringLiteral("Param"), QStringLiteral(R"({"Phone":"13800000000","PassWord":"digest-secret"})")},
        {QStringLiteral("Note"), QStringLiteral("{not json")},
    };
    const QVariantMap masked = LogRedaction::redacted(envelope).toMap();
    const QVariantMap param =
        QJsonDocument::fromJson(masked.value(QStringLiteral("Param")).toString().toUtf8())
            .toVariant()
            .toMap();
    QCOMPARE(param.value(QStringLiteral("Phone")).toString(), QStringLiteral("13800000000"));
    QCOMPARE(param.value(QStringLiteral("PassWord")).toString(), LogRedaction::mask());
    QCOMPARE(masked.value(QStringLiteral("Note")).toString(), QStringLiteral("{not json"));
    // An empty hash (the sign-out notice) holds nothing secret and stays visible as empty.
    const QVariantMap signOut{{QStringLiteral("LoginHash"), QString()}};
    QCOMPARE(LogRedaction::redacted(signOut).toMap().value(QStringLiteral("LoginHash")).toString(),
             QString());
}

void TestCollectionLog::secretKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("secret");
    // The secret set includes both `PassWord` and `Password`, and both `Token` and `token`. Keys
    // that merely contain `Sign`, such as `SignDayCount` and `IsSign`, stay readable.
    for (const char *key : {"LoginHash", "UUID", "PassWord", "Password", "NewPassword", "Token", "token",
                            "accessToken", "Sign", "MSMCode"})
        QTest::newRow(key) << QString::fromLatin1(key) << true;
    for (const char *key : {"SignDayCount", "IsSign", "UserID", "SearchKey", "Phone"})
        QTest::newRow(key) << QString::fromLatin1(key) << false;
}

void TestCollectionLog::secretKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, secret);
    QCOMPARE(LogRedaction::isSecretKey(key), secret);
}

QTEST_GUILESS_MAIN(TestCollectionLog)
#include "tst_collectionlog.moc"
