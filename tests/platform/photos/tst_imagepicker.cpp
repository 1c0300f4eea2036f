/*
 * Drives ImagePicker through its sources against photo files written into the photo library's
 * folder. The library and saved-photos sources must list their photos and lay out a cell for each.
 * Tapping a cell must report the file's bitmap as stored, together with its turn, and cancel must
 * report only a cancel. The camera source shows a label when no camera is listed. With a
 * OneShotCamera installed through CameraCapture::setInstance, it previews, takes a picture and
 * stops the camera after dismissal. init gives each test a fresh TestHome with the same three
 * photos, and cleanup restores the real camera and drops the home.
 */
#include "OneShotCamera.h"
#include "TestHome.h"
#include "Touch.h"

#include "platform/photos/CameraCapture.h"
#include "platform/photos/ImagePicker.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>

namespace {
void addPhoto(const QString &album, const QString &name, QColor colour,
              QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    const QDir dir(PhotoLibrary::folder() + QLatin1Char('/') + album);
    dir.mkpath(QStringLiteral("."));
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(colour);
    QImageWriter writer(dir.filePath(name), "jpeg");
    // The turn is written into the JPEG's orientation, so the stored pixels stay 90 x 60 while an
    // auto-transforming reader shows them as 60 x 90.
    writer.setTransformation(turn);
    QVERIFY(writer.write(image));
}

struct Shown
{
    Window window;
    ViewController *screen = new ViewController;
    ImagePicker *picker = new ImagePicker;
    explicit Shown(ImagePicker::SourceType type)
    {
        window.setRootViewController(screen);
        window.show();
        picker->setSourceType(type);
        // The picker is presented without animation on a shown window, so it is already on screen
        // when the test continues.
        screen->presentViewController(picker, false);
    }
};

} // namespace

class TestImagePicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        Animations::setEnabled(false);
        // The library's cache is cleared so the listing comes from this test's files.
        PhotoLibrary::shared().clearCache();
        addPhoto("PhotoAlbum", "IMG_0001.JPG", Qt::red);
        addPhoto("PhotoAlbum", "IMG_0002.JPG", Qt::blue, QImageIOHandler::TransformationRotate90);
        // There are two photos in "PhotoAlbum" and one in a second album: three for the whole
        // library and two for saved photos, as the data rows expect.
        addPhoto("素描", "IMG_0001.JPG", Qt::green);
    }
    void cleanup()
    {
        // The real camera is put back so a later test does not reach a OneShotCamera that no
        // longer exists.
        CameraCapture::setInstance(nullptr);
        m_home.reset();
    }
    void sourcesOfferTheirPhotos_data();
    void sourcesOfferTheirPhotos();
    void pickedPictureComesAsStoredWithItsTurn();
    void cancelReportsNothingPicked();
    void deviceWithoutACameraSaysSo();
    void cameraTakesAPicture();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestImagePicker::sourcesOfferTheirPhotos_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("count");
    QTest::newRow("library: every album") << int(ImagePicker::SourceType::PhotoLibrary) << 3;
    QTest::newRow("saved photos: the camera roll") << int(ImagePicker::SourceType::SavedPhotosAlbum) << 2;
}

void TestImagePicker::sourcesOfferTheirPhotos()
{
    QFETCH(int, source);
    QFETCH(int, count);
    Shown shown{ImagePicker::SourceType(source)};
    QTRY_COMPARE(shown.picker->photos().size(), count);
    // Cells appear after the listing, so this waits for the last one, at item count - 1 of section
    // 0.
    QTRY_VERIFY(shown.picker->photoGrid()->cellForItem(IndexPath{0, count - 1}));
}

void TestImagePicker::pickedPictureComesAsStoredWithItsTurn()
{
    Shown shown{ImagePicker::SourceType::SavedPhotosAlbum};
    QSignalSpy picked(shown.picker, &ImagePicker::didFinishPicking);
    // Item 1 comes back blue, so it is the photo written with a 90-degree turn.
    QTRY_VERIFY(shown.picker->photoGrid()->cellForItem(IndexPath{0, 1}));
    QVERIFY(Touch::tap(shown.picker->photoGrid()->cellForItem(IndexPath{0, 1})));
    QCOMPARE(picked.count(), 1);
    const QImage bitmap = picked.first().at(0).value<QImage>();
    const auto turn = picked.first().at(1).value<QImageIOHandler::Transformations>();
    QVERIFY(bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2).blue() > 200);
    // The bitmap as the file stores it, and the turn that shows it as the library does.
    const QString path = shown.picker->photos().at(1).path;
    QImageReader stored(path);
    stored.setAutoTransform(false);
    // The stored bitmap is 90 x 60. Applying only the Rotate90 flag gives 60 x 90, which must
    // match the upright read. trueMatrix shifts the rotation back into positive coordinates.
    QCOMPARE(bitmap.size(), stored.read().size());
    QImageReader upright(path);
    upright.setAutoTransform(true);
    QCOMPARE(bitmap
                 .transformed(QImage::trueMatrix(
                     turn & QImageIOHandler::TransformationRotate90 ? QTransform().rotate(90) : QTransform(),
                     bitmap.width(), bitmap.height()))
                 .size(),
             upright.read().size());
}

void TestImagePicker::cancelReportsNothingPicked()
{
    Shown shown{ImagePicker::SourceType::PhotoLibrary};
    QSignalSpy cancelled(shown.picker, &ImagePicker::didCancel);
    QSignalSpy picked(shown.picker, &ImagePicker::didFinishPicking);
    QVERIFY(Touch::tap(shown.picker->cancelButton()));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(picked.count(), 0);
}

void TestImagePicker::deviceWithoutACameraSaysSo()
{
    // The real camera (the multimedia module when it loads): this machine lists none.
    QVERIFY(!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera));
    QVERIFY(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::SavedPhotosAlbum));
    Shown shown{ImagePicker::SourceType::Camera};
    QVERIFY(shown.picker->noCameraLabel());
    QVERIFY(shown.picker->noCameraLabel()->isVisible());
    QCOMPARE(shown.picker->noCameraLabel()->text(), QStringLiteral("no camera"));
    QVERIFY(!shown.picker->shutterButton());
}

void TestImagePicker::cameraTakesAPicture()
{
    OneShotCamera camera;
    CameraCapture::setInstance(&camera);
    QVERIFY(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera));
    {
        Shown shown{ImagePicker::SourceType::Camera};
        QSignalSpy picked(shown.picker, &ImagePicker::didFinishPicking);
        // The preview already holds a frame before the shutter is pressed.
        QVERIFY(!shown.picker->preview()->image().isNull());
        QVERIFY(Touch::tap(shown.picker->shutterButton()));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.first().at(0).value<QImage>().size(), QSize(64, 48));
        shown.screen->dismissViewController(false);
        // The camera must stop once after dismissal. The inner block also destroys the window and
        // picker before camera goes.
        QTRY_COMPARE(camera.stops, 1);
    }
}

QTEST_MAIN(TestImagePicker)
#include "tst_imagepicker.moc"
