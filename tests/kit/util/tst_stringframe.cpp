/*
 * Tests for `StringFrame`. `boundingRectWithSizeOne` measures wrapped text and must agree with
 * `Label`'s own wrapping, keep whole lines under a height limit and honour a maximum width.
 * `returnUploadTime` turns a timestamp into a relative age in Chinese. `ToString` and
 * `stringIsBlankString` convert a `QVariant` to text and test it for blankness.
 */
#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonValue>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The largest float serves as a height that never limits the measurement.
constexpr qreal kUnlimited = std::numeric_limits<float>::max();

QString longText()
{
    return QStringLiteral("今天在画室练习了一整天的素描静物，老师说明暗交界线还要再加强一些。"
                          "Tomorrow we practise colour studies with gouache and watercolour.");
}

// The number of lines is the measured height divided by the font's line spacing, rounded to absorb
// the whole-pixel rounding of the height.
int lineCount(const QSizeF &size, const QFont &font)
{
    return qRound(size.height() / QFontMetricsF(font).lineSpacing());
}

// The fixed posting moment matches the timestamp text that the upload-time tests pass in.
QDateTime posted()
{
    return QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0));
}

} // namespace

class TestStringFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void measuresAsLabelsWrap_data();
    void measuresAsLabelsWrap();
    void narrowerWidthWrapsIntoMoreLines();
    void singleLineHeight();
    void heightLimitKeepsWholeLines();
    void maxWidthFollowsLongestLine();
    void maxWidthWrapsLongText();
    void uploadTimeByAge_data();
    void uploadTimeByAge();
    void uploadTimeUsesFirstNineteenCharacters();
    void uploadTimeAroundTheYearEnd();
    void uploadTimeOfNoDate();
    void toStringAndBlank_data();
    void toStringAndBlank();
};

void TestStringFrame::initTestCase()
{
    // Measurements depend on the system font family, so the case stops early, naming the family,
    // when that family is not installed.
    QVERIFY2(QFontDatabase::families().contains(Fonts::systemFamily()), qPrintable(Fonts::systemFamily()));
}

void TestStringFrame::measuresAsLabelsWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    // The rows cover mixed Chinese and Latin text at two widths, line feeds around an empty line,
    // and one word longer than the width.
    QTest::newRow("mixed, wide") << longText() << qreal(355);
    QTest::newRow("mixed, narrow") << longText() << qreal(120);
    QTest::newRow("line feeds") << QStringLiteral("第一行\n\nthird line is longer than the others")
                                << qreal(200);
    QTest::newRow("one long word") << QStringLiteral("supercalifragilisticexpialidocious") << qreal(80);
}

void TestStringFrame::measuresAsLabelsWrap()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    const QFont font = Fonts::system(14);
    const QSizeF measured = StringFrame::boundingRectWithSizeOne(text, QSizeF(width, kUnlimited), font);
    // The result never exceeds the width, even for a single word that does not fit.
    QVERIFY(measured.width() <= width);
    Label label(text);
    label.setFont(font);
    label.setNumberOfLines(0);
    // A `Label` with no line limit, asked to fit the same width with no height, must report
    // exactly the measured size.
    QCOMPARE(label.sizeThatFits(QSizeF(width, 0)), measured);
}

void TestStringFrame::narrowerWidthWrapsIntoMoreLines()
{
    const QFont font = Fonts::system(14);
    const QSizeF wide = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(355, kUnlimited), font);
    const QSizeF narrow = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(150, kUnlimited), font);
    QVERIFY(wide.width() <= 355);
    QVERIFY(narrow.width() <= 150);
    QVERIFY(lineCount(wide, font) >= 2);
    QVERIFY2(
        lineCount(narrow, font) > lineCount(wide, font),
        qPrintable(QStringLiteral("%1 vs %2 lines").arg(lineCount(narrow, font)).arg(lineCount(wide, font))));
}

void TestStringFrame::singleLineHeight()
{
    const QFont font = Fonts::system(15);
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("刚刚 发布");
    const QSizeF size = StringFrame::boundingRectWithSizeOne(text, QSizeF(300, kUnlimited), font);
    // A single line measures as the font's line spacing by the text's advance, each rounded up to
    // a whole pixel.
    QCOMPARE(size.height(), std::ceil(metrics.lineSpacing()));
    QCOMPARE(size.width(), std::ceil(metrics.horizontalAdvance(text)));
}

void TestStringFrame::heightLimitKeepsWholeLines()
{
    const QFont font = Fonts::system(14);
    const qreal line = QFontMetricsF(font).lineSpacing();
    const QSizeF all = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(120, kUnlimited), font);
    QVERIFY(lineCount(all, font) > 3);
    // A limit of two and a half lines keeps two whole lines and drops the partial one.
    const QSizeF two = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(120, line * 2.5), font);
    QCOMPARE(lineCount(two, font), 2);
    // Even a one-pixel limit returns one line.
    const QSizeF tiny = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(120, 1), font);
    QCOMPARE(lineCount(tiny, font), 1); // the first line always shows
}

void TestStringFrame::maxWidthFollowsLongestLine()
{
    const QFont font = Fonts::system(14);
    // The fourth argument is a maximum width. The result is as wide as the longest of the lines
    // split at the line feed, not 1000.
    const QSizeF box = StringFrame::boundingRectWithSizeOne(QStringLiteral("素描\n色彩静物写生"),
                                                            QSizeF(1000, 1000), font, 1000);
    QCOMPARE(box.width(), std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("色彩静物写生"))));
    QCOMPARE(lineCount(box, font), 2);
}

