/*
 * Checks how DetailsBottomButtonView lays out each kind value, that a tap reaches its delegate as
 * the button's index, that a kind set after construction leaves the built layout alone, and how
 * one icon is coloured. Each test builds a Window with the bar inside it. layoutByKind changes the
 * shared ScreenMetrics size, and cleanup resets that size after every test function.
 */
#include "themes/detail/DetailsBottomButtonView.h"

#include "kit/ui/IconButtonView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include "Shots.h"
#include "Touch.h"

#include <QTest>

namespace {

// Records every index the bar reports, in order, so a test can compare the whole sequence and
// catch both missing and repeated reports.
struct Taps : DetailsBottomButtonViewDelegate
{
    QList<int> seen;
    void clickDetailsBottomButton(int index) override { seen << index; }
};

} // namespace

class TestDetailsBottomButtonView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, so a narrow size set by one layoutByKind row does not carry
    // into the next row or test.
    void cleanup() { ScreenMetrics::reset(); }

    void layoutByKind_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("button");
        QTest::addColumn<QRectF>("lineOne");
        QTest::addColumn<QRectF>("lineTwo");
        QTest::addColumn<int>("buttonsShown");
        // The button is 320 / 2 = 160 wide. Each divider sits 0.5 past a multiple of that width:
        // 160.5, then 2 × 160 + 0.5 = 320.5.
        QTest::newRow("kind 1 at 320")
            << 320.0 << 1 << 160.0f << QRectF(160.5, 8, 0.5, 33) << QRectF(320.5, 8, 0.5, 33) << 2;
        // Three buttons at 375 / 3 = 125 wide, with dividers at 125.5 and 250.5.
        QTest::newRow("kind 2 at 375")
            << 375.0 << 2 << 125.0f << QRectF(125.5, 8, 0.5, 33) << QRectF(250.5, 8, 0.5, 33) << 3;
        // One button takes the full 375, and the dividers are still placed at 375.5 and 750.5.
        // They are only checked as hidden here.
        QTest::newRow("kind 0 at 375")
            << 375.0 << 0 << 375.0f << QRectF(375.5, 8, 0.5, 33) << QRectF(750.5, 8, 0.5, 33) << 1;
        // Kind 5 gives a zero button width, both dividers collapse to x = 0.5, and no button is
        // shown.
        QTest::newRow("unknown kind")
            << 375.0 << 5 << 0.0f << QRectF(0.5, 8, 0.5, 33) << QRectF(0.5, 8, 0.5, 33) << 0;
    }
    void layoutByKind()
    {
        QFETCH(qreal, width);
        QFETCH(int, kind);
        QFETCH(float, button);
        QFETCH(QRectF, lineOne);
        QFETCH(QRectF, lineTwo);
        QFETCH(int, buttonsShown);
        // Only the 320 row uses the narrow screen size. The bar is 49 high and sits on the bottom
        // edge of whichever height ScreenMetrics reports.
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        Window window;
        window.show();
        DetailsBottomButtonView bar(QRectF(0, ScreenMetrics::H() - 49, width, 49), kind, &window);
        bar.show();
        QCOMPARE(bar.buttonWidth(), button);
        QCOMPARE(bar.lineOneFrame(), lineOne);
        QCOMPARE(bar.lineTwoFrame(), lineTwo);
        // The top hairline spans the full width at 0.5 high for every kind, including the unknown
        // one.
        QCOMPARE(bar.lineTopFrame(), QRectF(0, 0, width, 0.5));
        const QList<IconButtonView *> buttons{bar.icon_One(), bar.icon_Two(), bar.icon_Three()};
        // The first buttonsShown buttons are visible and the rest are hidden.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->isVisible(), i < buttonsShown);
        // A divider shows only when the buttons on both sides of it are shown.
        QCOMPARE(bar.lineOne()->isVisible(), buttonsShown >= 2);
        QCOMPARE(bar.lineTwo()->isVisible(), buttonsShown >= 3);
        QVERIFY(bar.lineTop()->isVisible());
        // The line widgets sit on the whole points that cover them.
        QCOMPARE(bar.lineOne()->geometry().top(), 8);
        QCOMPARE(bar.lineOne()->geometry().height(), 33);
    }

    void tapsReportTheButtonIndex_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::newRow("second of two") << 1 << 1;
        QTest::newRow("first of two") << 1 << 0;
        QTest::newRow("third of three") << 2 << 2;
    }
    void tapsReportTheButtonIndex()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        Window window;
        window.show();
        Taps taps;
        DetailsBottomButtonView bar(QRectF(0, 618, 375, 49), kind, &window);
        bar.setDetailsDelegate(&taps);
        bar.setOneIcon("A", "点赞");
        bar.setTwoIcon("B", "评论");
        bar.setThreeIcon("e", "评分");
        bar.show();
        // Taps the centre of the chosen button. For kind 2, button 2 that is 125 × 2 + 62.5 = 312.
        // The y of 618 + 25 falls inside the 49-high bar.
        const int x = int(bar.buttonWidth() * button + bar.buttonWidth() / 2);
        Touch::tapAt(&window, QPoint(x, 618 + 25));
        QCOMPARE(taps.seen, QList<int>{button});
        // Screenshot saved under a name that carries the kind, so each row gets its own file.
        Shots::save(&window, "detail", QStringLiteral("bottom-bar-kind%1").arg(kind));
    }

    void kindChangedLaterKeepsTheLayout()
    {
        Window window;
        window.show();
        Taps taps;
        DetailsBottomButtonView bar(QRectF(0, 618, 375, 49), 1, &window);
        bar.setDetailsDelegate(&taps);
        bar.show();
        // detailsType reports the new value, but the bar keeps its two-button layout: no third
        // icon appears and the width stays 375 / 2 = 187.5.
        bar.setDetailsType(2);
        QCOMPARE(bar.detailsType(), 2);
        QVERIFY(!bar.icon_Three()->isVisible());
        QCOMPARE(bar.buttonWidth(), 187.5f);
        // Where a third button would be on a rebuilt bar, the second still answers.
        Touch::tapAt(&window, QPoint(300, 640));
        QCOMPARE(taps.seen, QList<int>{1});
    }

    void colours()
    {
        Window window;
        DetailsBottomButtonView bar(QRectF(0, 0, 320, 49), 1, &window);
        const QColor pink(233, 112, 122);
        bar.setOneIconColor(pink);
        QCOMPARE(bar.icon_One()->lbl_icon()->textColor(), pink);
        QCOMPARE(bar.icon_One()->lbl_iconName()->textColor(), pink);
        // The colour reaches only the first icon's glyph and name labels.
        QCOMPARE(bar.icon_Two()->lbl_icon()->textColor() == pink, false);
    }
};

QTEST_MAIN(TestDetailsBottomButtonView)
#include "tst_detailsbottombuttonview.moc"
