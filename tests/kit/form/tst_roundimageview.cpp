/*
 * Checks that RoundImageView rounds a picture only when the picture, its size or the radius
 * changes, and reuses the rounded result on repeat paints. It also checks that a picture fetched
 * through CommonHelperMedia from a local test server arrives scaled to the view's size in device
 * pixels. drawnBy renders a widget onto a transparent image, so any pixel the view leaves
 * unpainted reads back with alpha 0.
 */
#include "kit/form/RoundImageView.h"

#include "kit/image/CommonHelperMedia.h"
#include "platform/images/RemoteImageLoader.h"

#include "HostilePictures.h"
#include "ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QPixmap filled(QSize size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// What the view draws, over nothing.
QImage drawnBy(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, not DrawWindowBackground, so no background is painted and the
    // corner alpha checks see only what the view itself draws.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestRoundImageView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundsOncePerPictureAndSize();
    void normalPictureShowsAtItsShownSize();
};

void TestRoundImageView::roundsOncePerPictureAndSize()
{
    RoundImageView view;
    view.resize(40, 40);
    // A radius of half the 40-point side makes a full circle, so both corners fall outside it.
    view.setCornerRadius(20);
    view.setImage(filled(QSize(80, 80), Qt::red));
    const QImage first = drawnBy(&view);
    const QImage second = drawnBy(&view);
    QCOMPARE(view.roundingCount(), 1); // the second paint drew the rounded picture as it was
    QCOMPARE(second, first);
    QCOMPARE(first.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(first.pixelColor(0, 0).alpha(), 0);   // outside the circle
    QCOMPARE(first.pixelColor(39, 39).alpha(), 0); // the other corner too

    // Each change that spoils the rounded result adds one rounding: 1 after the first paint, 2
    // after this resize, 3 after the blue picture, 4 after the radius of 5.
    view.resize(60, 60);
    drawnBy(&view);
    drawnBy(&view);
    QCOMPARE(view.roundingCount(), 2); // a new size is rounded once
    view.setImage(filled(QSize(80, 80), Qt::blue));
    drawnBy(&view);
    view.setCornerRadius(5);
    const QImage square = drawnBy(&view);
    QCOMPARE(view.roundingCount(), 4); // a new picture, a new radius
    // With radius 5, the pixel one row below the top edge at x 30 lies clear of the rounding,
    // while the exact corner is still cut away.
    QCOMPARE(square.pixelColor(30, 1), QColor(Qt::blue));
    QCOMPARE(square.pixelColor(0, 0).alpha(), 0);
}

void TestRoundImageView::normalPictureShowsAtItsShownSize()
{
    ServerFixture fixture;
    QTemporaryDir media;
    QFile file(QDir(media.path()).filePath(QStringLiteral("head.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(HostilePictures::normalPng(QSize(300, 300), QColor("#2b71b8")));
    file.close();
    fixture.server().setMediaFolder(media.path());
    // Clearing the loader's memory makes the view fetch the file from the server rather than reuse
    // a picture held in memory.
    RemoteImageLoader::shared().clearMemory();

    RoundImageView view;
    view.resize(44, 44);
    view.setCornerRadius(22);
    view.setContentMode(ImageView::ContentMode::AspectFit);
    view.show();
    CommonHelperMedia::net_setImageWithStringUrl(fixture.server().serverUrl() +
                                                     QStringLiteral("/media/head.png"),
                                                 &view, QStringLiteral("defaultHead.png"));
    // The placeholder name is set straight away, before the download completes.
    QCOMPARE(view.imageName(), QStringLiteral("defaultHead.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.image().isNull(), 5000);
    // Decoded at the size it is shown at, not the file's 300 x 300.
    QCOMPARE(view.image().size(), (QSizeF(view.size()) * view.devicePixelRatioF()).toSize());
    const QImage drawn = drawnBy(&view);
    // On the middle row, x 3 lies inside the circle of radius 22 centred at (22, 22), so it shows
    // the file's colour.
    QCOMPARE(drawn.pixelColor(3, 22), QColor("#2b71b8"));
    QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(TestRoundImageView)
#include "tst_roundimageview.moc"
