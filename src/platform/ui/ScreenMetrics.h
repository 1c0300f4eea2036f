#pragma once

#include <QRectF>
#include <QSizeF>

// The phone screen in points (1 point = 1 device-independent pixel). Layout code reads W, H and K
// here, never from QScreen: the window is phone-sized whatever the desktop is.
class ScreenMetrics
{
public:
    static constexpr QSizeF defaultSize{375, 667};
    static constexpr QSizeF narrowSize{320, 568};
    // Width every layout ratio is drawn against.
    static constexpr qreal designWidth = 375;

    static constexpr qreal statusBarHeight = 20;
    static constexpr qreal navigationBarHeight = 44;
    static constexpr qreal tabBarHeight = 49;
    static constexpr qreal keyboardHeight = 216;

    static qreal W();
    static qreal H();
    // Width ratio to the 375-point design width: 1 on the default screen, 0.8533 on a 320 one.
    static qreal K();
    static QSizeF size();
    static QRectF bounds();
    // The narrow-screen branch of the layout rules: a window at most 320 points wide.
    static bool isNarrow();
    // Height of the status bar plus the navigation bar: where content under an opaque bar starts.
    static qreal topBarsHeight() { return statusBarHeight + navigationBarHeight; }

    // Set before the window is created (a window created later takes the new size).
    static void setSize(QSizeF size);
    static void reset() { setSize(defaultSize); }
};
