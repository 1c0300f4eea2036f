#include "platform/ui/ImageView.h"

#include <QtTest>

class TestImageView : public QObject
{
    Q_OBJECT
private slots:
    void contentModesPlaceThePicture_data();
    void contentModesPlaceThePicture();
    void namesAndPixmaps();
};

void TestImageView::contentModesPlaceThePicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRectF>("expected");
    // A 200 x 100 picture in a 100 x 100 view.
    QTest::newRow("fill") << int(ImageView::ContentMode::ScaleToFill) << QRectF(0, 0, 100, 100);
    QTest::newRow("fit") << int(ImageView::ContentMode::AspectFit) << QRectF(0, 25, 100, 50);
    QTest::newRow("fill keeping aspect")
        << int(ImageView::ContentMode::AspectFill) << QRectF(-50, 0, 200, 100);
}

void TestImageView::contentModesPlaceThePicture()
{
    QFETCH(int, mode);
    QFETCH(QRectF, expected);
    ImageView view;
    view.resize(100, 100);
    QPixmap picture(200, 100);
    picture.fill(Qt::red);
    view.setImage(picture);
    view.setContentMode(ImageView::ContentMode(mode));
    QCOMPARE(view.imageRect(), expected);
}

void TestImageView::namesAndPixmaps()
{
    ImageView view(QStringLiteral("打勾_1.png"));
    QVERIFY(view.hasImage());
    view.setImage(QPixmap());
    QVERIFY(view.imageName().isEmpty());
    QVERIFY(!view.hasImage());
    view.setImageName(QStringLiteral("no such picture"));
    QVERIFY(!view.hasImage());
    view.setImageName(QString()); // the intro's empty cover names show nothing
    QVERIFY(!view.hasImage());
}

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"
