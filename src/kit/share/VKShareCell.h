#pragma once

#include <QPixmap>
#include <QWidget>

class Button;
class ImageView;
class Label;
class VKShareModel;

// The content of a cell of the delegate share panel: a white rounded square showing a platform
// picture or an action glyph, and the title under it.
class VKShareCell : public QWidget
{
    Q_OBJECT
public:
    explicit VKShareCell(QWidget *parent = nullptr);

    // Lays the content out from the cell's origin for the model's cell width: the square, then
    // the picture (isIcon false) or the glyph (isIcon true; a collected item shows "[" instead),
    // then the title.
    void modelRefresh(const VKShareModel &model, const QString &title, const QString &image, bool isIcon,
                      const QRect &frame);
    // A one-point picture of the colour.
    static QPixmap imageWithColor(const QColor &color);

    bool inited() const { return m_inited; }
    QWidget *view() const { return m_view; }
    Label *lbl() const { return m_lbl; }
    Button *img() const { return m_img; }
    ImageView *iv() const { return m_iv; }

private:
    QWidget *m_view;
    Label *m_lbl;
    Button *m_img;
    ImageView *m_iv;
    bool m_inited = true;
};
