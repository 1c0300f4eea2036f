#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>

class QWidget;
class ViewController;

// The picked-pictures grid of the composer for the panels of other subsystems (the comment
// board), set at start-up: three pictures a row, its own add cell with the album and camera
// sheet presented over presenter, a fixed frame. changed gets each new list of full-screen
// pictures. While unset, panels show no grid.
struct PictureGridScreens
{
    std::function<QWidget *(const QRect &frame, QWidget *parent, ViewController *presenter,
                            std::function<void(const QList<QImage> &)> changed)>
        make;
    // Shows no pictures in a grid made above.
    std::function<void(QWidget *grid)> clear;
    // The screen the grid's sheet and pickers appear over.
    std::function<void(QWidget *grid, ViewController *presenter)> setPresenter;

    static PictureGridScreens &shared();
};
