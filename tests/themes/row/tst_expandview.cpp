/*
 * Tests ExpandView, a bar of up to three icon buttons whose layout depends on the type it is
 * created with. Screen puts the bar in a window as a list host does, and Clicks logs the tag each
 * tapped button reports: 97, 98 and 99 for left, centre and right. Taps are made at window points,
 * so they also check which button hit-testing reaches once the bar is resized or clipped. When no
 * tap should report, the test waits for a fixed time and checks that the log is still empty.
 */
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "kit/ui/IconButtonView.h"
#include "platform/ui/Label.h"
#include "themes/row/ExpandView.h"

#include <QTest>

namespace {

// Collects tags in tap order, so a test can check both which buttons fired and how many times.
struct Clicks : ExpandViewDelegate
{
    QList<int> tags;
    void clickExpandButton(int tag) override { tags.append(tag); }
};

// A phone-sized window with the bar where a list host puts it (black at alpha 0.65, clipped).
struct Screen
{
    QWidget window;
    ExpandView *bar;

    // The bar sits at x 40, y 80 and is 25 high, so y 92 is its vertical middle and window x = 40
    // + bar x. An alpha of 166 is 0.65 of 255.
    Screen(int type, int width = 215)
    {
        window.resize(320, 200);
        bar = new ExpandView(QRect(40, 80, width, 25), type, &window);
        bar->setBackgroundColor(QColor(0, 0, 0, 166));
        bar->setLeftIcon(QStringLiteral("A"), QStringLiteral("赞"));
        bar->setCenterIcon(QStringLiteral("B"), QStringLiteral("评论"));
        bar->setRightIcon(QStringLiteral("ÿ"), QStringLiteral("更多"));
        window.show();
    }
};

} // namespace

class TestExpandView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheButtonsOfItsType_data();
    void showsTheButtonsOfItsType();
    void noDelegateTapsDoNothing();
    void buttonWidthIsFixedAtCreation();
    void coloursBothLabels();
};

void TestExpandView::showsTheButtonsOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qreal>("buttonWidth");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("thirds"); // what taps at the centres of the bar's thirds report

    // Taps land at bar x 35, 105 and 175. With two halves, 105 is the first point of the centre
    // button (it spans 105 to 210), so the last two taps both report 98.
    QTest::newRow("0: three thirds") << 0 << 210.0 / 3 << 3 << QList<int>{97, 98, 99};
    QTest::newRow("1: the left one, full width") << 1 << 210.0 << 1 << QList<int>{97, 97, 97};
    QTest::newRow("2: two halves") << 2 << 105.0 << 2 << QList<int>{97, 98, 98};
    QTest::newRow("any other: none") << 5 << 0.0 << 0 << QList<int>{};
}

void TestExpandView::showsTheButtonsOfItsType()
{
    QFETCH(int, type);
    QFETCH(qreal, buttonWidth);
    QFETCH(int, shown);
    QFETCH(QList<int>, thirds);
    // Uses 210 wide so that each third is a whole 70 points.
    Screen screen(type, 210);
    Clicks clicks;
    screen.bar->setExpandDelegate(&clicks);
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QCOMPARE(screen.bar->buttonWidth(), buttonWidth);

    const QList<IconButtonView *> buttons{screen.bar->icon_Left(), screen.bar->icon_Center(),
                                          screen.bar->icon_Right()};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->isVisible(), i < shown);
        // Hidden buttons are still placed at buttonWidth × i. With width 0 they all collapse to
        // empty rectangles.
        QCOMPARE(buttons[i]->geometry(), QRectF(buttonWidth * i, 0, buttonWidth, 25).toRect());
    }
    // Saves a screenshot of each type for inspection. It checks nothing itself.
    Shots::save(&screen.window, QStringLiteral("expandview"), QStringLiteral("type-%1").arg(type));

    for (int i = 0; i < 3; ++i)
        Touch::tapAt(&screen.window, QPoint(40 + 35 + 70 * i, 92));
    // An absence of calls cannot be awaited, so the test instead requires the log to stay empty
    // for 200 ms.
    if (thirds.isEmpty())
        QVERIFY(Waits::holdsFor(200, [&] { return clicks.tags.isEmpty(); }));
    else
        QTRY_COMPARE(clicks.tags, thirds);
}

void TestExpandView::noDelegateTapsDoNothing()
{
    Screen screen(0);
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    // With no delegate, the tap is still delivered and nothing fails. The single 98 that follows
    // shows it was not kept for a later delegate either.
    QVERIFY(Touch::tap(screen.bar->icon_Center()));
    Clicks clicks;
    screen.bar->setExpandDelegate(&clicks);
    QVERIFY(Touch::tap(screen.bar->icon_Center()));
    QTRY_COMPARE(clicks.tags, QList<int>{98});
}

void TestExpandView::buttonWidthIsFixedAtCreation()
{
    // Hosts create the bar at full width, then grow it from zero: the bar clips its buttons.
    Screen screen(0, 180);
    Clicks clicks;
    screen.bar->setExpandDelegate(&clicks);
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    screen.bar->setGeometry(40, 80, 0, 25);
    screen.bar->setGeometry(40, 80, 70, 25);
    // The width is computed once from the 180 at creation (180 / 3 = 60), and it stays 60 after
    // the bar shrinks to 0 and grows to 70.
    QCOMPARE(screen.bar->buttonWidth(), 60.0);
    QCOMPARE(screen.bar->icon_Left()->width(), 60);
    QCOMPARE(screen.bar->icon_Right()->geometry(), QRect(120, 0, 60, 25));
    // The right button lies past the bar's right edge: a tap there reaches nothing of the bar.
    Touch::tapAt(&screen.window, QPoint(40 + 150, 92));
    QVERIFY(Waits::holdsFor(200, [&] { return clicks.tags.isEmpty(); }));
    // Bar x 65 lies in the centre button (60 to 120), which is still inside the 70 wide bar.
    Touch::tapAt(&screen.window, QPoint(40 + 65, 92));
    QTRY_COMPARE(clicks.tags, QList<int>{98});
    // Back at full width, the right button (120 to 180) receives the tap at bar x 150.
    screen.bar->setGeometry(40, 80, 180, 25);
    Touch::tapAt(&screen.window, QPoint(40 + 150, 92));
    QTRY_COMPARE(clicks.tags, (QList<int>{98, 99}));
}

void TestExpandView::coloursBothLabels()
{
    // Only the left button is recoloured. Its icon and its name both take the colour, the centre
    // stays white, and the texts set by Screen are kept.
    Screen screen(0);
    const QColor liked(231, 111, 122);
    screen.bar->setLeftIconColor(liked);
    QCOMPARE(screen.bar->icon_Left()->lbl_icon()->textColor(), liked);
    QCOMPARE(screen.bar->icon_Left()->lbl_iconName()->textColor(), liked);
    QCOMPARE(screen.bar->icon_Center()->lbl_iconName()->textColor(), QColor(Qt::white));
    QCOMPARE(screen.bar->icon_Left()->lbl_iconName()->text(), QStringLiteral("赞"));
    QCOMPARE(screen.bar->icon_Right()->lbl_icon()->text(), QStringLiteral("ÿ"));
}

QTEST_MAIN(TestExpandView)
#include "tst_expandview.moc"
