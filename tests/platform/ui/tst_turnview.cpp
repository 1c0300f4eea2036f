/*
 * Tests TurnView, which shows a 200 x 100 content widget turned by quarter turns about a chosen
 * centre. The first case checks, for each turn count, the view's on-screen box and angle, where
 * the red and blue buttons land in a window grab, and that taps at those turned spots reach the
 * matching button. The second case checks that turning back to upright puts the content back as
 * the view's direct child at its plain geometry, and that it can still take taps and be turned
 * again. Content builds the widgets, and turned() predicts where a content offset lands on screen.
 */
#include "platform/ui/Button.h"
#include "platform/ui/TurnView.h"
#include "platform/ui/Window.h"

#include "SampleScreen.h"
#include "Shots.h"
#include "Touch.h"

#include <QtTest>

namespace {
// A 200 x 100 content with a red button at its top left and a blue one at its bottom right.
struct Content
{
    // The root has no parent when it is made; each case hands it to a TurnView with setContent.
    QWidget *root = new QWidget;
    Button *red = new Button(root);
    Button *blue = new Button(root);
    int redTaps = 0;
    int blueTaps = 0;

    Content()
    {
        root->setAutoFillBackground(true);
        root->setPalette(QPalette(Qt::white));
        red->setGeometry(0, 0, 40, 40);
        red->setBackgroundColor(Qt::red);
        blue->setGeometry(160, 60, 40, 40);
        blue->setBackgroundColor(Qt::blue);
        // Each counter is connected with its own button as context, so the connection lasts only
        // as long as that button.
        QObject::connect(red, &Button::clicked, red, [this] { ++redTaps; });
        QObject::connect(blue, &Button::clicked, blue, [this] { ++blueTaps; });
    }
};

// The content point d (from the content's centre) after the turn, clockwise on the screen.
QPointF turned(QPointF d, int turns)
{
    // (turns + 4) % 4 maps -1 to 3, so a quarter back is three clockwise quarters. Each step sends
    // (x, y) to (-y, x), which is clockwise on a screen whose y grows downward. For example, one
    // turn sends (-80, -30) to (30, -80), which is 30 right of and 80 above the centre.
    for (int i = 0; i < (turns + 4) % 4; ++i)
        d = QPointF(-d.y(), d.x());
    return d;
}
} // namespace

class TestTurnView : public QObject
{
    Q_OBJECT
private slots:
    void turnsPictureAndTouches_data();
    void turnsPictureAndTouches();
    void comesBackUprightAsAPlainChild();
};

void TestTurnView::turnsPictureAndTouches_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<double>("angle");
    QTest::newRow("upright") << 0 << QSize(200, 100) << 0.0;
    // A quarter turn swaps the box's sides, so the 200 x 100 content takes 100 x 200 on screen.
    QTest::newRow("quarter clockwise") << 1 << QSize(100, 200) << M_PI_2;
    QTest::newRow("half") << 2 << QSize(200, 100) << M_PI;
    QTest::newRow("quarter back") << -1 << QSize(100, 200) << -M_PI_2;
}

void TestTurnView::turnsPictureAndTouches()
{
    QFETCH(int, turns);
    QFETCH(QSize, box);
    QFETCH(double, angle);
    Window window;
    showSampleScreen(window);
    Content content;
    auto *view = new TurnView(&window);
    view->setContent(content.root);
    // This is the middle of the 375 x 667 screen: 375 / 2 = 187.5 and 667 / 2 = 333.5.
    const QPointF centre(187.5, 333.5);
    view->setContentGeometry(QSizeF(200, 100), centre);
    view->setQuarterTurns(turns);
    view->show();
    QCOMPARE(view->geometry().size(), box);
    // QRect::center() works in whole pixels with right = left + width - 1, so it falls half a
    // pixel short of the box's true middle; adding the half pixel brings the check back to the
    // centre the view was given.
    QCOMPARE(QPointF(view->geometry().center()) + QPointF(0.5, 0.5), centre);
    // The angle keeps the sign of the turn count, so a quarter back reads -π/2 and not 3π/2.
    QCOMPARE(view->angle(), angle);

    // The red button's centre (20, 20) lies 80 left of and 30 above the content's centre.
    const QPoint redAt = (centre + turned(QPointF(-80, -30), turns)).toPoint();
    // The mapping goes through the turn, and up to 2 pixels of rounding are allowed.
    QVERIFY((view->mapToWindow(content.red, QPointF(20, 20)) - redAt).manhattanLength() <= 2);
    const QImage screen = window.grab().toImage();
    QCOMPARE(screen.pixelColor(redAt), QColor(Qt::red));
    const QPoint blueAt = (centre + turned(QPointF(80, 30), turns)).toPoint();
    QCOMPARE(screen.pixelColor(blueAt), QColor(Qt::blue));
    Shots::save(&window, "turnview", QStringLiteral("turns%1").arg(turns));

    // Taps at the turned screen spots must reach the buttons drawn there, so touches follow the
    // picture.
    Touch::tapAt(&window, redAt);
    QCOMPARE(content.redTaps, 1);
    QCOMPARE(content.blueTaps, 0);
    Touch::tapAt(&window, blueAt);
    QCOMPARE(content.blueTaps, 1);
    QCOMPARE(content.redTaps, 1);
    // Where the red button sat unturned is white content or outside: no tap for it there.
    if (turns != 0) {
        // Once turned, the red button's upright spot shows some other part of the content, or lies
        // outside the view.
        Touch::tapAt(&window, (centre + QPointF(-80, -30)).toPoint());
        QCOMPARE(content.redTaps, 1);
    }
}

void TestTurnView::comesBackUprightAsAPlainChild()
{
    Window window;
    showSampleScreen(window);
    Content content;
    auto *view = new TurnView(&window);
    view->setContent(content.root);
    view->setContentGeometry(QSizeF(200, 100), QPointF(100, 50));
    view->show();
    view->setQuarterTurns(1);
    // While turned, the content is not a direct child of the view.
    QVERIFY(content.root->parentWidget() != view);
    view->setQuarterTurns(0);
    QCOMPARE(content.root->parentWidget(), view);
    QCOMPARE(content.root->geometry(), QRect(0, 0, 200, 100));
    QVERIFY(Touch::tap(content.red));
    QCOMPARE(content.redTaps, 1);
    // Turning again after coming back still works.
    view->setQuarterTurns(2);
    // After a half turn, mapToWindow gives the red centre's new place, and a tap there counts for
    // red.
    Touch::tapAt(&window, view->mapToWindow(content.red, QPointF(20, 20)));
    QCOMPARE(content.redTaps, 2);
    delete view;
}

QTEST_MAIN(TestTurnView)
#include "tst_turnview.moc"
