#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QScroller;
class QVariantAnimation;
class RefreshControl;
class RefreshHeader;
class RefreshFooter;
class ScrollIndicatorView;

// Shows a larger content area through its own bounds and reports scrolling as a phone scroll
// view does. The content offset is the content point at the top-left corner; while the user
// pulls past an edge (bounce) it goes beyond the resting range, which runs from -contentInset
// to the content's far edge plus the inset. Dragging with the left mouse button is kinetic
// (QScroller), the wheel scrolls without momentum.
//
// Plain content goes into contentView(), which follows the offset. Tables and grids instead
// place their cells in contentLayer() in bounds coordinates from layoutSubviews().
class ScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QPointF contentOffset() const { return m_offset; }
    // Moves the content; animated moves end with didEndScrollingAnimation. The offset is not
    // clamped to the resting range (as on the phone).
    void setContentOffset(QPointF offset, bool animated = false);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(QSizeF size);
    QMarginsF contentInset() const { return m_inset; }
    void setContentInset(const QMarginsF &inset);

    // The resting range of the offset.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    QPointF clampedContentOffset(QPointF offset) const;
    // Moves to offset as a release would: a bounce in progress is redirected there, a resting
    // view animates there, a held one is left alone (its release settles in range).
    void bounceTo(QPointF offset);
    // Scrolls the least distance that shows rect (content coordinates) where nothing covers it.
    void scrollRectToVisible(const QRectF &rect, bool animated);
    // How many points at the bottom of the view the soft keyboard covers (0 when it covers
    // none). The resting range grows by as much, so the end of the content can come up above
    // the keyboard; when it goes, an offset left beyond the range moves back into it.
    qreal keyboardOverlap() const { return m_keyboardOverlap; }
    void setKeyboardOverlap(qreal overlap);

    bool isPagingEnabled() const { return m_pagingEnabled; }
    // Flicks and drags come to rest on multiples of the bounds size: a drag's release settles on
    // the page the touch started from or a neighbour of it, however fast the drag.
    void setPagingEnabled(bool enabled);
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces);
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    // Lets the content be pulled vertically even when it fits (needed for pull-to-refresh).
    void setAlwaysBounceVertical(bool always);
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool always);
    bool isDirectionalLockEnabled() const { return m_directionalLock; }
    // A drag that starts mostly along one axis stays on it.
    void setDirectionalLockEnabled(bool enabled);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows);
    void setShowsScrollIndicators(bool shows);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    // The user holds the content (a drag has begun and not ended).
    bool isDragging() const;
    // The content moves on after a drag (momentum or bounce back).
    bool isDecelerating() const;
    // An animated setContentOffset is running.
    bool isAnimatingOffset() const { return m_animation != nullptr; }

    // Container for plain content, created on first use; its frame is the content rect.
    QWidget *contentView();
    // Parent of every view placed in bounds coordinates; it stays below the scroll indicators.
    QWidget *contentLayer() const { return m_layer; }

    RefreshHeader *refreshHeader() const;
    RefreshFooter *refreshFooter() const;
    QScroller *scroller() const { return m_scroller; }

signals:
    // Every change of the offset: dragged, decelerating, animated or set.
    void didScroll(QPointF offset);
    void willBeginDragging();
    // decelerate: the content moves on after the release (momentum or bounce back).
    void didEndDragging(bool decelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void contentSizeChanged(QSizeF size);

protected:
    // Places the subviews for the current offset, bounds and content size; runs after each
    // change of any of them. Overrides call the base first.
    virtual void layoutSubviews();
    // Lays out now (after a change subclasses make to what they show).
    void layoutNow();
    // A content rectangle in bounds pixels; edges are rounded, not sizes, so neighbours never
    // leave gaps.
    QRect contentRectToBounds(const QRectF &contentRect) const;

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class RefreshControl;
    void attachRefreshControl(RefreshControl *control);
    void applyOffset(QPointF offset);
    void stopOffsetAnimation();
    void stopScrollerQuietly();
    void onScrollerStateChanged(int state);
    // Nested views: a press that catches this view while it moves becomes a fresh press for
    // every scroll view under it, so the drag's direction picks the view as at rest.
    bool isNested() const;
    void regroupCaughtPress(QPointF globalPress);
    void settleOnPage();
    // The page (a multiple of the bounds size, in range) nearest to a content offset.
    QPointF nearestPage(QPointF offset) const;
    // A touch starts on the page the view rests on or heads for; its release stays next to it.
    QPointF touchHeading() const;
    void startTouchOn(QPointF heading);
    void endTouch();
    void updateScrollerProperties();
    void updateSnapPositions();

    QWidget *m_layer = nullptr;
    QWidget *m_contentView = nullptr;
    ScrollIndicatorView *m_indicators = nullptr;
    QScroller *m_scroller = nullptr;
    Qt::GestureType m_flickType = Qt::GestureType(0);
    QVariantAnimation *m_animation = nullptr;
    QPointF m_animationTarget;
    QPointer<RefreshHeader> m_header;
    QPointer<RefreshFooter> m_footer;

    QPointF m_offset;
    // Paging: the page the touch under way started from, if any.
    std::optional<QPointF> m_touchPage;
    // The latest settle that ended, with where it was going and the finger's time then.
    struct StoppedSettle
    {
        qint64 touchTime = 0;
        QPointF heading;
    };
    std::optional<StoppedSettle> m_stoppedSettle;
    QSizeF m_contentSize;
    QMarginsF m_inset;
    qreal m_keyboardOverlap = 0;
    int m_scrollerState = 0;
    bool m_quietScrollerStop = false;
    bool m_caughtPress = false; // caught while moving; willBeginDragging waits for the regroup
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_directionalLock = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_scrollEnabled = true;
};
