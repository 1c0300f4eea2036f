/*
 * Tests text measurement by TextMeasure and Label: natural size, wrapping, limits by line count
 * and by height, a trailing line break, drawn ink matching measured lines, repaints after each
 * property change, sizeToFit, and mouse transparency. Expected heights are line spacing times the
 * number of lines, rounded up. The repaint tests compare a render of the widget with text drawn
 * directly through TextMeasure::draw using the same properties, so a stale cached layout would
 * show as a difference.
 */
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

class TestLabel : public QObject
{
    Q_OBJECT
private slots:
    void measuresOneLineNaturally();
    void wrapsWithinWidth();
    void maxLinesCutsTheRest();
    void aTrailingLineBreakIsNotLeftOverText();
    void drawsExactlyTheMeasuredLines();
    void repaintShowsEachChange_data();
    void repaintShowsEachChange();
    void sizeToFitUsesTheText();
    void takesNoTouches();
};

void TestLabel::measuresOneLineNaturally()
{
    const QFont font = Fonts::system(15);
    const QSizeF size = TextMeasure::size("加载失败", font, QSizeF(1000, 1000));
    // One line's height is the font's line spacing rounded up.
    QCOMPARE(size.height(), std::ceil(QFontMetricsF(font).lineSpacing()));
    // A loose range rather than an exact width, since glyph widths depend on the installed font.
    QVERIFY(size.width() > 50 && size.width() < 70);
    // Empty text measures zero however much room it has.
    QCOMPARE(TextMeasure::size(QString(), font, QSizeF(100, 100)), QSizeF(0, 0));
}

void TestLabel::wrapsWithinWidth()
{
    const QFont font = Fonts::system(15);
    const QString text = "加载失败，请在好网络环境下重试";
    const QSizeF one = TextMeasure::size(text, font, QSizeF(1000, 1000));
    const QSizeF wrapped = TextMeasure::size(text, font, QSizeF(100, 1000));
    QVERIFY(wrapped.width() <= 100);
    // At least two lines; the minus one allows for rounding each measurement up.
    QVERIFY(wrapped.height() >= 2 * one.height() - 1);
    // Explicit line breaks count.
    const QSizeF twoLines = TextMeasure::size("第一行\n第二行", font, QSizeF(1000, 1000));
    QCOMPARE(twoLines.height(), std::ceil(2 * QFontMetricsF(font).lineSpacing()));
}

void TestLabel::maxLinesCutsTheRest()
{
    const QFont font = Fonts::system(15);
    const QString text = QString("很长的评论内容").repeated(10);
    const qreal line = QFontMetricsF(font).lineSpacing();
    // A limit of two lines caps the height even though the text needs many more.
    QCOMPARE(TextMeasure::size(text, font, QSizeF(100, 1000), 2).height(), std::ceil(2 * line));
    // The height bounds the lines too.
    QCOMPARE(TextMeasure::size(text, font, QSizeF(100, line * 3.5), 0).height(), std::ceil(3 * line));
    Label label(text);
    label.setFont(font);
    QCOMPARE(label.numberOfLines(), 1);
    // Height 0 here leaves the height unbounded, so only the default one-line limit applies.
    QCOMPARE(label.sizeThatFits(QSizeF(100, 0)).height(), std::ceil(line));
    label.setNumberOfLines(0);
    // Seventy characters at width 100 need more than five lines once the limit is lifted.
    QVERIFY(label.sizeThatFits(QSizeF(100, 0)).height() > 5 * line);
}

