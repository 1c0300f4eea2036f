#pragma once

#include "QDTopMenuItem.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class BoxView;
class QDTopMenuView;
class QVariantAnimation;

// Sizes and timings of the sliding title menu.
struct QDTopMenuStyle
{
    static constexpr int itemTagBase = 6250;
    static constexpr qreal underlineHeight = 1.5;
    static constexpr qreal itemPadding = 10; // added to each title's measured width
    static constexpr double underlineDuration = 0.25;
    static constexpr qreal defaultSize = 15;
    static constexpr qreal defaultItemMargin = 10;
};

// Hears which title the user tapped.
class QDTopMenuViewDelegate
{
public:
    virtual ~QDTopMenuViewDelegate() = default;
    // A tapped title became selected (after its underline arrived): the chosen index and the
    // index selected at that moment.
    virtual void menuView(QDTopMenuView *menu, int didSelesctedIndex, int currentIndex)
    {
        Q_UNUSED(menu);
        Q_UNUSED(didSelesctedIndex);
        Q_UNUSED(currentIndex);
    }
};

// The row of page titles above a pager: an underline under the selected title, a tap selects a
// title and tells the delegate, and while the pages are dragged the underline slides and the two
// titles around the position blend their colour and size. The selected title is kept centred
// where the row allows. Title i carries the tag 6250 + i.
class QDTopMenuView : public ScrollView, public QDTopMenuItemDelegate
{
    Q_OBJECT
public:
    explicit QDTopMenuView(const QRect &frame = {}, QWidget *parent = nullptr);

    // Title records; the text is under "Name". Set before initWithTitleButtons().
    QList<QVariantMap> titleArray() const { return m_titleArray; }
    void setTitleArray(const QList<QVariantMap> &titles) { m_titleArray = titles; }

    qreal selectedSize() const { return m_selectedSize; }
    void setSelectedSize(qreal size) { m_selectedSize = size; }
    qreal normalSize() const { return m_normalSize; }
    void setNormalSize(qreal size) { m_normalSize = size; }
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor &color) { m_selectedColor = color; }
    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color) { m_normalColor = color; }
    // A named font for the titles; empty means the bold system font.
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    qreal itemMargin() const { return m_itemMargin; }
    void setItemMargin(qreal margin) { m_itemMargin = margin; }

    QDTopMenuViewDelegate *qdTopMenuDelegate() const { return m_delegate.get(); }
    void setQdTopMenuDelegate(QDTopMenuViewDelegate *delegate) { m_delegate.set(delegate); }

    // Builds the titles and the underline once, from the records and options set so far. Needs
    // at least one title.
    void initWithTitleButtons();
    // The pages' horizontal offset divided by the page width (0 on the first page).
    void slideMenuAtProgress(qreal progress);

    // The tapped title's handler (the menu is every title's delegate).
    void didPressedMenuItem(QDTopMenuItem *item) override;

    // The titles' frames as built, in order (frames and buttonWithArray hold the same values).
    QList<QRectF> frames() const { return m_frames; }
    QList<QRectF> buttonWithArray() const { return m_buttonWithArray; }
    QDTopMenuItem *selItem() const { return m_selItem; }
    QDTopMenuItem *item(int index) const;
    int itemCount() const { return int(m_frames.size()); }
    qreal selfHeight() const { return m_selfHeight; }
    BoxView *shadowImage() const { return m_shadowImage; }
    // The underline's frame (fractional; the widget shows it rounded).
    QRectF shadowFrame() const { return m_shadowFrame; }

    // Text measured in font within size, wrapping as a label does; the size itself when the text
    // measures nothing.
    static QSizeF boundingRectWithSizeOne(const QSizeF &size, const QFont &font, const QString &str);
    // The whole text measured within a box as wide as the widest of its "/n"-separated parts (or
    // maxWidth, when smaller) and of unlimited height.
    static QSizeF boundingRectWithSizeOne(const QSizeF &size, const QFont &font, qreal maxWidth,
                                          const QString &str);

private:
    void calculateItemFrames();
    void refreshContenOffset();
    void deselectedItemsIfNeeded();
    QRectF underlineFrameFor(const QRectF &itemFrame) const;
    void setShadowFrame(const QRectF &frame);
    QFont itemFont() const;

    QList<QVariantMap> m_titleArray;
    QList<QRectF> m_buttonWithArray;
    QList<QRectF> m_frames;
    qreal m_selectedSize = QDTopMenuStyle::defaultSize;
    qreal m_normalSize = QDTopMenuStyle::defaultSize;
    QColor m_selectedColor = Qt::black;
    QColor m_normalColor = Qt::black;
    QString m_fontName;
    qreal m_itemMargin = QDTopMenuStyle::defaultItemMargin;
    WeakDelegate<QDTopMenuViewDelegate> m_delegate;
    QPointer<QDTopMenuItem> m_selItem;
    qreal m_selfHeight = 0;
    BoxView *m_shadowImage = nullptr;
    QRectF m_shadowFrame;
    QPointer<QVariantAnimation> m_underlineAnimation;
};
