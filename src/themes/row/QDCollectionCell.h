#pragma once

#include "platform/ui/scroll/CollectionViewCell.h"
#include "themes/model/AdvertRecords.h"

class BoxView;
class ImageView;
class Label;

// The banner advert: one picture filling the cell with a dark title band over its lowest quarter.
class QDCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit QDCollectionCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *img_Picture() const { return m_picture; }
    BoxView *vi_BackTitle() const { return m_band; }
    Label *lbl_TitleIcon() const { return m_word; }
    Label *lbl_Title() const { return m_title; }
    const QDCollectionModel &qdModel() const { return m_model; }
    // Stores the advert, makes the parts not made yet, clears the picture, lays out and fills.
    void setQdModel(const QDCollectionModel &model);

protected:
    void layoutContentView() override;

private:
    void makeParts();

    QDCollectionModel m_model;
    ImageView *m_picture = nullptr;
    BoxView *m_band = nullptr;
    Label *m_word = nullptr;
    Label *m_title = nullptr;
};
