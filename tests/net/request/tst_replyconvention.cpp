// Reading server replies: a table of good and bad replies, none of which may crash.
#include "net/request/ReplyConvention.h"

#include <QtTest>

class TestReplyConvention : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void valueTextIsKeptUnparsed();
    void payloadKinds();
};

// Builds the table that replies() runs. For each body it gives whether parse yields an object, the
// code text read from it, whether it counts as a success, and the payload read from Value (an
// invalid QVariant when none can be read).
void TestReplyConvention::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("isObject");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QVariant>("payload");

    // Value here is a string that holds JSON itself, so the expected payload is the map from
    // decoding that string a second time, not the string.
    const QVariantMap level{{"Level", "3"}, {"IntExp", "5,10"}};
    QTest::newRow("success with object payload")
        << QByteArray(R"({"Code":"10000","Value":"{\"Level\":\"3\",\"IntExp\":\"5,10\"}"})") << true
        << "10000" << true << QVariant(level);
    QTest::newRow("success with list payload")
        << QByteArray(R"({"Code":"10000","Value":"[{\"ID\":\"1\"},{\"ID\":\"2\"}]"})") << true << "10000"
        << true << QVariant(QVariantList{QVariantMap{{"ID", "1"}}, QVariantMap{{"ID", "2"}}});
    // A numeric Code comes back as the text "10000" and still counts as a success, so the success
    // check accepts a number as well as a string.
    QTest::newRow("numeric code") << QByteArray(R"({"Code":10000,"Value":"{}"})") << true << "10000" << true
                                  << QVariant(QVariantMap());
    // Blanks are kept in the code text, yet the table expects a success, so the success check does
    // not compare the raw text exactly.
    QTest::newRow("code with blanks") << QByteArray(R"({"Code":" 10000 ","Value":"{}"})") << true << " 10000 "
                                      << true << QVariant(QVariantMap());
    // Any code other than 10000 is a refusal; success is false even though the body is a
    // well-formed object.
    QTest::newRow("refusal 10001") << QByteArray(R"({"Code":"10001","Value":""})") << true << "10001" << false
                                   << QVariant();
    // A refusal still has its Value decoded, so callers can read a message from a refused reply.
    QTest::newRow("refusal with payload") << QByteArray(R"({"Code":"11001","Value":"{\"Msg\":\"x\"}"})")
                                          << true << "11001" << false << QVariant(QVariantMap{{"Msg", "x"}});
    // A Value string that is not JSON gives an invalid payload, but does not change the code or
    // the success.
    QTest::newRow("value not JSON") << QByteArray(R"({"Code":"10000","Value":"not json"})") << true << "10000"
                                    << true << QVariant();
    QTest::newRow("value empty") << QByteArray(R"({"Code":"10000","Value":""})") << true << "10000" << true
                                 << QVariant();
    QTest::newRow("value null") << QByteArray(R"({"Code":"10000","Value":null})") << true << "10000" << true
                                << QVariant();
    QTest::newRow("value a number") << QByteArray(R"({"Code":"10000","Value":5})") << true << "10000" << true
                                    << QVariant();
    // A Value that is already an object, rather than text, is returned as that object.
    QTest::newRow("value a nested object") << QByteArray(R"({"Code":"10000","Value":{"A":"1"}})") << true
                                           << "10000" << true << QVariant(QVariantMap{{"A", "1"}});
    QTest::newRow("value absent") << QByteArray(R"({"Code":"10000"})") << true << "10000" << true
                                  << QVariant();
    // With Code missing or null, the code text is empty and the reply is not a success, yet Value
    // is still decoded.
    QTest::newRow("no code") << QByteArray(R"({"Value":"{}"})") << true << "" << false
                             << QVariant(QVariantMap());
    QTest::newRow("null code") << QByteArray(R"({"Code":null,"Value":"{}"})") << true << "" << false
                               << QVariant(QVariantMap());
    // Codes that are not whole numbers or strings (a boolean, a fraction or an object) give empty
    // code text.
    QTest::newRow("boolean code") << QByteArray(R"({"Code":true})") << true << "" << false << QVariant();
    QTest::newRow("fractional code") << QByteArray(R"({"Code":10000.5})") << true << "" << false
                                     << QVariant();
    QTest::newRow("object code") << QByteArray(R"({"Code":{"a":1}})") << true << "" << false << QVariant();
    // The digits 10000 followed by other text stay as written and do not count as success.
    QTest::newRow("10000 with suffix")
        << QByteArray(R"({"Code":"10000x"})") << true << "10000x" << false << QVariant();
    // Bodies that are not a JSON object give no reply from parse, and isSuccess on the raw body is
    // false; this includes lists, bare strings, empty, cut-off and binary input.
    QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><body>Error</body></html>") << false << ""
                               << false << QVariant();
    QTest::newRow("JSON list") << QByteArray(R"([{"Code":"10000"}])") << false << "" << false << QVariant();
    QTest::newRow("JSON text") << QByteArray(R"("10000")") << false << "" << false << QVariant();
    QTest::newRow("empty body") << QByteArray() << false << "" << false << QVariant();
    QTest::newRow("truncated JSON") << QByteArray(R"({"Code":"10000","Val)") << false << "" << false
                                    << QVariant();
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4) << false << "" << false << QVariant();
    // Numbers beyond 64 bits are not codes (converting them is undefined).
    QTest::newRow("code at 2^63") << QByteArray(R"({"Code":9223372036854775808})") << true << "" << false
                                  << QVariant();
    // 1e300 and -1e19 lie outside the 64-bit range, so they yield empty code text rather than a
    // converted number.
    QTest::newRow("code far beyond") << QByteArray(R"({"Code":1e300})") << true << "" << false << QVariant();
    QTest::newRow("code below -2^63") << QByteArray(R"({"Code":-1e19})") << true << "" << false << QVariant();
    // -2^63 fits in 64 bits exactly, so it is written out in full; it is not a success only
    // because it is not 10000.
    QTest::newRow("code at -2^63") << QByteArray(R"({"Code":-9223372036854775808})") << true
                                   << "-9223372036854775808" << false << QVariant();
    // 9223372036854774784 is 2^63 − 1024, the largest double below 2^63, so it still converts
    // exactly.
    QTest::newRow("largest code below 2^63") << QByteArray(R"({"Code":9223372036854774784})") << true
                                             << "9223372036854774784" << false << QVariant();
}

