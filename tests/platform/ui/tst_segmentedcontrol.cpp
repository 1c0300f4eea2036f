/*
 * Checks how SegmentedControl lays out, hit-tests, selects and paints its segments. The helper
 * below builds every control the same way, and the tests then read segmentRect, segmentAt and
 * titleRect, drive taps through Touch, or grab the painted control and scan its pixels. Rows of
 * the last test also save their picture through Shots.
 */
#include "platform/ui/Fonts.h"
#include "platform/ui/SegmentedControl.h"

#include "Shots.h"
#include "Touch.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Every control gets red titles when normal and white when selected, a height of 32 at the origin,
// and segment 0 selected. Tests that want no selection must clear it afterwards, as the
// rounded-ends test does.
std::unique_ptr<SegmentedControl> control(const QStringList &titles, int width, int fontSize)
{
    auto segments = std::make_unique<SegmentedControl>(titles);
    const QFont font = Fonts::system(fontSize);
    segments->setTitleTextAttributes({Qt::red, font}, SegmentedControl::State::Normal);
    segments->setTitleTextAttributes({Qt::white, font}, SegmentedControl::State::Selected);
    segments->setGeometry(0, 0, width, 32);
    segments->setSelectedSegmentIndex(0);
    return segments;
}
} // namespace

class TestSegmentedControl : public QObject
{
    Q_OBJECT
private slots:
    void equalSegmentsWhileTitlesFit();
    void longTitlesTakeTheRoomTheyNeed();
    void tapsSelectAndReport();
    void outerTitlesKeepClearOfTheRoundedEnds_data();
    void outerTitlesKeepClearOfTheRoundedEnds();
};

void TestSegmentedControl::equalSegmentsWhileTitlesFit()
{
    // Three titles that all fit share the width evenly: 225 / 3 = 75, so segment i spans x from 75
    // * i to 75 * i + 75.
    auto segments = control({"主题", "问答", "大众评分"}, 225, 14);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(segments->segmentRect(i), QRectF(i * 75.0, 0, 75, 32));
}

void TestSegmentedControl::longTitlesTakeTheRoomTheyNeed()
{
    // Four titles in 160 points (the discover tab on a 320-point screen).
    auto segments = control({"新闻", "院校", "资料", "图文教程"}, 160, 12);
    // The four titles do not fit evenly in 160, so the longest title's segment grows. The last
    // segment must still end exactly at the control's right edge and be at least as wide as its
    // title at the 12-point font.
    const QRectF last = segments->segmentRect(3);
    QVERIFY(last.width() > segments->segmentRect(0).width());
    QCOMPARE(last.right(), 160.0);
    const QFont font = Fonts::system(12);
    QVERIFY(last.width() >= QFontMetricsF(font).horizontalAdvance(QStringLiteral("图文教程")));
    // The points 1 and 159 lie just inside the two ends, so the hit test must agree with the
    // uneven rects at both extremes.
    QCOMPARE(segments->segmentAt(QPointF(159, 10)), 3);
    QCOMPARE(segments->segmentAt(QPointF(1, 10)), 0);
}

void TestSegmentedControl::tapsSelectAndReport()
{
    QWidget window;
    window.resize(375, 100);
    auto segments = control({"娱乐视频", "教学视频"}, 225, 14);
    segments->setParent(&window);
    segments->move(75, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spy is attached only after setup, so the selection made by the helper is not counted.
    QSignalSpy changes(segments.get(), &SegmentedControl::valueChanged);
    // The point is in the control's own coordinates, and x 200 of 225 falls in the second of the
    // two segments.
    QVERIFY(Touch::tap(segments.get(), QPoint(200, 16)));
    QCOMPARE(segments->selectedSegmentIndex(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toInt(), 1);
    // Neither a tap on the segment that is already selected nor a selection set from code emits
    // valueChanged, so the count stays at one from the first tap.
    QVERIFY(Touch::tap(segments.get(), QPoint(200, 16))); // already selected
    segments->setSelectedSegmentIndex(0);                 // from code: silent
    QCOMPARE(changes.count(), 1);
    // A press on one segment and a release on another is no tap.
    Touch::press(&window, Touch::windowPoint(segments.get(), QPoint(20, 16)));
    Touch::release(&window, Touch::windowPoint(segments.get(), QPoint(200, 16)));
    // The press at x 20 lands on segment 0 and the release at x 200 on segment 1, so the selection
    // set from code stays 0.
    QCOMPARE(segments->selectedSegmentIndex(), 0);
}

void TestSegmentedControl::outerTitlesKeepClearOfTheRoundedEnds_data()
{
    // Each row gives the titles, the control's width and the font size at which the title ink is
    // checked.
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fontSize");
    const QStringList discover{"新闻", "院校", "资料", "图文教程"};
    // The discover tab's control: the key window's width less 160.
    QTest::newRow("discover, 320") << discover << 160 << 12;
    QTest::newRow("discover, 375") << discover << 215 << 14;
    QTest::newRow("videos, 320") << QStringList{"娱乐视频", "教学视频"} << 170 << 12;
}

void TestSegmentedControl::outerTitlesKeepClearOfTheRoundedEnds()
{
    QFETCH(QStringList, titles);
    QFETCH(int, width);
    QFETCH(int, fontSize);
    // Styled as the bar's control: height 32, fully rounded ends, a one-point border.
    auto segments = control(titles, width, fontSize);
    segments->setCornerRadius(16);
    segments->setBorder(1, Qt::blue);
    segments->setTintColor(Qt::blue);
    segments->setClipsToBounds(true);
    // With nothing selected, no segment is filled and every title is painted in the normal red, so
    // any red-dominant pixel in the grab is title ink.
    segments->setSelectedSegmentIndex(SegmentedControl::noSegment); // titles in red on nothing
    const int last = segments->numberOfSegments() - 1;
    const qreal cap = 8;
    // Titles keep 8 points clear of each end: the first starts at x 8, and the last ends 8 before
    // the width (for example 160 - 8 = 152).
    QCOMPARE(segments->titleRect(0).left(), cap);
    QCOMPARE(segments->titleRect(last).right(), width - cap);
    const QFont font = Fonts::system(fontSize);
    for (int i : {0, last})
        QVERIFY(segments->titleRect(i).width() >= QFontMetricsF(font).horizontalAdvance(titles.at(i)));

    // No ink of a title in the room the rounded ends take.
    const QImage image = segments->grab().toImage();
    // A pixel counts as title ink when it is not transparent and is strongly red with little blue.
    // The blue border and tint therefore never count, only the red titles do.
    const auto titleInk = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0 && c.red() > 120 && c.blue() < 120)
                    return true;
            }
        }
        return false;
    };
    // The two 8-point strips at the rounded ends must hold no title ink.
    QVERIFY(!titleInk(0, int(cap)));
    QVERIFY(!titleInk(width - int(cap), width));
    // This check makes sure the grab does show the last title inside its own rect, so the empty
    // strips above are not empty merely because nothing was painted.
    QVERIFY(titleInk(int(segments->titleRect(last).left()), int(segments->titleRect(last).right())));
    Shots::save(image, "ui", QStringLiteral("segments-%1-%2").arg(titles.size()).arg(width));
}

QTEST_MAIN(TestSegmentedControl)
#include "tst_segmentedcontrol.moc"
