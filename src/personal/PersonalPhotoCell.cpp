/*
 * Shows one album photo in a grid cell and decodes it at the cell's current size. setAddress and
 * layoutContentView both call load, which records the picture's size in m_loadedAt. A new load
 * runs only when the address or that size changes. prepareForReuse clears both so that a reused
 * cell starts blank. browserItems builds the full-screen browser's list and hands over the
 * on-screen cell's picture view where the grid has one.
 */
#include "PersonalPhotoCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/util/VariantText.h"

PersonalPhotoCell::PersonalPhotoCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent), m_picture(new RoundImageView(QString(), contentView()))
{
    setHighlightsOnPress(false);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_picture->setCornerRadius(cornerRadius);
    m_picture->show();
}

void PersonalPhotoCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    m_picture->setGeometry(contentView()->rect());
    // The grid may size the cell after filling it: the picture is decoded for the final size.
    if (!m_address.isEmpty() && m_picture->size() != m_loadedAt)
        load();
}

void PersonalPhotoCell::load()
{
    m_loadedAt = m_picture->size();
    // No placeholder name: the loader's own picture stands in until the photo arrives.
    CommonHelperMedia::net_setImageWithStringUrl(m_address, m_picture, std::nullopt);
}

void PersonalPhotoCell::prepareForReuse()
{
    m_address.clear();
    m_loadedAt = QSize();
    // Clears the old photo so a reused cell shows none while its new one loads.
    m_picture->setImage(QPixmap());
}

void PersonalPhotoCell::setAddress(const QString &address, int row)
{
    View::setTag(m_picture, row);
    m_picture->setGeometry(contentView()->rect());
    // The same address at the size already loaded skips a second download.
    if (address == m_address && m_picture->size() == m_loadedAt)
        return;
    m_address = address;
    load();
}

QList<PhotoBrowserItem> PersonalPhotoCell::browserItems(const CollectionView *grid,
                                                        const QVariantList &photos, const QString &addressKey)
{
    QList<PhotoBrowserItem> items;
    for (int i = 0; i < photos.size(); ++i) {
        // Section 0 only; cells scrolled off screen give null, and the browser then gets no
        // picture view for that entry.
        auto *cell = qobject_cast<PersonalPhotoCell *>(grid->cellForItem(IndexPath{0, i}));
        items.append(PhotoBrowserItem{QStringLiteral("pic"),
                                      VariantText::text(photos.at(i).toMap().value(addressKey)),
                                      cell ? cell->picture() : nullptr, QImage()});
    }
    return items;
}
