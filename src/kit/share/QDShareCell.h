#pragma once

#include "platform/ui/scroll/CollectionViewCell.h"

class BoxView;
class ImageView;
class Label;

// A cell of the block share panel: a white rounded square with a platform picture or an
// icon-font action glyph, and the title under it.
class QDShareCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit QDShareCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Removes the previous subviews and builds them again, sized from the screen width.
    void createShareCellView();
    bool isShowiconLable() const { return m_isShowiconLable; }
    // true shows the glyph and hides the picture; false the other way round.
    void setIsShowiconLable(bool showGlyph);
    // Sets the title in the panel's title font; one that wraps to a second line gets the room
    // under the picture for it.
    void setShareTitle(const QString &title, const QFont &font);

    BoxView *share_iconImageBack() const { return m_share_iconImageBack; }
    ImageView *share_iconImage() const { return m_share_iconImage; }
    Label *share_iconLable() const { return m_share_iconLable; }
    Label *share_iconName() const { return m_share_iconName; }

private:
    void clearView();

    bool m_isShowiconLable = false;
    BoxView *m_share_iconImageBack = nullptr;
    ImageView *m_share_iconImage = nullptr;
    Label *m_share_iconLable = nullptr;
    Label *m_share_iconName = nullptr;
};
