#include "ScrollView.h"

#include "FingerFlick.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "ScrollStyle.h"
#include "platform/ui/Animations.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QGestureEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Thin bars showing which part of the content is in view; shown while the content moves.
class ScrollIndicatorView : public QWidget
{
public:
    explicit ScrollIndicatorView(ScrollView *scrollView) : QWidget(scrollView), m_scrollView(scrollView)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        m_hideTimer.setSingleShot(true);
        m_hideTimer.setInterval(ScrollStyle::indicatorHideDelayMs);
        QObject::connect(&m_hideTimer, &QTimer::timeout, this, [this] { hide(); });
        hide();
    }

    void flash(bool moving)
    {
        setGeometry(m_scrollView->rect());
        if (moving) {
            m_hideTimer.stop();
            if (isHidden()) {
                raise();
                show();
            }
            update();
        } else if (!isHidden() && !m_hideTimer.isActive()) {
            m_hideTimer.start();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ScrollStyle::indicatorColor());
        if (m_scrollView->showsVerticalScrollIndicator())
            paintBar(painter, Qt::Vertical);
        if (m_scrollView->showsHorizontalScrollIndicator())
            paintBar(painter, Qt::Horizontal);
    }

private:
    // Length and position of a bar along an axis; nothing when the content fits.
    void paintBar(QPainter &painter, Qt::Orientation axis)
    {
        const bool vertical = axis == Qt::Vertical;
        const QMarginsF inset = m_scrollView->contentInset();
        const qreal view = vertical ? height() : width();
        const qreal content = vertical ? m_scrollView->contentSize().height() + inset.top() + inset.bottom()
                                       : m_scrollView->contentSize().width() + inset.left() + inset.right();
        if (content <= view || view <= 0)
            return;
        const qreal offset = (vertical ? m_scrollView->contentOffset().y() + inset.top()
                                       : m_scrollView->contentOffset().x() + inset.left());
        const qreal track = view - 2 * ScrollStyle::indicatorInset;
        qreal length = std::max(ScrollStyle::indicatorMinLength, track * view / content);
        qreal start = (track - length) * std::clamp(offset / (content - view), 0.0, 1.0);
        // Pulled past an edge: the bar shrinks instead of leaving the track.
        if (offset < 0)
            length = std::max(ScrollStyle::indicatorThickness * 2, length + offset);
        else if (offset > content - view)
            length = std::max(ScrollStyle::indicatorThickness * 2, length - (offset - (content - view)));
        start = std::clamp(start, 0.0, track - length);
        const qreal t = ScrollStyle::indicatorThickness;
        const qreal edge = ScrollStyle::indicatorInset;
        const QRectF bar = vertical ? QRectF(width() - edge - t, edge + start, t, length)
                                    : QRectF(edge + start, height() - edge - t, length, t);
        painter.drawRoundedRect(bar, t / 2, t / 2);
    }

    ScrollView *m_scrollView;
    QTimer m_hideTimer;
};

