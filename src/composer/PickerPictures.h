#pragma once

#include <QPixmap>

// The pickers' own pictures, drawn here: the tick mark of a chosen photo ("select_icon.png") and
// the album row's stand-in ("group_default").
namespace PickerPictures {
QPixmap selectIcon();
QPixmap groupDefault();
} // namespace PickerPictures
