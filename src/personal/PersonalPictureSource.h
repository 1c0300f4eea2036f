#pragma once

#include "platform/photos/ImagePicker.h"

#include <QImage>

#include <functional>

class ViewController;

// A picture for the personal screens: the picker on one source, then the crop preview with a
// 300-point square in the middle of the window; the cut picture goes to done. Nothing is called
// when the user cancels either step or the presenter is gone.
namespace PersonalPictureSource {

constexpr qreal cropSide = 300;

void pickAndCrop(ViewController *presenter, ImagePicker::SourceType source,
                 std::function<void(const QImage &)> done);

} // namespace PersonalPictureSource
