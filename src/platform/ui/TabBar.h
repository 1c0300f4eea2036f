#pragma once

#include "SystemPalette.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class TabBarItem;

// The bar of a tab shell: one button per item, laid out in equal widths, each a picture or an
// icon-font glyph over a small title; the selected one in the tint colour.
class TabBar : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal glyphSize = 25;
        static constexpr qreal titleSize = 10;
        static constexpr qreal imageSide = 27;
        static inline const QColor defaultTint = SystemPalette::systemBlue;
        static inline const QColor defaultUnselected{146, 146, 146};
        static inline const QColor defaultBarTint = SystemPalette::barBackground;
        static inline const QColor hairline = SystemPalette::barHairline;
        static inline const QColor badge = SystemPalette::systemRed;
    };

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarItem *> items() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor unselectedItemTintColor() const { return m_unselected; }
    void setUnselectedItemTintColor(const QColor &color);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);

    // The button area of item index.
    QRect itemRect(int index) const;
    QSize sizeHint() const override;

signals:
    // A tap on item index (the shell decides whether it selects).
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int indexAt(QPointF pos) const;

    QList<QPointer<TabBarItem>> m_items;
    int m_selected = -1;
    int m_pressed = -1;
    QColor m_tint = Style::defaultTint;
    QColor m_unselected = Style::defaultUnselected;
    QColor m_barTint = Style::defaultBarTint;
};