// Both parse overloads, bytes and UTF-8 text, must agree on whether the body is an object.
// isSuccess must give the same answer on the raw body and on the parsed map.
void TestReplyConvention::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, isObject);
    QFETCH(QString, code);
    QFETCH(bool, success);
    QFETCH(QVariant, payload);

    const std::optional<QVariantMap> reply = ReplyConvention::parse(body);
    QCOMPARE(reply.has_value(), isObject);
    QCOMPARE(ReplyConvention::isSuccess(body), success);
    QCOMPARE(ReplyConvention::parse(QString::fromUtf8(body)).has_value(), isObject);
    // The accessors below need a parsed map; dereferencing an empty optional would be undefined.
    if (!reply)
        return;
    QCOMPARE(ReplyConvention::code(*reply), code);
    QCOMPARE(ReplyConvention::isSuccess(*reply), success);
    QCOMPARE(ReplyConvention::value(*reply), payload);
}

// valueText returns the Value string exactly as sent, not re-serialized, so the escapes and key
// order of the server's text come back unchanged.
void TestReplyConvention::valueTextIsKeptUnparsed()
{
    const QByteArray body =
        R"({"Code":"10000","Value":"{\"Agreement\":\"http://x/a\",\"EduVideoLabelUpdateDate\":\"2016-05-01\"}"})";
    // Dereferenced without a check because this body is a known JSON object.
    const QVariantMap reply = *ReplyConvention::parse(body);
    QCOMPARE(ReplyConvention::valueText(reply),
             QStringLiteral(R"({"Agreement":"http://x/a","EduVideoLabelUpdateDate":"2016-05-01"})"));
    // A null Value gives an empty string from valueText.
    QCOMPARE(
        ReplyConvention::valueText(*ReplyConvention::parse(QByteArray(R"({"Code":"10000","Value":null})"))),
        QString());
}

// valueObject and valueList are exclusive: each yields nothing when Value decodes to the other
// kind. A Value string that fails to decode yields neither.
void TestReplyConvention::payloadKinds()
{
    const QVariantMap object =
        *ReplyConvention::parse(QByteArray(R"({"Code":"10000","Value":"{\"A\":\"1\"}"})"));
    QCOMPARE(ReplyConvention::valueObject(object), std::optional<QVariantMap>(QVariantMap{{"A", "1"}}));
    QVERIFY(!ReplyConvention::valueList(object));

    const QVariantMap list =
        *ReplyConvention::parse(QByteArray(R"({"Code":"10000","Value":"[\"a\",\"b\"]"})"));
    QCOMPARE(ReplyConvention::valueList(list), std::optional<QVariantList>(QVariantList{"a", "b"}));
    QVERIFY(!ReplyConvention::valueObject(list));

    const QVariantMap broken = *ReplyConvention::parse(QByteArray(R"({"Code":"10000","Value":"{\"A\":"})"));
    QVERIFY(!ReplyConvention::valueObject(broken));
    QVERIFY(!ReplyConvention::valueList(broken));
}

QTEST_MAIN(TestReplyConvention)
#include "tst_replyconvention.moc"
