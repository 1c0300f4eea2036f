#pragma once

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/scroll/CollectionViewCell.h"

class Button;
class ImageView;

// A photo of the picker's grid: the thumbnail filling the cell and the tick mark at its top right.
class QDPhotoCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static constexpr qreal markSide = 20;

    explicit QDPhotoCollectionCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *QDPC_photoImage() const { return m_photo; }
    Button *QDPC_choseImage() const { return m_mark; }
    // Shows the asset's thumbnail once it is decoded (off the main thread the first time).
    void setAsset(const PhotoAsset &asset);
    PhotoAsset asset() const { return m_asset; }
    void setChosen(bool chosen);
    bool isChosen() const;

protected:
    void layoutContentView() override;
    void prepareForReuse() override;

private:
    ImageView *m_photo;
    Button *m_mark;
    PhotoAsset m_asset;
};
