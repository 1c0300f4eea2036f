#include "platform/ui/BoxView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTransform.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

class TestView : public QObject
{
    Q_OBJECT
private slots:
    void tagsOnAnyWidget();
    void viewWithTagSearchesDepthFirstFromItself();
    void transformDrawsAScaledStandIn();
    void boxPaintsBackgroundAndBorder();
};

void TestView::tagsOnAnyWidget()
{
    QLineEdit edit;
    QCOMPARE(View::tag(&edit), 0);
    View::setTag(&edit, 6250);
    QCOMPARE(View::tag(&edit), 6250);
    // A null widget reads as tag 0.
    QCOMPARE(View::tag(nullptr), 0);
}

void TestView::viewWithTagSearchesDepthFirstFromItself()
{
    QWidget root;
    View::setTag(&root, 1);
    auto *a = new QWidget(&root);
    auto *a1 = new QWidget(a);
    auto *b = new QWidget(&root);
    View::setTag(a1, 200);
    View::setTag(b, 200);
    View::setTag(a, 5);
    QCOMPARE(View::viewWithTag(&root, 1), &root);
    // Both a1 and b carry 200, but a's subtree is searched before its later sibling b.
    QCOMPARE(View::viewWithTag(&root, 200), a1); // depth first, in stacking order
    QCOMPARE(View::viewWithTag(b, 200), b);
    QCOMPARE(View::viewWithTag(&root, 99), nullptr);
    QCOMPARE(View::viewWithTag<QWidget>(&root, 5), a);
}

void TestView::transformDrawsAScaledStandIn()
{
    QWidget parent;
    parent.resize(200, 200);
    auto *view = new BoxView(Qt::red, &parent);
    view->setGeometry(50, 50, 100, 100);
    parent.show();
    ViewTransform::setScale(view, 0.5);
    QVERIFY(!ViewTransform::isIdentity(view));
    QVERIFY(view->isHidden());
    QWidget *standIn = ViewTransform::snapshot(view);
    QVERIFY(standIn);
    // A 0.5 scale about the centre (100, 100) turns the 100 x 100 box into 50 x 50 at (75, 75).
    QCOMPARE(standIn->geometry(), QRect(75, 75, 50, 50));
    const QImage image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::red));
    QVERIFY(image.pixelColor(60, 60) != QColor(Qt::red));
    ViewTransform::setScale(view, 1.05, 0.5);
    QVERIFY(std::abs(standIn->geometry().width() - 105) <= 1);
    ViewTransform::setIdentity(view);
    QVERIFY(ViewTransform::isIdentity(view));
    QVERIFY(!view->isHidden());
    QCOMPARE(view->geometry(), QRect(50, 50, 100, 100));
    QVERIFY(!ViewTransform::snapshot(view));
}

void TestView::boxPaintsBackgroundAndBorder()
{
    BoxView box(Qt::white);
    box.resize(40, 40);
    box.setBorder(3, Qt::blue);
    const QImage image = box.grab().toImage();
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
    // x = 1 lies inside the 3-pixel border.
    QCOMPARE(image.pixelColor(1, 20), QColor(Qt::blue));
}

QTEST_MAIN(TestView)
#include "tst_view.moc"