namespace {
// The flick holds a press back (the scroller's MousePressEventDelay) to see whether a drag
// starts. When the finger rests longer than that, the press goes to the widget under it on a
// timer, after the window's own press was consumed, and the release that follows then reaches no
// widget: a row held a moment would stay highlighted and never be tapped. The widget that takes
// such a late press keeps the mouse until the finger lifts.
class LatePressGrab : public QObject
{
public:
    static void install()
    {
        static QPointer<LatePressGrab> grab;
        if (!grab && QCoreApplication::instance()) {
            grab = new LatePressGrab(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(grab);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (!QWidget::mouseGrabber() && isLate(widget)) {
                m_grabbed = widget;
                widget->grabMouse();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m_grabbed &&
                   (watched == m_grabbed || !watched->isWidgetType())) {
            // Let go once the release has been delivered.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_grabbed && QWidget::mouseGrabber() == m_grabbed)
                        m_grabbed->releaseMouse();
                    m_grabbed = nullptr;
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    using QObject::QObject;

    // A press that reaches a widget inside a scroll view whose scroller still waits (it consumed
    // the window's press) is the late one.
    static bool isLate(QWidget *widget)
    {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (auto *view = qobject_cast<ScrollView *>(w))
                return view->scroller()->state() == QScroller::Pressed;
        }
        return false;
    }

    QPointer<QWidget> m_grabbed;
};
} // namespace

ScrollView::ScrollView(QWidget *parent) : QWidget(parent)
{
    LatePressGrab::install();
    m_layer = new QWidget(this);
    m_layer->setObjectName(QStringLiteral("contentLayer"));
    m_indicators = new ScrollIndicatorView(this);

    m_scroller = QScroller::scroller(this);
    m_flickType = FingerFlick::grab(this);
    connect(m_scroller, &QScroller::stateChanged, this,
            [this](QScroller::State state) { onScrollerStateChanged(int(state)); });
    updateScrollerProperties();
}

ScrollView::~ScrollView()
{
    stopOffsetAnimation();
    FingerFlick::ungrab(this, m_flickType);
}

void ScrollView::setContentOffset(QPointF offset, bool animated)
{
    stopScrollerQuietly();
    stopOffsetAnimation();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    if (offset == m_offset)
        return;
    m_animationTarget = offset;
    QVariantAnimation *animation = Animations::value(
        this, m_offset, offset, ScrollStyle::offsetAnimationSeconds,
        [this](const QVariant &value) { applyOffset(value.toPointF()); }, QEasingCurve::OutCubic);
    m_animation = animation;
    // With the animation switch off this finishes before run() returns.
    Animations::run(animation, [this, animation] {
        if (m_animation == animation)
            m_animation = nullptr;
        emit didEndScrollingAnimation();
    });
}

void ScrollView::setContentSize(QSizeF size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    if (m_scrollerState != QScroller::Inactive)
        m_scroller->resendPrepareEvent();
    else if (!m_animation)
        m_offset = clampedContentOffset(m_offset); // a shorter content pulls the view back in
    updateSnapPositions();
    layoutNow();
    emit contentSizeChanged(size);
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    if (inset == m_inset)
        return;
    m_inset = inset;
    if (m_scrollerState != QScroller::Inactive)
        m_scroller->resendPrepareEvent(); // a moving scroller settles inside the new range
    updateSnapPositions();
    layoutNow();
    // An animation heading out of the new range (to a refresh control that just closed) turns
    // to the nearest resting offset.
    if (m_animation && clampedContentOffset(m_animationTarget) != m_animationTarget)
        setContentOffset(clampedContentOffset(m_animationTarget), true);
}

QPointF ScrollView::minimumContentOffset() const
{
    return {-m_inset.left(), -m_inset.top()};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF min = minimumContentOffset();
    return {std::max(min.x(), m_contentSize.width() + m_inset.right() - width()),
            std::max(min.y(), m_contentSize.height() + m_inset.bottom() + m_keyboardOverlap - height())};
}

QPointF ScrollView::clampedContentOffset(QPointF offset) const
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return {std::clamp(offset.x(), min.x(), max.x()), std::clamp(offset.y(), min.y(), max.y())};
}

void ScrollView::bounceTo(QPointF offset)
{
    if (isDragging())
        return;
    if (isDecelerating()) {
        m_scroller->scrollTo(offset, int(ScrollStyle::overshootScrollTime * 1000));
        return;
    }
    setContentOffset(offset, true);
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    QPointF target = m_offset;
    const qreal uncovered = height() - m_keyboardOverlap;
    if (rect.bottom() > target.y() + uncovered)
        target.setY(rect.bottom() - uncovered);
    if (rect.top() < target.y())
        target.setY(rect.top());
    if (rect.right() > target.x() + width())
        target.setX(rect.right() - width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    target = clampedContentOffset(target);
    if (target != m_offset)
        setContentOffset(target, animated);
}

void ScrollView::setKeyboardOverlap(qreal overlap)
{
    overlap = std::clamp<qreal>(overlap, 0, height());
    if (qFuzzyCompare(overlap + 1, m_keyboardOverlap + 1))
        return;
    m_keyboardOverlap = overlap;
    if (m_scrollerState != QScroller::Inactive)
        m_scroller->resendPrepareEvent();
    updateSnapPositions();
    const QPointF rest = clampedContentOffset(m_animation ? m_animationTarget : m_offset);
    if (rest != (m_animation ? m_animationTarget : m_offset) && !isDragging())
        setContentOffset(rest, true);
}

void ScrollView::setPagingEnabled(bool enabled)
{
    m_pagingEnabled = enabled;
    updateSnapPositions();
}

void ScrollView::setBounces(bool bounces)
{
    m_bounces = bounces;
    updateScrollerProperties();
}

void ScrollView::setAlwaysBounceVertical(bool always)
{
    m_alwaysBounceVertical = always;
    updateScrollerProperties();
}

void ScrollView::setAlwaysBounceHorizontal(bool always)
{
    m_alwaysBounceHorizontal = always;
    updateScrollerProperties();
}

void ScrollView::setDirectionalLockEnabled(bool enabled)
{
    m_directionalLock = enabled;
    updateScrollerProperties();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVertical = shows;
    m_indicators->update();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontal = shows;
    m_indicators->update();
}

void ScrollView::setShowsScrollIndicators(bool shows)
{
    setShowsVerticalScrollIndicator(shows);
    setShowsHorizontalScrollIndicator(shows);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    if (!enabled)
        stopScrollerQuietly();
}

bool ScrollView::isDragging() const
{
    return m_scrollerState == QScroller::Dragging;
}

bool ScrollView::isDecelerating() const
{
    return m_scrollerState == QScroller::Scrolling;
}

QWidget *ScrollView::contentView()
{
    if (!m_contentView) {
        m_contentView = new QWidget(m_layer);
        m_contentView->setObjectName(QStringLiteral("contentView"));
        m_contentView->lower();
        m_contentView->show();
        layoutNow();
    }
    return m_contentView;
}

RefreshHeader *ScrollView::refreshHeader() const
{
    return m_header;
}

RefreshFooter *ScrollView::refreshFooter() const
{
    return m_footer;
}

void ScrollView::layoutSubviews()
{
    if (m_contentView) {
        const QSizeF size(std::max<qreal>(m_contentSize.width(), width()),
                          std::max<qreal>(m_contentSize.height(), height()));
        m_contentView->setGeometry(QRectF(-m_offset, size).toRect());
    }
    if (m_header)
        m_header->layoutInScrollView();
    if (m_footer)
        m_footer->layoutInScrollView();
}

bool ScrollView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        if (!m_scrollEnabled || !isEnabled()) {
            prepare->ignore();
            return true;
        }
        if (m_scrollerState == QScroller::Inactive) {
            startTouchOn(touchHeading());
            stopOffsetAnimation(); // a new touch catches an animated move where it is
            // A nested view never lets a press click through its motion: the press must be
            // caught to be shared with the views under it (see regroupCaughtPress).
            QScrollerProperties properties = m_scroller->scrollerProperties();
            const QVariant clickThrough =
                isNested()
                    ? QVariant(0.0)
                    : QScrollerProperties().scrollMetric(QScrollerProperties::MaximumClickThroughVelocity);
            if (properties.scrollMetric(QScrollerProperties::MaximumClickThroughVelocity) != clickThrough) {
                properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, clickThrough);
                m_scroller->setScrollerProperties(properties);
            }
        }
        prepare->setViewportSize(size());
        prepare->setContentPosRange(QRectF(minimumContentOffset(), maximumContentOffset()));
        prepare->setContentPos(m_offset);
        prepare->accept();
        return true;
    }
    case QEvent::Gesture: {
        // The flick gesture starts on a caught press; its hot spot is where the press was.
        auto *gestureEvent = static_cast<QGestureEvent *>(event);
        QGesture *flick = gestureEvent->gesture(m_flickType);
        if (flick && m_caughtPress && flick->state() == Qt::GestureStarted && flick->hasHotSpot())
            regroupCaughtPress(flick->hotSpot());
        return QWidget::event(event);
    }
    case QEvent::Scroll: {
        const auto *scroll = static_cast<QScrollEvent *>(event);
        applyOffset(scroll->contentPos() + scroll->overshootDistance());
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_scrollerState == QScroller::Inactive && !m_animation)
        m_offset = clampedContentOffset(m_offset);
    updateSnapPositions();
    layoutNow();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    const QPointF delta = !event->pixelDelta().isNull()
                              ? QPointF(event->pixelDelta())
                              : QPointF(event->angleDelta()) / 120.0 * ScrollStyle::wheelStep;
    const QPointF target = clampedContentOffset(m_offset - delta);
    if (target == m_offset) {
        event->ignore(); // an outer scroll view may take it
        return;
    }
    stopOffsetAnimation();
    applyOffset(target);
    m_indicators->flash(true);
    m_indicators->flash(false);
    event->accept();
}

