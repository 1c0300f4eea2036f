// The parsed reply that both transports hand to the screens: the reply convention read once.
#include "net/request/ParsedReply.h"

#include <QtTest>

class TestParsedReply : public QObject
{
    Q_OBJECT
private slots:
    void readsTheBodyOnce_data();
    void readsTheBodyOnce();
    void failureHasNoBody();
};

// Each row gives a body and what reading it once must yield: whether the body is a JSON object,
// the Code as text, success, the Value as text and the type id of the parsed Value. Rows that are
// not an object expect every parsed field empty.
void TestParsedReply::readsTheBodyOnce_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("object");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<int>("valueType");

    // Value is JSON text carried inside a string, so the expected valueText is the unescaped inner
    // text and value() is the map parsed from it.
    QTest::newRow("object value") << QByteArray(R"({"Code":"10000","Value":"{\"Level\":\"3\"}"})") << true
                                  << "10000" << true << R"({"Level":"3"})" << int(QMetaType::QVariantMap);
    QTest::newRow("list value") << QByteArray(R"({"Code":"10000","Value":"[1,2]"})") << true << "10000"
                                << true << "[1,2]" << int(QMetaType::QVariantList);
    // Code 10006 is not a success, yet the Value is still parsed, so screens can read a refusal's
    // details.
    QTest::newRow("refusal keeps its value")
        << QByteArray(R"({"Code":"10006","Value":"{\"A\":1}"})") << true << "10006" << false << R"({"A":1})"
        << int(QMetaType::QVariantMap);
    // A numeric Code must read as the text "10000" and still count as success, so the JSON type of
    // Code does not matter.
    QTest::newRow("code as a number") << QByteArray(R"({"Code":10000,"Value":""})") << true << "10000" << true
                                      << "" << int(QMetaType::UnknownType);
    // Value text that is not JSON is kept as text, but value() stays invalid.
    QTest::newRow("value not JSON text") << QByteArray(R"({"Code":"10000","Value":"no"})") << true << "10000"
                                         << true << "no" << int(QMetaType::UnknownType);
    QTest::newRow("null value") << QByteArray(R"({"Code":"10000","Value":null})") << true << "10000" << true
                                << "" << int(QMetaType::UnknownType);
    // With no Code the reply is not a success, but the Value is still parsed as a map.
    QTest::newRow("no code") << QByteArray(R"({"Value":"{}"})") << true << "" << false << "{}"
                             << int(QMetaType::QVariantMap);
    QTest::newRow("HTML page") << QByteArray("<html><body>Server Error</body></html>") << false << "" << false
                               << "" << int(QMetaType::UnknownType);
    // A top-level array does not follow the object convention, so the Code inside its first
    // element is not read.
    QTest::newRow("JSON list body") << QByteArray(R"([{"Code":"10000"}])") << false << "" << false << ""
                                    << int(QMetaType::UnknownType);
    QTest::newRow("empty body") << QByteArray() << false << "" << false << "" << int(QMetaType::UnknownType);
}

// Every row uses status 200, and raw() and text() must return the body unchanged whatever the
// parsing yields.
void TestParsedReply::readsTheBodyOnce()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, object);
    QFETCH(QString, code);
    QFETCH(bool, success);
    QFETCH(QString, valueText);
    QFETCH(int, valueType);

    const ParsedReply reply = ParsedReply::fromBody(200, body);
    QVERIFY(reply.finished());
    QCOMPARE(reply.statusCode(), 200);
    QCOMPARE(reply.raw(), body);
    QCOMPARE(reply.text(), QString::fromUtf8(body));
    QCOMPARE(reply.isObject(), object);
    QCOMPARE(reply.code(), code);
    QCOMPARE(reply.isSuccess(), success);
    QCOMPARE(reply.valueText(), valueText);
    QCOMPARE(reply.value().typeId(), valueType);
    // The optional accessors must agree with value(): valueObject is present only for a map, and
    // valueList only for a list.
    QCOMPARE(reply.valueObject().has_value(), valueType == int(QMetaType::QVariantMap));
    QCOMPARE(reply.valueList().has_value(), valueType == int(QMetaType::QVariantList));
}

// A transport failure carries only its error string: not finished, status 0, no raw bytes and no
// parsed fields.
void TestParsedReply::failureHasNoBody()
{
    const ParsedReply reply = ParsedReply::failure(QStringLiteral("Connection refused"));
    QVERIFY(!reply.finished());
    QCOMPARE(reply.statusCode(), 0);
    QVERIFY(!reply.isHttpSuccess());
    QCOMPARE(reply.errorString(), QStringLiteral("Connection refused"));
    QVERIFY(reply.raw().isEmpty());
    QVERIFY(!reply.isObject());
    QVERIFY(!reply.isSuccess());
    QVERIFY(!reply.value().isValid());
}

QTEST_MAIN(TestParsedReply)
#include "tst_parsedreply.moc"
