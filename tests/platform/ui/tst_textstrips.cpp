#include "platform/ui/TextStrips.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"

#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>

namespace {

enum class StripDraw
{
    Text,
    Strip,
};

// The same text on the same background (a tile's colour, or a transparent layer), drawn straight or
// from a strip.
QImage drawnOnce(StripDraw how, const QString &text, const QFont &font, QRectF box, Qt::Alignment alignment,
                 qreal dpr, qreal scale, const QColor &background = QColor(0x2c, 0xb9, 0xb3))
{
    QImage image((QSizeF(120, 60) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::white);
    if (how == StripDraw::Strip)
        TextStrips::draw(painter, box, text, font, alignment, 1);
    else
        TextMeasure::draw(painter, box, text, font, alignment, 1);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Where the text inked: pixels more than a trace away from the background.
QRect inkBounds(const QImage &image)
{
    const QRgb background = image.pixel(0, 0);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                          std::abs(qBlue(p) - qBlue(background)), std::abs(qAlpha(p) - qAlpha(background))}) >
                24)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

int inkedPixels(const QImage &image)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

} // namespace

class TestTextStrips : public QObject
{
    Q_OBJECT
private slots:
    void stripLooksLikeTheText_data();
    void stripLooksLikeTheText();
    void stripIsKeptForTheNextStart();
};

void TestTextStrips::stripLooksLikeTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<qreal>("scale");
    const int centre = int(Qt::AlignHCenter);
    QTest::newRow("tile title") << QStringLiteral("热门视频") << Fonts::system(14) << QRectF(10, 20, 90, 24)
                                << centre << qreal(1) << qreal(1);
    QTest::newRow("hint, left, half points")
        << QStringLiteral("搜索圈子、视频、院校、资料") << Fonts::system(14) << QRectF(3.5, 10.25, 110, 20)
        << int(Qt::AlignLeft) << qreal(1) << qreal(1);
    QTest::newRow("icon glyph") << QStringLiteral("Ô") << Fonts::icon(24) << QRectF(80, 0, 30, 44) << centre
                                << qreal(1) << qreal(1);
    QTest::newRow("dense screen") << QStringLiteral("院校推荐") << Fonts::system(14) << QRectF(0, 0, 60, 30)
                                  << centre << qreal(2) << qreal(1);
    QTest::newRow("cut with an ellipsis") << QStringLiteral("塔墨活动塔墨活动塔墨活动") << Fonts::system(14)
                                          << QRectF(0, 0, 60, 30) << centre << qreal(1) << qreal(1);
    // A scaling painter draws the text itself.
    QTest::newRow("scaled") << QStringLiteral("更多工具") << Fonts::system(14) << QRectF(5, 5, 60, 20)
                            << centre << qreal(1) << qreal(1.5);
}

void TestTextStrips::stripLooksLikeTheText()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QRectF, box);
    QFETCH(int, alignment);
    QFETCH(qreal, dpr);
    QFETCH(qreal, scale);
    TestHome home;
    const auto align = Qt::Alignment(alignment);
    const QImage straight = drawnOnce(StripDraw::Text, text, font, box, align, dpr, scale);
    QVERIFY(inkedPixels(straight) > 20);
    // Drawn into the strip, then from the strip kept in memory. On a transparent layer the strip is
    // the text's own pixels; on an opaque one the same glyphs in the same place, their edges
    // blended plainly where the text itself is blended with a gamma (lighter by up to an eighth).
    const QImage layer = drawnOnce(StripDraw::Text, text, font, box, align, dpr, scale, Qt::transparent);
    for (int round = 0; round < 2; ++round) {
        const QString where = QStringLiteral("round %1").arg(round);
        const QImage strip = drawnOnce(StripDraw::Strip, text, font, box, align, dpr, scale);
        QVERIFY2(largestDifference(strip, straight) <= (scale == 1 ? 32 : 0), qPrintable(where));
        // The gamma lifts some faint edge pixels over the trace: a pixel's room either way.
        QVERIFY2(inkBounds(straight).adjusted(-1, -1, 1, 1).contains(inkBounds(strip)), qPrintable(where));
        QVERIFY2(inkBounds(strip).adjusted(-1, -1, 1, 1).contains(inkBounds(straight)), qPrintable(where));
        const QImage stripLayer =
            drawnOnce(StripDraw::Strip, text, font, box, align, dpr, scale, Qt::transparent);
        QVERIFY2(largestDifference(stripLayer, layer) <= 1, qPrintable(where));
        QCOMPARE(inkBounds(stripLayer), inkBounds(layer));
    }
    // The strip's file lands inside this home (a scaling painter stores none).
    if (scale == 1)
        QTRY_COMPARE(QDir(home.path() + QStringLiteral("/Library/Rendered")).entryList(QDir::Files).size(),
                     1);
    QThreadPool::globalInstance()->waitForDone();
}

void TestTextStrips::stripIsKeptForTheNextStart()
{
    TestHome home;
    const QDir stored(home.path() + QStringLiteral("/Library/Rendered"));
    drawnOnce(StripDraw::Strip, QStringLiteral("知识测练"), Fonts::system(14), QRectF(0, 0, 80, 30),
              Qt::AlignHCenter, 1, 1);
    QTRY_COMPARE(stored.entryList(QDir::Files).size(), 1);
    // The same arguments again are served from memory: nothing more is written.
    drawnOnce(StripDraw::Strip, QStringLiteral("知识测练"), Fonts::system(14), QRectF(0, 0, 80, 30),
              Qt::AlignHCenter, 1, 1);
    drawnOnce(StripDraw::Strip, QStringLiteral("知识测练"), Fonts::system(14), QRectF(0, 0, 80, 30),
              Qt::AlignLeft, 1, 1);
    QTRY_COMPARE(stored.entryList(QDir::Files).size(), 2);
}

QTEST_MAIN(TestTextStrips)
#include "tst_textstrips.moc"
