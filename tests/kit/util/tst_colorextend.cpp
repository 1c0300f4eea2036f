/*
 * Tests for `ColorExtend::colorWithHexColorString`, which reads the first six characters as three
 * two-digit hex pairs for red, green and blue. It takes an optional alpha that defaults to 1. Any
 * other text gives an invalid colour, whether or not an alpha is passed.
 */
#include "kit/util/ColorExtend.h"

#include <QTest>

class TestColorExtend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsSixHexDigits_data();
    void readsSixHexDigits();
    void rejectsOtherText_data();
    void rejectsOtherText();
};

void TestColorExtend::readsSixHexDigits_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<float>("alpha");
    QTest::addColumn<QColor>("expected");
    // e6, 00 and 44 in hex are 230, 0 and 68.
    QTest::newRow("skin red") << QStringLiteral("e60044") << 1.0f << QColor(230, 0, 68);
    QTest::newRow("grey at half") << QStringLiteral("efefef") << 0.5f
                                  << QColor::fromRgbF(239 / 255.f, 239 / 255.f, 239 / 255.f, 0.5f);
    QTest::newRow("capitals") << QStringLiteral("EFEFEF") << 0.5f
                              << QColor::fromRgbF(239 / 255.f, 239 / 255.f, 239 / 255.f, 0.5f);
    QTest::newRow("skin blue") << QStringLiteral("52c3f1") << 1.0f << QColor(0x52, 0xc3, 0xf1);
    QTest::newRow("black") << QStringLiteral("000000") << 1.0f << QColor(0, 0, 0);
    QTest::newRow("white") << QStringLiteral("ffffff") << 1.0f << QColor(255, 255, 255);
    // Only the first six characters are read, so the trailing 99 is ignored rather than taken as
    // alpha.
    QTest::newRow("only the first six count")
        << QStringLiteral("8ec43c99") << 1.0f << QColor(0x8e, 0xc4, 0x3c);
    // An alpha of 3.0 is clamped to 1.0.
    QTest::newRow("alpha clamped") << QStringLiteral("8ec43c") << 3.0f << QColor(0x8e, 0xc4, 0x3c);
}

void TestColorExtend::readsSixHexDigits()
{
    QFETCH(QString, hex);
    QFETCH(float, alpha);
    QFETCH(QColor, expected);
    const QColor colour = ColorExtend::colorWithHexColorString(hex, alpha);
    QVERIFY(colour.isValid());
    QCOMPARE(colour.red(), expected.red());
    QCOMPARE(colour.green(), expected.green());
    QCOMPARE(colour.blue(), expected.blue());
    QCOMPARE(colour.alphaF(), expected.alphaF());
    // Leaving out the alpha must give exactly the same colour as passing 1.0.
    if (alpha == 1.0f)
        QCOMPARE(ColorExtend::colorWithHexColorString(hex), colour);
}

void TestColorExtend::rejectsOtherText_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << QString();
    QTest::newRow("five digits") << QStringLiteral("e6004");
    // Prefixes are not skipped, so `#` and `0x` push a non-hex character into the first pair.
    QTest::newRow("hash prefix") << QStringLiteral("#e60044");
    QTest::newRow("0x prefix") << QStringLiteral("0xe60044");
    QTest::newRow("not hex") << QStringLiteral("gg0044");
    // Every pair must be two plain ASCII hex digits, so a sign, a space or full-width digits in a
    // pair make the whole text invalid.
    QTest::newRow("signed pair") << QStringLiteral("+10044");
    QTest::newRow("space in a pair") << QStringLiteral(" e0044");
    QTest::newRow("full-width digits") << QStringLiteral("１２３４５６");
}

void TestColorExtend::rejectsOtherText()
{
    QFETCH(QString, hex);
    QVERIFY(!ColorExtend::colorWithHexColorString(hex).isValid());
    // Rejection does not depend on the alpha.
    QVERIFY(!ColorExtend::colorWithHexColorString(hex, 0.5f).isValid());
}

QTEST_GUILESS_MAIN(TestColorExtend)
#include "tst_colorextend.moc"
