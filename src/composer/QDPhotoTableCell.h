#pragma once

#include "platform/ui/scroll/TableViewCell.h"

#include <QImage>
#include <QList>

class ImageView;
class Label;

// An album row of the picker: up to three thumbnails stacked back to front, the album's name and
// its number of photos.
class QDPhotoTableCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit QDPhotoTableCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *QDPTC_PhotoOne() const { return m_one; }
    ImageView *QDPTC_PhotoTwo() const { return m_two; }
    ImageView *QDPTC_PhotoThree() const { return m_three; }
    Label *QDPTC_PhotoName() const { return m_name; }
    Label *QDPTC_PhotoCount() const { return m_count; }

    // Three thumbnails fill back, middle and front in order; two leave the back one hidden and
    // fill middle and front; one shows only the front; none leaves the pictures empty.
    void setThumbnails(const QList<QImage> &thumbnails);

private:
    ImageView *m_one;
    ImageView *m_two;
    ImageView *m_three;
    Label *m_name;
    Label *m_count;
};
