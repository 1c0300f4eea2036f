/*
 * Presents the image picker on one source. Once a picture is chosen, it dismisses the picker,
 * turns the bitmap upright from its orientation flags and presents the crop screen made by
 * ComposerScreens; done is handed to that screen. The presenter is tracked by a QPointer, so
 * signals that arrive after it is gone do nothing.
 */
#include "PersonalPictureSource.h"

#include "core/shell/ComposerScreens.h"
#include "kit/image/ImageXuanzhuan.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPointer>

namespace PersonalPictureSource {

namespace {

void cropPicked(ViewController *presenter, const QImage &picture, std::function<void(const QImage &)> done)
{
    const auto &makeCrop = ComposerScreens::shared().pictureCrop;
    // With no crop maker set, the flow ends after the picker closes and done is never called.
    if (!makeCrop)
        return;
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    // For example, a 375×667 window gives the square (37.5, 183.5, 300, 300).
    const QRectF frame((w - cropSide) / 2, (h - cropSide) / 2, cropSide, cropSide);
    presenter->presentViewController(makeCrop(picture, frame, std::move(done)), true);
}

} // namespace

void pickAndCrop(ViewController *presenter, ImagePicker::SourceType source,
                 std::function<void(const QImage &)> done)
{
    auto *picker = new ImagePicker;
    picker->setSourceType(source);
    picker->setAllowsEditing(false);
    const QPointer<ViewController> owner(presenter);
    // presenter is the connection's context, so the connection ends with it.
    QObject::connect(picker, &ImagePicker::didFinishPicking, presenter,
                     [owner, done](const QImage &bitmap, QImageIOHandler::Transformations orientation) {
                         if (!owner)
                             return;
                         // Dismissed without animation so the crop screen can be presented at
                         // once.
                         owner->dismissViewController(false);
                         const OrientedImage upright = ImageXuanzhuan::fixOrientation(
                             OrientedImage{bitmap, OrientedImage::fromTransformations(orientation)});
                         cropPicked(owner, upright.bitmap, done);
                     });
    QObject::connect(picker, &ImagePicker::didCancel, presenter, [owner] {
        if (owner)
            owner->dismissViewController(true);
    });
    presenter->presentViewController(picker, true);
}

} // namespace PersonalPictureSource