void ScrollView::attachRefreshControl(RefreshControl *control)
{
    if (auto *header = qobject_cast<RefreshHeader *>(control))
        m_header = header;
    else if (auto *footer = qobject_cast<RefreshFooter *>(control))
        m_footer = footer;
    layoutNow();
}

void ScrollView::applyOffset(QPointF offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;

    layoutNow();
    emit didScroll(offset);
}

void ScrollView::stopOffsetAnimation()
{
    if (!m_animation)
        return;
    QVariantAnimation *animation = m_animation;
    m_animation = nullptr;
    animation->stop(); // deletes it, without a finished signal
}

void ScrollView::stopScrollerQuietly()
{
    if (m_scrollerState == QScroller::Inactive)
        return;
    m_quietScrollerStop = true;
    m_scroller->stop();
    m_quietScrollerStop = false;
}

void ScrollView::onScrollerStateChanged(int state)
{
    const int previous = m_scrollerState;
    m_scrollerState = state;
    m_indicators->flash(state == QScroller::Dragging || state == QScroller::Scrolling);
    if (state == QScroller::Inactive) {
        if (previous == QScroller::Scrolling && !m_quietScrollerStop)
            m_stoppedSettle = StoppedSettle{FingerFlick::latestTouchTime(), m_scroller->finalPosition()};
        endTouch();
    } else if (state == QScroller::Pressed && previous == QScroller::Scrolling) {
        startTouchOn(m_scroller->finalPosition()); // caught while settling
    }
    if (m_quietScrollerStop)
        return;
    if (state == QScroller::Pressed && previous == QScroller::Scrolling && isNested()) {
        m_caughtPress = true;
        return;
    }
    if (state == QScroller::Dragging) {
        if (!m_caughtPress)
            emit willBeginDragging();
        return;
    }
    if (m_caughtPress) { // no regroup came: report the drag as it was
        m_caughtPress = false;
        if (previous == QScroller::Dragging)
            emit willBeginDragging();
    }
    // A pager held still and let go, or left to an inner view, rests on a page.
    if (previous == QScroller::Pressed && state == QScroller::Inactive)
        settleOnPage();
    if (previous == QScroller::Dragging)
        emit didEndDragging(state == QScroller::Scrolling);
    else if (previous == QScroller::Scrolling && state == QScroller::Inactive)
        emit didEndDecelerating();
}