void TestStringFrame::maxWidthWrapsLongText()
{
    const QFont font = Fonts::system(14);
    // A width above 120 shows that the 160 maximum is used rather than a narrower width.
    const QSizeF box = StringFrame::boundingRectWithSizeOne(longText(), QSizeF(1000, 30), font, 160);
    QVERIFY(box.width() <= 160);
    QVERIFY(box.width() > 120);
    // Height is unlimited here, although the given size was only 30 high.
    QCOMPARE(box, StringFrame::boundingRectWithSizeOne(longText(), QSizeF(160, kUnlimited), font));
    QVERIFY(lineCount(box, font) > 3);
}

void TestStringFrame::uploadTimeByAge_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<QString>("expected");
    // A future time and anything under 60 s give "just now". Minutes, hours and days are whole
    // units rounded down, so 150 s gives 2 minutes and 25 h gives 1 day. Days have no upper unit,
    // so 400 days stays in days.
    QTest::newRow("future") << qint64(-30000) << QStringLiteral("刚刚");
    QTest::newRow("59.9 s") << qint64(59900) << QStringLiteral("刚刚");
    QTest::newRow("60 s") << qint64(60000) << QStringLiteral("1分钟前");
    QTest::newRow("150 s") << qint64(150000) << QStringLiteral("2分钟前");
    QTest::newRow("3599 s") << qint64(3599000) << QStringLiteral("59分钟前");
    QTest::newRow("3600 s") << qint64(3600000) << QStringLiteral("1小时前");
    QTest::newRow("86399 s") << qint64(86399000) << QStringLiteral("23小时前");
    QTest::newRow("86400 s") << qint64(86400000) << QStringLiteral("1天前");
    QTest::newRow("25 h") << qint64(25) * 3600000 << QStringLiteral("1天前");
    QTest::newRow("2 days") << qint64(2) * 86400000 << QStringLiteral("2天前");
    QTest::newRow("400 days") << qint64(400) * 86400000 << QStringLiteral("400天前");
}

void TestStringFrame::uploadTimeByAge()
{
    QFETCH(qint64, ageMs);
    QFETCH(QString, expected);
    // "Now" is the posting moment plus the row's age.
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("2026-06-15 12:00:00"), posted().addMSecs(ageMs)),
             expected);
}

void TestStringFrame::uploadTimeUsesFirstNineteenCharacters()
{
    // 60.5 s from the whole second, 59.6 s from the real fraction: only whole seconds count.
    const QDateTime now = posted().addMSecs(60500);
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("2026-06-15 12:00:00.900"), now),
             QStringLiteral("1分钟前"));
    // Text after the first nineteen characters is ignored, whatever it is.
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("2026-06-15 12:00:00 and more"), now),
             QStringLiteral("1分钟前"));
}

void TestStringFrame::uploadTimeAroundTheYearEnd()
{
    // The calendar year, not the week-based one, even in the last days of December.
    const QDateTime sent(QDate(2025, 12, 29), QTime(10, 0, 0));
    // Three days that cross the year end still count as 3 days.
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("2025-12-29 10:00:00"), sent.addDays(3)),
             QStringLiteral("3天前"));
}

void TestStringFrame::uploadTimeOfNoDate()
{
    // Empty text, text that is not a date and out-of-range fields all give an empty string.
    QCOMPARE(StringFrame::returnUploadTime(QString(), posted()), QString());
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("昨天"), posted()), QString());
    QCOMPARE(StringFrame::returnUploadTime(QStringLiteral("2026-13-45 99:00:00"), posted()), QString());
}

void TestStringFrame::toStringAndBlank_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    // Absent values, nulls and whitespace-only text, including a tab and the ideographic space,
    // are blank and convert to empty text. A line feed and padded letters are not blank, and their
    // text is kept as is.
    QTest::newRow("none") << QVariant() << QString() << true;
    QTest::newRow("nullptr") << QVariant::fromValue(nullptr) << QString() << true;
    QTest::newRow("json null") << QVariant::fromValue(QJsonValue(QJsonValue::Null)) << QString() << true;
    QTest::newRow("empty text") << QVariant(QString()) << QString() << true;
    QTest::newRow("three spaces") << QVariant(QStringLiteral("   ")) << QString() << true;
    QTest::newRow("tab") << QVariant(QStringLiteral("\t")) << QString() << true;
    QTest::newRow("ideographic space") << QVariant(QStringLiteral("\u3000")) << QString() << true;
    QTest::newRow("line feed") << QVariant(QStringLiteral("\n")) << QStringLiteral("\n") << false;
    QTest::newRow("padded letter") << QVariant(QStringLiteral(" a ")) << QStringLiteral(" a ") << false;
    QTest::newRow("number 12") << QVariant(12) << QStringLiteral("12") << false;
    QTest::newRow("number 0") << QVariant(0) << QStringLiteral("0") << false;
    // A whole real number prints with no decimal part.
    QTest::newRow("real 1.0") << QVariant(1.0) << QStringLiteral("1") << false;
    QTest::newRow("real 2.5") << QVariant(2.5) << QStringLiteral("2.5") << false;
}

void TestStringFrame::toStringAndBlank()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(StringFrame::ToString(value), text);
    QCOMPARE(StringFrame::stringIsBlankString(value), blank);
}

QTEST_MAIN(TestStringFrame)
#include "tst_stringframe.moc"
