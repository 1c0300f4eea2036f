/*
 * Tests for `RDN_ViewProperty` helpers that read one part of a widget's frame and write one part
 * while keeping the rest. The frame's right edge, bottom edge and centre are computed as integers.
 */
#include "kit/util/RDN_ViewProperty.h"

#include <QTest>
#include <QWidget>

class TestViewProperty : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheFrame();
    void settersKeepTheRest_data();
    void settersKeepTheRest();
};

void TestViewProperty::readsTheFrame()
{
    // The parent makes the view a child widget rather than a window, so its geometry stays exactly
    // as set.
    QWidget parent;
    QWidget view(&parent);
    // The height of 51 is odd. The centre y is 20 + 51 / 2 = 45 in integer division. `maxX` is x +
    // width = 110, one more than `QRect::right()`.
    view.setGeometry(10, 20, 100, 51);
    QCOMPARE(RDN_ViewProperty::x(&view), 10);
    QCOMPARE(RDN_ViewProperty::y(&view), 20);
    QCOMPARE(RDN_ViewProperty::width(&view), 100);
    QCOMPARE(RDN_ViewProperty::height(&view), 51);
    QCOMPARE(RDN_ViewProperty::maxX(&view), 110);
    QCOMPARE(RDN_ViewProperty::maxY(&view), 71);
    QCOMPARE(RDN_ViewProperty::centerX(&view), 60);
    QCOMPARE(RDN_ViewProperty::centerY(&view), 45);
    QCOMPARE(RDN_ViewProperty::size(&view), QSize(100, 51));
    QCOMPARE(RDN_ViewProperty::xy(&view), QPoint(10, 20));
}

void TestViewProperty::settersKeepTheRest_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QRect>("expected");
    // Starting frame: (10, 20) 100 x 50.
    QTest::newRow("setX") << "setX" << 35 << 0 << QRect(35, 20, 100, 50);
    QTest::newRow("setY") << "setY" << -5 << 0 << QRect(10, -5, 100, 50);
    QTest::newRow("setXy") << "setXy" << 1 << 2 << QRect(1, 2, 100, 50);
    QTest::newRow("setWidth") << "setWidth" << 7 << 0 << QRect(10, 20, 7, 50);
    QTest::newRow("setHeight") << "setHeight" << 9 << 0 << QRect(10, 20, 100, 9);
    QTest::newRow("setSize") << "setSize" << 30 << 40 << QRect(10, 20, 30, 40);
    // Setting the centre moves the view rather than resizing it: 187 - 100 / 2 = 137.
    QTest::newRow("setCenterX") << "setCenterX" << 187 << 0 << QRect(137, 20, 100, 50);
    // 300 - 50 / 2 = 275.
    QTest::newRow("setCenterY") << "setCenterY" << 300 << 0 << QRect(10, 275, 100, 50);
}

void TestViewProperty::settersKeepTheRest()
{
    QFETCH(QString, operation);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QRect, expected);
    QWidget parent;
    QWidget view(&parent);
    view.setGeometry(10, 20, 100, 50);
    // The setter is chosen by the row's operation name. The second value b is used only by `setXy`
    // and `setSize`.
    if (operation == QLatin1String("setX"))
        RDN_ViewProperty::setX(&view, a);
    else if (operation == QLatin1String("setY"))
        RDN_ViewProperty::setY(&view, a);
    else if (operation == QLatin1String("setXy"))
        RDN_ViewProperty::setXy(&view, QPoint(a, b));
    else if (operation == QLatin1String("setWidth"))
        RDN_ViewProperty::setWidth(&view, a);
    else if (operation == QLatin1String("setHeight"))
        RDN_ViewProperty::setHeight(&view, a);
    else if (operation == QLatin1String("setSize"))
        RDN_ViewProperty::setSize(&view, QSize(a, b));
    else if (operation == QLatin1String("setCenterX"))
        RDN_ViewProperty::setCenterX(&view, a);
    else if (operation == QLatin1String("setCenterY"))
        RDN_ViewProperty::setCenterY(&view, a);
    QCOMPARE(view.geometry(), expected);
    // The centre setters must read back the centre they were given.
    if (operation == QLatin1String("setCenterX"))
        QCOMPARE(RDN_ViewProperty::centerX(&view), a);
    if (operation == QLatin1String("setCenterY"))
        QCOMPARE(RDN_ViewProperty::centerY(&view), a);
}

QTEST_MAIN(TestViewProperty)
#include "tst_rdn_viewproperty.moc"
