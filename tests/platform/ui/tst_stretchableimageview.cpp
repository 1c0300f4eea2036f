#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QTest>

namespace {

// 30 x 30: columns 0-9 red, column 10 green, 11-29 blue; rows 0-9 keep their colour, row 10 and
// below are darker, so the stretched row shows too.
QPixmap regions()
{
    QImage image(30, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            QColor c = x < 10 ? QColor(255, 0, 0) : x == 10 ? QColor(0, 255, 0) : QColor(0, 0, 255);
            if (y >= 10)
                c = c.darker(200);
            image.setPixelColor(x, y, c);
        }
    }
    return QPixmap::fromImage(image);
}

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

QRgb rgb(const QColor &colour)
{
    return colour.rgb();
}

} // namespace

class TestStretchableImageView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void capsKeepTheirSizeAndTheMiddleStretches()
    {
        ImageView view;
        view.setImage(regions());
        view.setStretchableCaps(10, 10);
        QVERIFY(view.isStretchable());
        view.resize(100, 60);
        const QImage shot = view.grab().toImage();
        // The left cap stays 10 wide; the right part (19 wide) ends at the right edge.
        QCOMPARE(at(shot, 5, 5), rgb(QColor(255, 0, 0)));
        QCOMPARE(at(shot, 50, 5), rgb(QColor(0, 255, 0)));
        QCOMPARE(at(shot, 85, 5), rgb(QColor(0, 0, 255)));
        QCOMPARE(at(shot, 95, 5), rgb(QColor(0, 0, 255)));
        // Below the top cap the darker rows fill the rest.
        QCOMPARE(at(shot, 5, 50), rgb(QColor(255, 0, 0).darker(200)));
        QCOMPARE(at(shot, 50, 30), rgb(QColor(0, 255, 0).darker(200)));
    }

    void withoutCapsThePictureScalesWhole()
    {
        ImageView view;
        view.setImage(regions());
        QVERIFY(!view.isStretchable());
        view.resize(90, 30);
        const QImage shot = view.grab().toImage();
        // Scaled three times: red reaches x 29, the green column spans 30-32.
        QCOMPARE(at(shot, 25, 5), rgb(QColor(255, 0, 0)));
        QCOMPARE(at(shot, 50, 5), rgb(QColor(0, 0, 255)));
    }

    void capsWiderThanTheBoundsShrink()
    {
        ImageView view;
        view.setImage(regions());
        view.setStretchableCaps(10, 10);
        view.resize(15, 15);
        const QImage shot = view.grab().toImage();
        QCOMPARE(at(shot, 1, 1), rgb(QColor(255, 0, 0)));
        QCOMPARE(at(shot, 14, 1), rgb(QColor(0, 0, 255)));
    }
};

QTEST_MAIN(TestStretchableImageView)
#include "tst_stretchableimageview.moc"
