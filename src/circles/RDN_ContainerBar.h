#pragma once

#include "RDN_ContainerBarItem.h"
#include "kit/ui/Palette.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class RDN_ContainerBar;
class RDN_ContainerBarParam;
class ScrollView;

class RDN_ContainerBarDelegate
{
public:
    virtual ~RDN_ContainerBarDelegate() = default;
    // A title was chosen: show its page.
    virtual void rdn_ContainerBar_clickIndex(RDN_ContainerBar *bar, qint64 index, bool animated) = 0;
    // The drop button was tapped (its selected state already toggled).
    virtual void rdn_ContainerBar_clickDrop(RDN_ContainerBar *bar, Button *dropButton)
    {
        Q_UNUSED(bar)
        Q_UNUSED(dropButton)
    }
};

// The channel bar: one title per channel in a horizontally scrolling row, a cursor line under the
// current one, colours and sizes blended between neighbours while the pages below are dragged,
// and the drop button "+" at its right end that opens the edit panel.
class RDN_ContainerBar : public QWidget, public RDN_ContainerBarItemDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int dropButtonWidth = 50;
        static constexpr qreal dropGlyphSize = 20;
        static inline const QString dropGlyph = QStringLiteral("+");
        static inline const QColor dropGlyphColor = Palette::barGrey;
        // Added to the widest title.
        static constexpr double titlePadding = 10;
        static constexpr double choiceSeconds = 0.2;
    };

    RDN_ContainerBar(const QRect &frame, std::shared_ptr<RDN_ContainerBarParam> param,
                     QWidget *parent = nullptr);

    void setDelegate(RDN_ContainerBarDelegate *delegate) { m_delegate = delegate; }

    void updateContainerBarItemView();
    double calcBarItemTitleWidth() const;
    RDN_ContainerBarItem *barItemWithIndex(qint64 index) const;

    // Paging calls of the container during one drag of its pages.
    void beginDynamicChangeStateOffsetX(double offsetX, qint64 pageIndex, double velocityX);
    void dynamicChangeStateOffsetX(double offsetX, double velocityX);
    void endDynamicChangeStateOffsetX(double offsetX, qint64 currentPageIndex);
    void resetBarItemStateMaxIndex(quint64 maxIndex, double velocityX);

    // Rebuild the items and choose one (the current one, limited to the last).
    void updateContainer();
    void updateContainerClickIndex(qint64 index);
    void rotateDropBtnDuring(double seconds);

    void rdnContainerBarItem_clickIndex(RDN_ContainerBarItem *item, qint64 index, bool animated) override;

    qint64 currentBarItemIndex() const { return m_currentBarItemIndex; }
    double barItemWidth() const { return m_barItemWidth; }
    ScrollView *itemsView() const { return m_itemsView; }
    QWidget *cursorView() const { return m_cursorView; }
    Button *dropButton() const { return m_dropBtn; }
    QList<RDN_ContainerBarItem *> items() const;

private:
    void clickDropBtn();
    QWidget *itemLayer() const;
    double blendedItemWidth() const;

    std::shared_ptr<RDN_ContainerBarParam> m_param;
    ScrollView *m_itemsView = nullptr;
    Button *m_dropBtn = nullptr;
    QPointer<QWidget> m_cursorView;
    QList<QWidget *> m_separators;
    RDN_ContainerBarDelegate *m_delegate = nullptr;
    qint64 m_barItemCount = 0;
    qint64 m_currentBarItemIndex = 0;
    double m_barItemWidth = 0;
    double m_currentCursorX = 0;
    bool m_isLeft = false;
    bool m_isFristBarItem = false;
};
