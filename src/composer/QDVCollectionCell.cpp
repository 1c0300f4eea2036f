/*
 * A collection cell with two aspect-fill image views that both fill its content area: a visible
 * thumbnail and a hidden full-screen picture. setModel fills both from one model, and
 * layoutContentView keeps both sized to the content view.
 */
#include "QDVCollectionCell.h"

#include "platform/ui/ImageView.h"

QDVCollectionCell::QDVCollectionCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent), m_fullScreen(new ImageView(contentView())),
      m_thumbnail(new ImageView(contentView()))
{
    setHighlightsOnPress(false);
    m_fullScreen->setContentMode(ImageView::ContentMode::AspectFill);
    m_fullScreen->hide();
    m_thumbnail->setContentMode(ImageView::ContentMode::AspectFill);
    m_thumbnail->show();
}

void QDVCollectionCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    m_fullScreen->setGeometry(contentView()->rect());
    m_thumbnail->setGeometry(contentView()->rect());
}

void QDVCollectionCell::setModel(const QDImageModelPtr &model)
{
    // A null model leaves both views empty. A model without a thumbnail shows its full-screen
    // picture in the thumbnail view.
    const QImage full = model ? model->QDIM_FullScreenImage() : QImage();
    const QImage thumbnail = model ? model->QDIM_Thumbnail() : QImage();
    m_fullScreen->setImage(QPixmap::fromImage(full));
    m_thumbnail->setImage(QPixmap::fromImage(thumbnail.isNull() ? full : thumbnail));
}
