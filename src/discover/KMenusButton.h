#pragma once

#include "platform/ui/Button.h"

// An entry tile of the home tab. Its typeCode places icon and title: 1 a large square tile (both
// in its lower right cell), 2 a wide tile (both in its right half), 3 a small tile (both across
// it); any other code keeps the button's own layout. Icon above title, the icon band lower and
// slimmer on a screen 736 points high.
class KMenusButton : public Button
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal gap = 5; // between the cells a tile spans
        static constexpr qreal iconTop = 0.2;
        static constexpr qreal iconHeight = 0.4;
        static constexpr qreal tallIconTop = 0.3;
        static constexpr qreal tallIconHeight = 0.3;
        static constexpr qreal titleTop = 0.6;
        static constexpr qreal titleHeight = 0.3;
        static constexpr qreal tallScreen = 736;
    };

    explicit KMenusButton(QWidget *parent = nullptr);

    int typeCode() const { return m_typeCode; }
    void setTypeCode(int code);

    // The icon band and the title band inside the tile, for its type (the whole tile for other types).
    QRectF iconFrame() const;
    QRectF titleFrame() const;

    QRectF imageRectForContentRect(const QRectF &contentRect) const override;
    QRectF titleRectForContentRect(const QRectF &contentRect) const override;

protected:
    // The titles are fixed: drawn from stored strips, so a cold start rasterises none of them.
    void drawTitle(QPainter &painter, const QRectF &rect, const QString &text) override;

private:
    // The part of the tile that holds icon and title (x, width) and the height the bands count on.
    struct Area
    {
        qreal x = 0;
        qreal top = 0;
        qreal width = 0;
        qreal height = 0;
    };
    Area area() const;

    int m_typeCode = 0;
};
