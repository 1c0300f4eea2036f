#pragma once

// Offers the picked-pictures grid to other subsystems' panels (PictureGridScreens).
namespace BoardPictureGrid {
void install();
}
