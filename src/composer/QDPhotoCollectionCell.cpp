/*
 * Sets up and fills one photo cell of the picker grid: the photo fills the content view and the
 * tick mark sits in the top-right corner. The mark's selected state is the only record of whether
 * the cell shows as chosen. Thumbnails load asynchronously and are checked against the cell's
 * current asset before they are shown.
 */
#include "QDPhotoCollectionCell.h"

#include "PickerPictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

QDPhotoCollectionCell::QDPhotoCollectionCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent), m_photo(new ImageView(contentView())),
      m_mark(new Button(contentView()))
{
    setHighlightsOnPress(false);
    m_photo->setContentMode(ImageView::ContentMode::AspectFill);
    View::setBackgroundColor(m_photo, QColor(0xee, 0xee, 0xee));
    m_photo->show();
    m_mark->setImage(PickerPictures::selectIcon(), Button::Selected);
    // The cell takes the tap, not the mark.
    View::setUserInteractionEnabled(m_mark, false);
    m_mark->show();
}

void QDPhotoCollectionCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    const QRect bounds = contentView()->rect();
    m_photo->setGeometry(bounds);
    // The mark's right edge lands 5 points inside the cell: the x of width minus 25, plus a side
    // of 20.
    m_mark->setGeometry(int(bounds.width() - 25), 5, int(markSide), int(markSide));
}

void QDPhotoCollectionCell::prepareForReuse()
{
    // Clearing the asset makes a pending thumbnail load for the old asset fail the path check in
    // setAsset, so the old picture is not drawn into the reused cell.
    m_asset = {};
    m_photo->setImage(QPixmap());
    m_mark->setSelected(false);
}

void QDPhotoCollectionCell::setAsset(const PhotoAsset &asset)
{
    m_asset = asset;
    m_photo->setImage(QPixmap());
    PhotoLibrary::shared().loadThumbnail(asset, this, [this, path = asset.path](const QImage &thumbnail) {
        // A reused cell may show another photo by now.
        if (m_asset.path == path)
            m_photo->setImage(QPixmap::fromImage(thumbnail));
    });
}

void QDPhotoCollectionCell::setChosen(bool chosen)
{
    m_mark->setSelected(chosen);
}

bool QDPhotoCollectionCell::isChosen() const
{
    return m_mark->isSelected();
}
