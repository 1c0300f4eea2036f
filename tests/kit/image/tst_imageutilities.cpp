/*
 * Checks the image helpers against small hand-built bitmaps whose few marked pixels show where
 * content ends up. It covers solid-colour and tinted images, orientation fixing and rotation,
 * round crops, frame cuts, widget and screen snapshots, and a button picture loaded from a local
 * web server. markedBitmap and find work as a pair: the first plants red and green at known spots,
 * and the second reports where they landed after a transform, or (-1, -1) if a colour is gone.
 * jpegWithOrientation splices an orientation tag into a fresh JPEG, so reading from a file can be
 * tested without a camera photo. Each slot builds its own inputs.
 */
#include "../../platform/web/StaticSite.h"
#include "TestHome.h"

#include "kit/image/ButtonNet.h"
#include "kit/image/ImageColor.h"
#include "kit/image/ImageCut.h"
#include "kit/image/ImageXuanzhuan.h"
#include "platform/ui/Button.h"

#include <QBuffer>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace {
// 3 × 2 bitmap: red at (0, 0), green at (1, 0), the rest white.
QImage markedBitmap()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    return image;
}

// Scans rows top to bottom, then left to right, and returns the first exact match. When a colour
// occurs more than once, only the topmost-leftmost counts. Returning (-1, -1) for a missing colour
// makes a lost pixel fail the comparison instead of passing by accident.
QPoint find(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return {x, y};
    return {-1, -1};
}

// A JPEG of size carrying the orientation tag value in an Exif block, as phone cameras write it.
QByteArray jpegWithOrientation(QSize size, quint16 orientation)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG is encoded first so that the tag block is inserted into real, decodable data; the
    // white content itself is never checked.
    image.save(&buffer, "JPEG");
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                   // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // orientation, SHORT, count 1
    // The tag value goes high byte first, then low byte, then two zero bytes, so it fills a
    // four-byte value field.
    tiff += char(orientation >> 8) + QByteArray(1, char(orientation & 0xff)) + QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two length bytes but not the marker, hence the + 2.
    const int length = int(payload.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(length >> 8);
    app1 += char(length & 0xff);
    app1 += payload;
    // The new segment goes right after the first two bytes, the JPEG start marker, ahead of
    // everything the encoder wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
} // namespace

class TestImageUtilities : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneColourImages();
    void tintKeepsShape();
    void gradientTintKeepsShade();
    void uprightPhotoIsReturnedAsIs();
    void fixOrientationTurnsUpright_data();
    void fixOrientationTurnsUpright();
    void readsOrientationFromPhotoFile();
    void rotatesByDegrees();
    void roundImageAndSize();
    void cropsAndSnapshots();
    void buttonImageFromAddress();
};