void TestLabel::aTrailingLineBreakIsNotLeftOverText()
{
    // A share title such as "微信朋友圈\n" in a box one line high, just as wide as the title: it
    // shows whole, as the title without the line break does, with no ellipsis.
    const QFont font = Fonts::system(12);
    const QString title = QStringLiteral("微信朋友圈");
    const QSizeF whole = TextMeasure::size(title, font, QSizeF(1000, 1000));
    // Room for one line but not two, so only the first line can show.
    const QRectF box(0, 0, whole.width(), QFontMetricsF(font).lineSpacing() * 1.5);
    const auto drawn = [&](const QString &text) {
        QImage image(box.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        TextMeasure::draw(painter, box, text, font, Qt::AlignHCenter, 2);
        return image;
    };
    // The trailing line break leaves nothing over, so no ellipsis is drawn and the pixels match
    // the bare title.
    QCOMPARE(drawn(title + QLatin1Char('\n')), drawn(title));
    QCOMPARE(TextMeasure::size(title + QLatin1Char('\n'), font, box.size(), 2).width(), whole.width());
    // Text that is left over still ends the kept line in an ellipsis.
    QVERIFY(drawn(title + QStringLiteral("\n第二行")) != drawn(title));
}

void TestLabel::drawsExactlyTheMeasuredLines()
{
    // Ink rows of the drawn text fall inside the measured height, and every measured line has ink.
    Label label("书法临帖交流书法临帖交流书法临帖交流");
    label.setFont(Fonts::system(16));
    label.setNumberOfLines(0);
    label.setTextAlignment(Qt::AlignLeft);
    const QSizeF size = label.sizeThatFits(QSizeF(120, 0));
    label.resize(120, int(size.height()));
    const QImage image = label.grab().toImage();
    const qreal line = QFontMetricsF(label.font()).lineSpacing();
    const int lines = int(std::round(size.height() / line));
    // The sample text at width 120 is expected to wrap into exactly three lines.
    QCOMPARE(lines, 3);
    for (int i = 0; i < lines; ++i) {
        bool ink = false;
        // Scans each line's band of rows; a pixel with alpha above 128 counts as ink.
        for (int y = int(i * line); y < int((i + 1) * line) && !ink; ++y)
            for (int x = 0; x < 120 && !ink; ++x)
                ink = qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(ink, qPrintable(QString("line %1 empty").arg(i)));
    }
}

namespace {

// The label painted on a clear image, its background not drawn.
QImage painted(Label &label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the background unpainted, so the image
    // holds only the text.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// What drawing the label's text afresh gives.
QImage drawnAfresh(const Label &label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(label.textColor());
    // Uses the label's own text, font, alignment, line limit and colour, so this is what a fresh
    // layout produces.
    TextMeasure::draw(painter, QRectF(label.rect()), label.text(), label.font(), label.textAlignment(),
                      label.numberOfLines());
    return image;
}

} // namespace

void TestLabel::repaintShowsEachChange_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"text", "font", "alignment", "lines", "size", "colour"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestLabel::repaintShowsEachChange()
{
    // A label repaints unchanged text from what it laid out before; every change must show.
    QFETCH(QString, change);
    Label label("素描静物写生，注意明暗交界线");
    label.setFont(Fonts::system(15));
    label.resize(160, 60);
    const QImage before = painted(label);
    // Baseline: the first paint must already match a fresh drawing before anything changes.
    QCOMPARE(before, drawnAfresh(label));
    if (change == "text")
        label.setText("色彩构成作业");
    else if (change == "font")
        label.setFont(Fonts::boldSystem(18));
    else if (change == "alignment")
        label.setTextAlignment(Qt::AlignHCenter);
    else if (change == "lines")
        label.setNumberOfLines(0);
    else if (change == "size")
        label.resize(90, 70);
    else
        label.setTextColor(Qt::red);
    const QImage after = painted(label);
    // The change must alter the pixels, and the new paint must match a fresh drawing rather than
    // the earlier layout.
    QVERIFY(after != before);
    QCOMPARE(after, drawnAfresh(label));
}

void TestLabel::sizeToFitUsesTheText()
{
    Label label("提交");
    label.setFont(Fonts::boldSystem(18));
    label.sizeToFit();
    const QSizeF natural = label.intrinsicContentSize();
    // sizeToFit rounds each dimension of the intrinsic size up to whole pixels.
    QCOMPARE(label.size(), QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));
    QCOMPARE(label.sizeHint(), label.size());
}

void TestLabel::takesNoTouches()
{
    Label label("x");
    // Mouse events pass through the label to whatever lies under it.
    QVERIFY(label.testAttribute(Qt::WA_TransparentForMouseEvents));
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
