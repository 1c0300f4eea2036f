#pragma once

#include "BoxView.h"

#include <QAbstractButton>
#include <QFont>
#include <QMap>
#include <QMargins>
#include <QPixmap>

class QPainter;

// The toolkit's button: title, title colour, image and background image kept per control state
// (normal, highlighted, disabled, selected); a state without its own value shows the normal one.
// The image sits left of the title, the pair centred in the content rectangle; subclasses may
// place them elsewhere. clicked(Button *) is the touch-up-inside.
class Button : public QAbstractButton
{
    Q_OBJECT
public:
    enum State
    {
        Normal = 0,
        Highlighted = 1,
        Disabled = 2,
        Selected = 4
    };
    Q_DECLARE_FLAGS(States, State)

    explicit Button(QWidget *parent = nullptr);

    void setTitle(const QString &title, States state = Normal);
    QString title(States state = Normal) const;
    void setTitleColor(const QColor &color, States state = Normal);
    QColor titleColor(States state = Normal) const;
    void setImage(const QPixmap &image, States state = Normal);
    QPixmap image(States state = Normal) const;
    void setBackgroundImage(const QPixmap &image, States state = Normal);
    QPixmap backgroundImage(States state = Normal) const;
    // Whether the state has a value of its own (no fallback to normal).
    bool hasTitle(States state) const { return m_titles.contains(state); }
    bool hasImage(States state) const { return m_images.contains(state); }

    // What is shown now, after the fallback to normal.
    States currentState() const;
    QString currentTitle() const { return title(currentState()); }
    QColor currentTitleColor() const { return titleColor(currentState()); }
    QPixmap currentImage() const { return image(currentState()); }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return isDown(); }

    QFont titleFont() const { return m_font; }
    void setTitleFont(const QFont &font);
    int titleNumberOfLines() const { return m_titleLines; }
    void setTitleNumberOfLines(int lines);
    // Horizontal placement of the image and title block (left, centre, right).
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    Qt::Alignment contentHorizontalAlignment() const { return m_hAlign; }
    void setContentEdgeInsets(const QMarginsF &insets);
    void setTitleEdgeInsets(const QMarginsF &insets);
    void setImageEdgeInsets(const QMarginsF &insets);
    // Dims the image while highlighted when the highlighted state has no image of its own.
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustImage = adjusts; }

    const BoxStyle &box() const { return m_box; }
    void setBox(const BoxStyle &box);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_box.background; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

    int tag() const;
    void setTag(int tag);

    QSize sizeHint() const override;
    void sizeToFit() { resize(sizeHint()); }

    // The rectangle inside the bounds that holds image and title.
    virtual QRectF contentRectForBounds(const QRectF &bounds) const;
    // Where the image is drawn inside the content rectangle.
    virtual QRectF imageRectForContentRect(const QRectF &contentRect) const;
    // Where the title is drawn inside the content rectangle.
    virtual QRectF titleRectForContentRect(const QRectF &contentRect) const;

signals:
    void clicked(Button *button);
    void touchDown(Button *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Draws the title in the painter's pen; a button whose title never changes may draw a stored strip.
    virtual void drawTitle(QPainter &painter, const QRectF &rect, const QString &text);

private:
    template <class T> T lookup(const QMap<int, T> &map, States state) const;
    QSizeF titleSize(qreal maxWidth) const;
    QSizeF imageSize() const;

    QMap<int, QString> m_titles;
    QMap<int, QColor> m_titleColors;
    QMap<int, QPixmap> m_images;
    QMap<int, QPixmap> m_backgroundImages;
    bool m_selected = false;
    bool m_adjustImage = true;
    QFont m_font;
    int m_titleLines = 1;
    Qt::Alignment m_hAlign = Qt::AlignHCenter;
    QMarginsF m_contentInsets, m_titleInsets, m_imageInsets;
    BoxStyle m_box;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Button::States)
