/*
 * Data-driven tests of VariantText's isNull, text and intValue. Each slot reads its rows from the
 * matching _data slot through QFETCH, by column name. The rows fix which QVariants count as null
 * and how values print as text. They also fix how text and reals become an int, where anything
 * outside int's range gives 0.
 */
#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QTest>

#include <limits>

class TestVariantText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nulls_data();
    void nulls();
    void text_data();
    void text();
    void intValue_data();
    void intValue();
};

void TestVariantText::nulls_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("null");
    QTest::newRow("absent") << QVariant() << true;
    QTest::newRow("nullptr") << QVariant::fromValue(nullptr) << true;
    // JSON null must read as null in both forms it can arrive in: converted by toVariant() or
    // still wrapped as a QJsonValue.
    QTest::newRow("json null, converted") << QJsonValue(QJsonValue::Null).toVariant() << true;
    QTest::newRow("json null, wrapped") << QVariant::fromValue(QJsonValue(QJsonValue::Null)) << true;
    QTest::newRow("null in a parsed reply")
        << QJsonDocument::fromJson(R"({"a":null})").toVariant().toMap().value(QStringLiteral("a")) << true;
    // An empty string and zero are present values, so isNull must not treat emptiness or a zero
    // number as null.
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("zero") << QVariant(0) << false;
}

void TestVariantText::nulls()
{
    QFETCH(QVariant, value);
    QFETCH(bool, null);
    QCOMPARE(VariantText::isNull(value), null);
}

void TestVariantText::text_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant::fromValue(nullptr) << QString();
    QTest::newRow("text") << QVariant(QStringLiteral(" 中文 ")) << QStringLiteral(" 中文 ");
    QTest::newRow("int") << QVariant(12) << QStringLiteral("12");
    QTest::newRow("negative") << QVariant(-3) << QStringLiteral("-3");
    // A whole real prints without a fraction (1.0 gives "1"), and 0.1 prints as written.
    QTest::newRow("whole real") << QVariant(1.0) << QStringLiteral("1");
    QTest::newRow("real") << QVariant(0.1) << QStringLiteral("0.1");
    // This is 2^53 - 1, so every digit must survive as text.
    QTest::newRow("large id") << QVariant(qint64(9007199254740991)) << QStringLiteral("9007199254740991");
    // A bool prints as "1", not "true".
    QTest::newRow("bool") << QVariant(true) << QStringLiteral("1");
    QTest::newRow("wrapped json number") << QVariant::fromValue(QJsonValue(42)) << QStringLiteral("42");
}

void TestVariantText::text()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(VariantText::text(value), text);
}

void TestVariantText::intValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("int") << QVariant(7) << 7;
    QTest::newRow("text") << QVariant(QStringLiteral("12")) << 12;
    QTest::newRow("text with sign and spaces") << QVariant(QStringLiteral("  -3")) << -3;
    // Text is read from its leading number. "7.9" stops at the point, "5abc" stops at the letters,
    // and "abc" gives 0.
    QTest::newRow("text with fraction") << QVariant(QStringLiteral("7.9")) << 7;
    QTest::newRow("text with trailing letters") << QVariant(QStringLiteral("5abc")) << 5;
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 0;
    // Reals truncate toward zero: 7.9 gives 7 and -7.9 gives -7, not -8.
    QTest::newRow("real") << QVariant(7.9) << 7;
    QTest::newRow("negative real") << QVariant(-7.9) << -7;
    // Beyond int is not a number.
    QTest::newRow("huge text") << QVariant(QStringLiteral("99999999999")) << 0;
    QTest::newRow("int max as text") << QVariant(QStringLiteral("2147483647"))
                                     << std::numeric_limits<int>::max();
    QTest::newRow("int min as text") << QVariant(QStringLiteral("-2147483648"))
                                     << std::numeric_limits<int>::min();
    // One past int's maximum gives 0 rather than wrapping to a negative.
    QTest::newRow("2^31 as text") << QVariant(QStringLiteral("2147483648")) << 0;
    QTest::newRow("2^31 real") << QVariant(2147483648.0) << 0;
    // 2147483647.9 truncates to int's maximum and is kept, while 2147483648.0 gives 0. The range
    // test therefore applies to the truncated value.
    QTest::newRow("just below 2^31") << QVariant(2147483647.9) << std::numeric_limits<int>::max();
    QTest::newRow("below int min") << QVariant(-2147483649.0) << 0;
    QTest::newRow("2^63 real") << QVariant(9223372036854775808.0) << 0;
    QTest::newRow("1e300") << QVariant(1e300) << 0;
    // Infinity and NaN give 0; a plain cast of them to int would be undefined behaviour.
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 0;
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 0;
    // 2^40 gives 0 rather than its low 32 bits.
    QTest::newRow("64-bit integer beyond int") << QVariant(qint64(1) << 40) << 0;
    QTest::newRow("wrapped json number beyond int") << QVariant::fromValue(QJsonValue(1e19)) << 0;
    QTest::newRow("bool") << QVariant(true) << 1;
    // Null and absent values give 0, the same as unparseable text.
    QTest::newRow("null") << QVariant::fromValue(nullptr) << 0;
    QTest::newRow("absent") << QVariant() << 0;
}

void TestVariantText::intValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, number);
    QCOMPARE(VariantText::intValue(value), number);
}

QTEST_GUILESS_MAIN(TestVariantText)
#include "tst_varianttext.moc"
