#pragma once

#include "platform/photos/PhotoBrowserPage.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QList>
#include <QVariantList>

class CollectionView;
class RoundImageView;

// A photo of an album grid: the picture filling the cell with rounded corners, loaded at the
// cell's size.
class PersonalPhotoCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 5;

    explicit PersonalPhotoCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setAddress(const QString &address, int row);
    // The browser's entries for an album grid's photos ("pic" each): the picture under
    // addressKey, from the cell on screen where there is one.
    static QList<PhotoBrowserItem> browserItems(const CollectionView *grid, const QVariantList &photos,
                                                const QString &addressKey);
    RoundImageView *picture() const { return m_picture; }
    QString address() const { return m_address; }

protected:
    void layoutContentView() override;
    void prepareForReuse() override;

private:
    void load();

    RoundImageView *m_picture;
    QString m_address;
    QSize m_loadedAt;
};
