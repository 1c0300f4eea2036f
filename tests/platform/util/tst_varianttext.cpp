#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QTest>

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
    QTest::newRow("json null, converted") << QJsonValue(QJsonValue::Null).toVariant() << true;
    QTest::newRow("json null, wrapped") << QVariant::fromValue(QJsonValue(QJsonValue::Null)) << true;
    QTest::newRow("null in a parsed reply")
        << QJsonDocument::fromJson(R"({"a":null})").toVariant().toMap().value(QStringLiteral("a")) << true;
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
    QTest::newRow("whole real") << QVariant(1.0) << QStringLiteral("1");
    QTest::newRow("real") << QVariant(0.1) << QStringLiteral("0.1");
    QTest::newRow("large id") << QVariant(qint64(9007199254740991)) << QStringLiteral("9007199254740991");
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
    QTest::newRow("text with fraction") << QVariant(QStringLiteral("7.9")) << 7;
    QTest::newRow("text with trailing letters") << QVariant(QStringLiteral("5abc")) << 5;
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 0;
    QTest::newRow("real") << QVariant(7.9) << 7;
    QTest::newRow("negative real") << QVariant(-7.9) << -7;
    QTest::newRow("huge text") << QVariant(QStringLiteral("99999999999")) << std::numeric_limits<int>::max();
    QTest::newRow("bool") << QVariant(true) << 1;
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
