/*
 * Presents the album picker or the camera on a given presenter, and turns picked assets into
 * picture records in the same order.
 */
#include "ComposerMedia.h"

#include "QDPhotoGropViewController.h"

#include "kit/image/ImageXuanzhuan.h"
#include "platform/photos/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

namespace ComposerMedia {

void openAlbum(ViewController *presenter, QDPhotoGropViewControllerDelegate *delegate, int limit)
{
    auto *albums = new QDPhotoGropViewController;
    albums->setDelegate(delegate);
    albums->setMaxSelectionCount(limit);
    // The album picker is wrapped in its own navigation controller so it can push screens without
    // touching the presenter's stack.
    presenter->presentViewController(new NavigationController(albums), true);
}

void takePhoto(ViewController *presenter, const QString &noCameraButton,
               std::function<void(const QDImageModelPtr &picture)> taken)
{
    // Without a camera only the alert shows, and taken never runs.
    if (!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera)) {
        (new AlertView(QStringLiteral("Error"), QStringLiteral("你的爱疯没有摄像头"), noCameraButton))
            ->show();
        return;
    }
    auto *picker = new ImagePicker;
    picker->setSourceType(ImagePicker::SourceType::Camera);
    picker->setAllowsEditing(false);
    // Both connections use presenter as their context, so they are dropped if the presenter is
    // destroyed before the picker answers.
    QObject::connect(picker, &ImagePicker::didFinishPicking, presenter,
                     [presenter, taken](const QImage &bitmap, QImageIOHandler::Transformations orientation) {
                         // The picker is dismissed before the image is processed, so the screen
                         // closes whether or not taken does more work.
                         presenter->dismissViewController(true);
                         // The picker's orientation flags are converted and the bitmap is redrawn
                         // upright, so the record that is built needs no orientation data
                         // afterwards.
                         const OrientedImage upright = ImageXuanzhuan::fixOrientation(
                             OrientedImage{bitmap, OrientedImage::fromTransformations(orientation)});
                         taken(QDImageModel::MyCommentWithQDImageModelWithImage(upright.bitmap));
                     });
    QObject::connect(picker, &ImagePicker::didCancel, presenter,
                     [presenter] { presenter->dismissViewController(true); });
    presenter->presentViewController(picker, true);
}

QList<QDImageModelPtr> picturesOf(const QList<PhotoAsset> &assets)
{
    // An empty asset list gives an empty list of records.
    QList<QDImageModelPtr> pictures;
    for (const PhotoAsset &asset : assets)
        pictures.append(QDImageModel::MyCommentWithQDImageModel(asset));
    return pictures;
}

} // namespace ComposerMedia
