#pragma once

#include "QDImageModel.h"
#include "platform/ui/scroll/CollectionViewCell.h"

class ImageView;

// A picked picture of the grid: the thumbnail (or the full-screen picture when there is none) and,
// hidden, the full-screen picture that the viewer opens from.
class QDVCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit QDVCollectionCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *QDV_fullScreenImage() const { return m_fullScreen; }
    ImageView *QDV_thumbnail() const { return m_thumbnail; }
    void setModel(const QDImageModelPtr &model);

protected:
    void layoutContentView() override;

private:
    ImageView *m_fullScreen;
    ImageView *m_thumbnail;
};
