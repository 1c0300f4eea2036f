#pragma once

#include <QWidget>

class ImageView;
class Label;

// One button of the picture tab bar: a picture over a small title; when selected the selected
// picture shows and the title turns red. Taps are recognised by a tap gesture the bar adds.
class TabBarViewButton : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal imageHeight = 27;
        static constexpr qreal imageTop = 5;
        static constexpr qreal titleHeight = 10;
        static constexpr qreal titleBottom = 4;
        static constexpr qreal titleSize = 10;
        static inline const QColor normalTitle{56, 53, 55};
        static inline const QColor selectedTitle{221, 0, 88};
    };

    explicit TabBarViewButton(QWidget *parent = nullptr);

    ImageView *imgview() const { return m_imgview; }
    ImageView *selectImgview() const { return m_selectImgview; }
    Label *lable() const { return m_lable; }

    // true marks the button selected.
    void selfHidden(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createView();

    ImageView *m_imgview = nullptr;
    ImageView *m_selectImgview = nullptr;
    Label *m_lable = nullptr;
};