bool ScrollView::isNested() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<ScrollView *>(w))
            return true;
    }
    return findChild<ScrollView *>() != nullptr;
}

void ScrollView::regroupCaughtPress(QPointF globalPress)
{
    m_caughtPress = false;
    QWidget *top = window();
    QWidget *hit = top->childAt(top->mapFromGlobal(globalPress.toPoint()));
    QList<ScrollView *> views;
    for (QWidget *w = hit ? hit : top; w; w = w->parentWidget()) {
        auto *view = qobject_cast<ScrollView *>(w);
        if (view && view != this && view->m_scrollerState == QScroller::Inactive)
            views.append(view);
    }
    if (views.isEmpty()) {
        emit willBeginDragging(); // only this view is under the press: keep the catch
        return;
    }
    // The fresh press keeps the finger's time of the press, so the moves that follow are timed
    // against it as they are against any press.
    const qint64 pressTime = FingerFlick::latestTouchTime();
    // The fresh press starts this view's touch again where it stopped; the touch still started
    // from the page it was heading for when the finger caught it.
    const std::optional<QPointF> touchPage = m_touchPage;
    stopScrollerQuietly();
    views.prepend(this);
    for (ScrollView *view : std::as_const(views))
        view->m_scroller->handleInput(QScroller::InputPress, view->mapFromGlobal(globalPress), pressTime);
    if (m_scrollerState == QScroller::Inactive) {
        settleOnPage(); // this view refused the new press: it must not stay between pages
        return;
    }
    if (touchPage) {
        m_touchPage = touchPage;
        updateSnapPositions();
    }
}

void ScrollView::settleOnPage()
{
    if (!m_pagingEnabled || width() <= 0 || height() <= 0)
        return;
    const QPointF page = nearestPage(m_offset);
    if (page != m_offset)
        m_scroller->scrollTo(page, int(ScrollStyle::overshootScrollTime * 1000));
}

