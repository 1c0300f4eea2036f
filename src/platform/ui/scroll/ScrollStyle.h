#pragma once

#include "platform/ui/SystemPalette.h"

#include <QColor>
#include <QMargins>

// Sizes, colours and timings of the scroll views, tables, grids and refresh controls, in points.
struct ScrollStyle
{
    // Scroll indicators: thin rounded bars inside the trailing and bottom edges.
    static constexpr qreal indicatorThickness = 2.5;
    static constexpr qreal indicatorInset = 2.5;
    static constexpr qreal indicatorMinLength = 20;
    static constexpr int indicatorHideDelayMs = 400;
    static QColor indicatorColor() { return QColor(0, 0, 0, 90); }

    // Animated offset changes (set-offset-animated, refresh insets), in seconds.
    static constexpr double offsetAnimationSeconds = 0.25;
    // Mouse wheel: points per 15-degree step.
    static constexpr qreal wheelStep = 60;

    // Kinetic scrolling (QScroller), distances in metres as QScroller takes them.
    static constexpr qreal dragStartDistance = 0.003;
    // QScroller feeds the overshoot back into the input positions of a target that does not
    // move itself (ours moves only its content), which turns a resistance r into r / (1 - r):
    // a third gives the phone's half.
    static constexpr qreal overshootDragResistance = 1.0 / 3.0;
    static constexpr qreal overshootDragDistance = 0.6;
    static constexpr qreal overshootScrollDistance = 0.1;
    static constexpr qreal overshootScrollTime = 0.35;
    static constexpr qreal mousePressEventDelay = 0.15;
    static constexpr qreal axisLockThreshold = 0.5;

    // Tables.
    static constexpr qreal defaultRowHeight = 44;
    static constexpr qreal separatorThickness = 0.5;
    static constexpr QMargins defaultSeparatorInset{15, 0, 0, 0};
    static QColor separatorColor() { return SystemPalette::separator; }
    static QColor cellBackground() { return Qt::white; }
    static QColor cellHighlight() { return SystemPalette::highlightGrey; }
    // Default-style cell parts.
    static constexpr qreal cellMargin = 15;
    static constexpr qreal cellTextSize = 17;
    static constexpr qreal cellDetailSize = 12;
    static QColor cellDetailColor() { return SystemPalette::midGrey; }

    // Pull-to-refresh controls.
    static constexpr qreal headerHeight = 54;
    static constexpr qreal footerHeight = 44;
    static constexpr qreal refreshTextSize = 14;
    static constexpr qreal refreshIconSize = 20;
    static constexpr qreal refreshIconGap = 12;
    static constexpr int spinnerFrameMs = 80;
    static QColor refreshTextColor() { return QColor(90, 90, 90); }
};