void TestImageUtilities::oneColourImages()
{
    // One point at scale 2 must come out as 2 × 2 pixels with the ratio kept, so the colour is
    // checked at the far corner (1, 1); likewise 30 × 10 at scale 3 gives 90 × 30.
    const QImage point = ImageColor::imageFromContextWithColor(Qt::red, QSizeF(1, 1), 2.0);
    QCOMPARE(point.size(), QSize(2, 2));
    QCOMPARE(point.devicePixelRatio(), 2.0);
    QCOMPARE(point.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(ImageColor::imageFromContextWithColor(Qt::red, QSizeF(30, 10), 3.0).size(), QSize(90, 30));
    // The single-pixel helper takes no scale, and it must keep the colour's alpha of 128 instead
    // of flattening it to opaque.
    const QImage pixel = ColorChangeImage::createImageWithColor(QColor(10, 20, 30, 128));
    QCOMPARE(pixel.size(), QSize(1, 1));
    QCOMPARE(pixel.devicePixelRatio(), 1.0);
    QCOMPARE(pixel.pixelColor(0, 0).alpha(), 128);
    QVERIFY(!pixel.hasAlphaChannel() || pixel.pixelColor(0, 0).alpha() < 255); // not opaque
}

void TestImageUtilities::tintKeepsShape()
{
    // Left half an opaque dark shape, right half clear.
    QImage shape(4, 2, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            shape.setPixelColor(x, y, QColor(30, 30, 30));
    // With the default mode, the opaque left half takes the tint exactly while the clear right
    // half stays clear, so (0, 0) is compared with the tint and (3, 1) is checked for zero alpha.
    const QImage tinted = ImageColor::imageWithTintColor(shape, QColor("#e60044"));
    QCOMPARE(tinted.size(), shape.size());
    QCOMPARE(tinted.pixelColor(0, 0), QColor("#e60044"));
    QCOMPARE(tinted.pixelColor(3, 1).alpha(), 0);

    // Any other mode also ends clipped to the shape.
    const QImage normal =
        ImageColor::imageWithTintColor(shape, Qt::blue, QPainter::CompositionMode_SourceOver);
    // With SourceOver, the original dark shape stays on top of the blue, yet nothing of the blue
    // remains outside the shape.
    QCOMPARE(normal.pixelColor(0, 0), QColor(30, 30, 30));
    QCOMPARE(normal.pixelColor(3, 0).alpha(), 0);
}

void TestImageUtilities::gradientTintKeepsShade()
{
    QImage shaded(2, 2, QImage::Format_ARGB32);
    shaded.fill(Qt::transparent);
    shaded.setPixelColor(0, 0, Qt::black);
    shaded.setPixelColor(0, 1, Qt::white);
    const QImage tinted = ImageColor::imageWithGradientTintColor(shaded, QColor(128, 128, 255));
    // A black pixel must stay darker than a white one after tinting, and full or zero alpha must
    // carry over unchanged.
    QVERIFY(tinted.pixelColor(0, 0).lightness() < tinted.pixelColor(0, 1).lightness());
    QCOMPARE(tinted.pixelColor(0, 0).alpha(), 255);
    QCOMPARE(tinted.pixelColor(1, 0).alpha(), 0);
}

void TestImageUtilities::uprightPhotoIsReturnedAsIs()
{
    const OrientedImage photo{markedBitmap(), ImageOrientation::Up};
    const OrientedImage fixed = ImageXuanzhuan::fixOrientation(photo);
    // Equal cache keys show that the upright input came back without being redrawn; both helper
    // classes are held to this.
    QCOMPARE(fixed.bitmap.cacheKey(), photo.bitmap.cacheKey());
    QCOMPARE(ImageFixOrientation::fixOrientation(photo).bitmap.cacheKey(), photo.bitmap.cacheKey());
}

void TestImageUtilities::fixOrientationTurnsUpright_data()
{
    QTest::addColumn<ImageOrientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("green");
    // Expected places for the red (0, 0) and green (1, 0) marks of the 3 × 2 bitmap after turning
    // it upright; rows with a quarter turn swap the size to 2 × 3.
    QTest::newRow("up mirrored") << ImageOrientation::UpMirrored << QSize(3, 2) << QPoint(2, 0)
                                 << QPoint(1, 0);
    QTest::newRow("down") << ImageOrientation::Down << QSize(3, 2) << QPoint(2, 1) << QPoint(1, 1);
    QTest::newRow("down mirrored") << ImageOrientation::DownMirrored << QSize(3, 2) << QPoint(0, 1)
                                   << QPoint(1, 1);
    // A clockwise quarter turn maps (x, y) to (1 - y, x): red at (0, 0) goes to (1, 0), and green
    // at (1, 0) goes to (1, 1).
    QTest::newRow("right (held upright)")
        << ImageOrientation::Right << QSize(2, 3) << QPoint(1, 0) << QPoint(1, 1);
    // Turning the other way maps (x, y) to (y, 2 - x), so red lands at (0, 2) and green at (0, 1).
    QTest::newRow("left") << ImageOrientation::Left << QSize(2, 3) << QPoint(0, 2) << QPoint(0, 1);
    QTest::newRow("left mirrored") << ImageOrientation::LeftMirrored << QSize(2, 3) << QPoint(0, 0)
                                   << QPoint(0, 1);
    QTest::newRow("right mirrored") << ImageOrientation::RightMirrored << QSize(2, 3) << QPoint(1, 2)
                                    << QPoint(1, 1);
}

void TestImageUtilities::fixOrientationTurnsUpright()
{
    QFETCH(ImageOrientation, orientation);
    QImage bitmap = markedBitmap();
    // A device pixel ratio of 2 checks that the fixed bitmap drops back to ratio 1, whatever the
    // input carried.
    bitmap.setDevicePixelRatio(2.0);
    const OrientedImage photo{bitmap, orientation};
    const OrientedImage fixed = ImageXuanzhuan::fixOrientation(photo);
    QCOMPARE(fixed.orientation, ImageOrientation::Up);
    QCOMPARE(fixed.bitmap.devicePixelRatio(), 1.0);
    QTEST(fixed.bitmap.size(), "size");
    QTEST(find(fixed.bitmap, Qt::red), "red");
    QTEST(find(fixed.bitmap, Qt::green), "green");
    // The size the photo showed on screen is the bitmap's size now (in pixels at scale 1).
    QCOMPARE((photo.size() * 2).toSize(), fixed.bitmap.size());
}

void TestImageUtilities::readsOrientationFromPhotoFile()
{
    TestHome home;
    // Tag value 6 is expected to read as Right, so the 40 × 30 bitmap is reported as a 30 × 40
    // photo, and fixing it swaps the pixels to match.
    home.writeFile(QStringLiteral("tmp/photo.jpg"), jpegWithOrientation(QSize(40, 30), 6));
    const OrientedImage photo = OrientedImage::fromFile(home.path() + QStringLiteral("/tmp/photo.jpg"));
    QCOMPARE(photo.bitmap.size(), QSize(40, 30));
    QCOMPARE(photo.orientation, ImageOrientation::Right);
    QCOMPARE(photo.size(), QSizeF(30, 40));
    QCOMPARE(ImageXuanzhuan::fixOrientation(photo).bitmap.size(), QSize(30, 40));
}

void TestImageUtilities::rotatesByDegrees()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, Qt::red);
    const QImage quarter = ImageXuanzhuan::imageRotatedByDegrees(image, 90);
    QCOMPARE(quarter.size(), QSize(20, 40));
    // A clockwise quarter turn moves pixel (x, y) of the 40 × 20 image to (19 - y, x). The red 5 ×
    // 5 block therefore spans x 15 to 19 on the top rows, and (1, 1) turns white.
    QCOMPARE(quarter.pixelColor(18, 1), QColor(Qt::red)); // top-left corner turned to the top right
    QCOMPARE(quarter.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(ImageXuanzhuan::imageRotatedByDegrees(image, 0).size(), QSize(40, 20));
    const QImage diagonal = ImageXuanzhuan::imageRotatedByDegrees(image, 45);
    // At 45° each side of the bounds is 40·cos 45° + 20·sin 45° ≈ 42.4, rounded up to 43; the
    // corners outside the turned rectangle stay transparent.
    QCOMPARE(diagonal.size(), QSize(43, 43));
    QCOMPARE(diagonal.pixelColor(0, 0).alpha(), 0);
}

void TestImageUtilities::roundImageAndSize()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // For a 40 × 20 image the expected size is 20 × 20.
    QCOMPARE(ImageCut::sizeFromImage(image), QSizeF(20, 20));
    // At scale 2 the 20-point square becomes 40 × 40 pixels. The corner falls outside the circle,
    // while the centre (20, 20) and the middle of the top edge (20, 1) lie inside it.
    const QImage round = ImageCut::roundImage(image, 2.0);
    QCOMPARE(round.size(), QSize(40, 40));
    QCOMPARE(round.devicePixelRatio(), 2.0);
    QCOMPARE(round.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(round.pixelColor(20, 20), QColor(Qt::blue));
    QCOMPARE(round.pixelColor(20, 1).alpha(), 255);
}

void TestImageUtilities::cropsAndSnapshots()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixelColor(8, 8, Qt::red);
    image.setDevicePixelRatio(2.0);
    // The frame is in pixels, not points, despite the ratio of 2. It starts on the red pixel at
    // (8, 8) and is clipped to the 10 × 10 bitmap, leaving 2 × 2.
    const QImage part = ImageCut::cutWithFrame(image, QRect(8, 8, 5, 5));
    QCOMPARE(part.size(), QSize(2, 2)); // cut to the bitmap
    QCOMPARE(part.devicePixelRatio(), 1.0);
    QCOMPARE(part.pixelColor(0, 0), QColor(Qt::red));
    // A frame lying wholly outside the bitmap gives a null image rather than an empty cut.
    QVERIFY(ImageCut::cutWithFrame(image, QRect(20, 20, 5, 5)).isNull());

    QWidget view;
    view.resize(30, 20);
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, QColor("#52c3f1"));
    view.setPalette(palette);
    // The snapshot is taken before the view is shown, so it must render the widget itself. Its
    // size is compared in points, so any screen scale passes.
    const QImage shot = ImageCut::cutFromView(&view);
    QCOMPARE(shot.deviceIndependentSize(), QSizeF(30, 20));
    QCOMPARE(shot.pixelColor(5, 5), QColor("#52c3f1"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Once the view is exposed, the screen capture is expected to measure 30 × 20 points, the
    // view's own size.
    QCOMPARE(ImageCut::cutScreen().deviceIndependentSize(), QSizeF(30, 20));
}

void TestImageUtilities::buttonImageFromAddress()
{
    TestHome home;
    StaticSite site;
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    site.setReply(QStringLiteral("/b.png"), StaticSite::Reply{png, "image/png", 200, {}});
    QPixmap placeholder(12, 12);
    placeholder.fill(Qt::gray);

    Button button;
    // An empty address leaves the button untouched; not even the placeholder is set.
    ButtonNet::imageWithUrlStr(&button, QString(), placeholder);
    QVERIFY(!button.hasImage(Button::Normal)); // no address: nothing happens
    ButtonNet::imageWithUrlStr(&button, site.url(QStringLiteral("/b.png")).toString(), placeholder);
    // The placeholder appears at once, before the reply arrives; QTRY then polls until the
    // downloaded green picture replaces it.
    QCOMPARE(button.image(Button::Normal).toImage().pixelColor(1, 1), QColor(Qt::gray));
    QTRY_COMPARE(button.image(Button::Normal).toImage().pixelColor(1, 1), QColor(Qt::darkGreen));

    bool completed = false;
    Button highlighted;
    // This call also passes a button state and a completion callback. The callback sets completed
    // only for a non-null image, so a failed load would make the wait time out.
    ButtonNet::imageWithUrlStr(&highlighted, site.url(QStringLiteral("/b.png")).toString(), placeholder,
                               Button::Highlighted,
                               [&](const QImage &image) { completed = !image.isNull(); });
    QTRY_VERIFY(completed);
    QCOMPARE(highlighted.image(Button::Highlighted).toImage().pixelColor(1, 1), QColor(Qt::darkGreen));
    // The load is expected to have created the image cache folder under the test home.
    QVERIFY(QDir(home.path() + QStringLiteral("/Library/Caches/images")).exists());
}

QTEST_MAIN(TestImageUtilities)
#include "tst_imageutilities.moc"
