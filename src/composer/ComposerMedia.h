#pragma once

#include "QDImageModel.h"

#include <QList>
#include <QString>

#include <functional>

class QDPhotoGropViewControllerDelegate;
class ViewController;
struct PhotoAsset;

// How the composers add pictures: the album picker, the camera, and the records of what was picked.
namespace ComposerMedia {

// The album picker in its own navigation stack, presented by presenter, allowing limit more.
void openAlbum(ViewController *presenter, QDPhotoGropViewControllerDelegate *delegate, int limit);
// The camera without editing; the photo, turned upright, goes to taken. Without a camera the alert
// "Error" / "你的爱疯没有摄像头" with the button given.
void takePhoto(ViewController *presenter, const QString &noCameraButton,
               std::function<void(const QDImageModelPtr &picture)> taken);
// One picture record per picked asset, in order.
QList<QDImageModelPtr> picturesOf(const QList<PhotoAsset> &assets);

} // namespace ComposerMedia
