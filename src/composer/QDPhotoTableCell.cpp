/*
 * Builds an album row from three overlapping picture views, each 4 points larger and shifted 2
 * points down and left from the one behind it, with the name and count labels to their right.
 * setThumbnails decides which of the views show.
 */
#include "QDPhotoTableCell.h"

#include "PickerPictures.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {
ImageView *stackedPicture(QWidget *parent, QRect frame, const QColor &background)
{
    auto *view = new ImageView(parent);
    view->setGeometry(frame);
    view->setContentMode(ImageView::ContentMode::AspectFill);
    // An invalid colour, as passed for the front picture, leaves the background unset.
    if (background.isValid())
        View::setBackgroundColor(view, background);
    view->show();
    return view;
}
} // namespace

QDPhotoTableCell::QDPhotoTableCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Subtitle, reuseIdentifier, parent)
{
    // Back to front.
    m_one = stackedPicture(contentView(), QRect(14, 6, 57, 57), Qt::green);
    m_two = stackedPicture(contentView(), QRect(12, 8, 61, 61), Qt::cyan);
    m_three = stackedPicture(contentView(), QRect(10, 10, 65, 65), QColor());
    // The front picture starts with the default album image, which setThumbnails leaves in place
    // when it gets no thumbnails.
    m_three->setImage(PickerPictures::groupDefault());
    m_name = new Label(contentView());
    // Starts 20 points past the front picture's right edge, which is at 75.
    m_name->setGeometry(75 + 20, 20, 100, 25);
    m_name->setFont(Fonts::system(16));
    m_name->show();
    m_count = new Label(contentView());
    m_count->setGeometry(75 + 20, 45, 100, 20);
    m_count->setFont(Fonts::system(13));
    m_count->setTextColor(QColor(0x88, 0x88, 0x88));
    m_count->show();
}

void QDPhotoTableCell::setThumbnails(const QList<QImage> &thumbnails)
{
    // All three views are shown first, because a reused cell may have hidden some of them for a
    // shorter list.
    const QList<ImageView *> views{m_one, m_two, m_three};
    for (ImageView *view : views)
        view->show();
    switch (thumbnails.size()) {
    case 0:
        break;
    case 1:
        m_one->hide();
        m_two->hide();
        m_three->setImage(QPixmap::fromImage(thumbnails.at(0)));
        break;
    case 2:
        m_one->hide();
        m_two->setImage(QPixmap::fromImage(thumbnails.at(0)));
        m_three->setImage(QPixmap::fromImage(thumbnails.at(1)));
        break;
    // Three or more thumbnails: only the first three are used.
    default:
        for (int i = 0; i < 3; ++i)
            views.at(i)->setImage(QPixmap::fromImage(thumbnails.at(i)));
        break;
    }
}
