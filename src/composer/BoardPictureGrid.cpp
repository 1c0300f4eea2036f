/*
 * Fills the shared PictureGridScreens hooks with a picture grid. make builds a grid of three
 * pictures per row with its own add button, sets the presenter as the grid's delegate, and
 * attaches a GridListener that receives each picked list. setPresenter and clear act only on
 * widgets that cast to this grid type; any other widget is ignored.
 */
#include "BoardPictureGrid.h"

#include "PZPhotoManeger.h"
#include "QDImageModel.h"
#include "QDVCollectionView.h"

#include "core/shell/PictureGridScreens.h"

#include <QObject>

namespace {

// Hands the grid's lists on as full-screen pictures; lives as the grid's child.
class GridListener : public QObject, public QDVCollectionViewDelegate
{
public:
    // The listener is parented to the grid, so it is destroyed together with it.
    GridListener(QDVCollectionView *grid, std::function<void(const QList<QImage> &)> changed)
        : QObject(grid), m_grid(grid), m_changed(std::move(changed))
    {
    }
    // Taps on the add button need no handling here.
    void clickAddButton() override {}
    // The grid first gets the chosen list back so it redraws. Then the full-screen image of each
    // non-null record is passed on in order; null records are skipped, so the image list can be
    // shorter than the picture list.
    void pictureDidSelect(const QList<QDImageModelPtr> &pictures) override
    {
        m_grid->setCollectionArr(pictures);
        QList<QImage> images;
        for (const QDImageModelPtr &picture : pictures)
            if (picture)
                images << picture->QDIM_FullScreenImage();
        if (m_changed)
            m_changed(images);
    }

private:
    QDVCollectionView *m_grid;
    std::function<void(const QList<QImage> &)> m_changed;
};

} // namespace

void BoardPictureGrid::install()
{
    PictureGridScreens &screens = PictureGridScreens::shared();
    screens.make = [](const QRect &frame, QWidget *parent, ViewController *presenter,
                      std::function<void(const QList<QImage> &)> changed) -> QWidget * {
        auto *grid = new QDVCollectionView(frame, parent);
        grid->setQDmaxCountInLine(3);
        grid->setIsClickMyAdd(true);
        grid->setIsCalculationFrame(false);
        grid->setDelegate(presenter);
        grid->setQDVDelegate(new GridListener(grid, std::move(changed)));
        return grid;
    };
    // This lets a grid built under one presenter be handed to another later.
    screens.setPresenter = [](QWidget *widget, ViewController *presenter) {
        if (auto *grid = qobject_cast<QDVCollectionView *>(widget))
            grid->setDelegate(presenter);
    };
    screens.clear = [](QWidget *widget) {
        if (auto *grid = qobject_cast<QDVCollectionView *>(widget))
            grid->setCollectionArr({});
    };
}
