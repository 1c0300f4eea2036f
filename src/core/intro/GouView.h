#pragma once

#include <QWidget>

class ImageView;
class Label;

// The "不再显示" (don't show again) box of the intro pages: a tick picture left of the white text.
// It starts ticked; the intro pager recognises taps on it.
class GouView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal tickSide = 15;
        static constexpr qreal fontSize = 16;
    };
    static QString tickedImage() { return QStringLiteral("打勾_1.png"); }
    static QString untickedImage() { return QStringLiteral("打勾_2.png"); }

    explicit GouView(const QRect &frame, QWidget *parent = nullptr);

    ImageView *imageView() const { return m_imageView; }
    Label *label() const { return m_label; }
    // true shows the ticked picture, false the unticked one.
    void changeImage(bool ticked);

private:
    ImageView *m_imageView = nullptr;
    Label *m_label = nullptr;
};
