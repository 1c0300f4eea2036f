#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QPointer>

class QDTopMenuItem;
class QVariantAnimation;

// Hears taps on a title of the sliding menu.
class QDTopMenuItemDelegate
{
public:
    virtual ~QDTopMenuItemDelegate() = default;
    // A touch ended on the item.
    virtual void didPressedMenuItem(QDTopMenuItem *item) { Q_UNUSED(item); }
};

// One title of the sliding menu. Its look blends between normal and selected by a rate from 0
// (normal) to 1 (selected): the colour component by component and the size by a uniform scale
// of text set at the selected size, so rate 0 draws the normal size.
class QDTopMenuItem : public Label
{
    Q_OBJECT
public:
    static constexpr double selectDuration = 0.3;

    explicit QDTopMenuItem(QWidget *parent = nullptr);

    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color);
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor &color);
    qreal normalSize() const { return m_normalSize; }
    void setNormalSize(qreal size);
    qreal selectedSize() const { return m_selectedSize; }
    void setSelectedSize(qreal size);

    qreal rate() const { return m_rate; }
    // Applies the blend at once (stops a running selection animation).
    void setRate(qreal rate);
    bool isSelected() const { return m_selected; }
    // Blends to the new state over 0.3 s; the same state again does nothing.
    void setSelected(bool selected);
    void selectedItemWithoutAnimation();
    void deselectedItemWithoutAnimation();
    // The uniform scale the rate gives the title.
    qreal scale() const;

    QDTopMenuItemDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QDTopMenuItemDelegate *delegate) { m_delegate.set(delegate); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyRate(qreal rate);
    void stopAnimation();

    QColor m_normalColor = Qt::black;
    QColor m_selectedColor = Qt::black;
    qreal m_normalSize = 15;
    qreal m_selectedSize = 18;
    qreal m_rate = 0;
    bool m_selected = false;
    QPointer<QVariantAnimation> m_animation;
    qreal m_animationTarget = 0;
    WeakDelegate<QDTopMenuItemDelegate> m_delegate;
};
