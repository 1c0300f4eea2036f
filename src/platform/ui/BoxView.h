#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The toolkit's layer look of a view: background colour, corner radius, border. Widgets of the
// layer hold one and paint it first; BoxView is the plain view that is nothing else.
struct BoxStyle
{
    QColor background; // invalid or transparent: nothing painted
    qreal cornerRadius = 0;
    qreal borderWidth = 0;
    QColor borderColor = Qt::black;

    // Paints the box into rect (the widget's bounds).
    void paint(QPainter &painter, const QRectF &rect) const;
    bool isEmpty() const { return (!background.isValid() || background.alpha() == 0) && borderWidth <= 0; }
};

// A plain view: a rectangle with the box look and any children.
class BoxView : public QWidget
{
    Q_OBJECT
public:
    explicit BoxView(QWidget *parent = nullptr);
    explicit BoxView(const QColor &background, QWidget *parent = nullptr);

    const BoxStyle &box() const { return m_box; }
    void setBox(const BoxStyle &box);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_box.background; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoxStyle m_box;
};