QPointF ScrollView::nearestPage(QPointF offset) const
{
    const QPointF min = minimumContentOffset();
    const auto nearest = [](qreal at, qreal start, qreal page) {
        return start + std::round((at - start) / page) * page;
    };
    return clampedContentOffset(
        {nearest(offset.x(), min.x(), width()), nearest(offset.y(), min.y(), height())});
}

QPointF ScrollView::touchHeading() const
{
    if (m_animation)
        return m_animationTarget;
    // A press on a slow settle stops it short and then starts a touch of its own (the press
    // clicks through): that touch still counts from where the settle was going.
    if (m_stoppedSettle && m_stoppedSettle->touchTime == FingerFlick::latestTouchTime())
        return m_stoppedSettle->heading;
    return m_offset;
}

void ScrollView::startTouchOn(QPointF heading)
{
    if (!m_pagingEnabled || width() <= 0 || height() <= 0)
        return;
    m_touchPage = nearestPage(heading);
    updateSnapPositions();
}

void ScrollView::endTouch()
{
    if (!m_touchPage)
        return;
    m_touchPage.reset();
    updateSnapPositions();
}

void ScrollView::updateScrollerProperties()
{
    using P = QScrollerProperties;
    const auto policy = [this](bool always) {
        if (!m_bounces)
            return P::OvershootAlwaysOff;
        return always ? P::OvershootAlwaysOn : P::OvershootWhenScrollable;
    };
    P properties = m_scroller->scrollerProperties();
    properties.setScrollMetric(P::DragStartDistance, ScrollStyle::dragStartDistance);
    properties.setScrollMetric(P::OvershootDragResistanceFactor, ScrollStyle::overshootDragResistance);
    properties.setScrollMetric(P::OvershootDragDistanceFactor, ScrollStyle::overshootDragDistance);
    properties.setScrollMetric(P::OvershootScrollDistanceFactor, ScrollStyle::overshootScrollDistance);
    properties.setScrollMetric(P::OvershootScrollTime, ScrollStyle::overshootScrollTime);
    properties.setScrollMetric(P::MousePressEventDelay, ScrollStyle::mousePressEventDelay);
    properties.setScrollMetric(P::AxisLockThreshold,
                               m_directionalLock ? ScrollStyle::axisLockThreshold : 0.0);
    properties.setScrollMetric(P::VerticalOvershootPolicy,
                               QVariant::fromValue(policy(m_alwaysBounceVertical)));
    properties.setScrollMetric(P::HorizontalOvershootPolicy,
                               QVariant::fromValue(policy(m_alwaysBounceHorizontal)));
    m_scroller->setScrollerProperties(properties);
}

void ScrollView::updateSnapPositions()
{
    if (!m_pagingEnabled || width() <= 0 || height() <= 0) {
        m_scroller->setSnapPositionsX(QList<qreal>());
        m_scroller->setSnapPositionsY(QList<qreal>());
        return;
    }
    if (m_touchPage) {
        // The scroller alone snaps where the momentum would carry the content, many pages over
        // after a quick drag; while a touch lasts only its page and the two beside it are offered.
        const auto beside = [](qreal page, qreal size) {
            return QList<qreal>{page - size, page, page + size};
        };
        m_scroller->setSnapPositionsX(beside(m_touchPage->x(), width()));
        m_scroller->setSnapPositionsY(beside(m_touchPage->y(), height()));
        return;
    }
    const QPointF min = minimumContentOffset();
    m_scroller->setSnapPositionsX(min.x(), width());
    m_scroller->setSnapPositionsY(min.y(), height());
}

void ScrollView::layoutNow()
{
    // Hidden widgets get no resize events, so the layer follows the bounds here.
    if (m_layer->size() != size())
        m_layer->setGeometry(rect());
    layoutSubviews();
    if (!m_indicators->isHidden())
        m_indicators->update();
}

QRect ScrollView::contentRectToBounds(const QRectF &contentRect) const
{
    const auto x = [this](qreal v) { return int(std::lround(v - m_offset.x())); };
    const auto y = [this](qreal v) { return int(std::lround(v - m_offset.y())); };
    const int left = x(contentRect.left());
    const int top = y(contentRect.top());
    return {left, top, x(contentRect.right()) - left, y(contentRect.bottom()) - top};
}
