#pragma once

#include "platform/ui/Button.h"
#include <QPointer>
#include <QStringList>

class SegmentedControl;
class QWidget;

// Factory of the tab pages' top-bar controls. In use: the skin-tinted segmented control that a tab
// root puts in its bar as title view. The glyph buttons and the dimmed menu overlay are complete
// but unused. Each button operation replaces the button it keeps; the caller places and owns it.
class CommoneTopNavigation
{
public:
    struct Style
    {
        static constexpr qreal segmentHeight = 32;
        static constexpr qreal glyphSize = 25;
        static constexpr qreal filterGlyphSize = 18;
        static constexpr qreal dotSide = 8;
        static constexpr qreal menuTop = 54;
        static constexpr qreal menuHeight = 150;
        static constexpr double menuDim = 0.5;
    };

    // A new segmented control (0, 0, width, 32) with the titles, segment 0 selected, in the skin
    // colour read now; the font is smaller on a 320-point screen.
    SegmentedControl *topCenterSegmentedControl(qreal width, const QStringList &titles) const;

    Button *topLeftBtnIsDian(bool dian);
    Button *topCenterBtn(qreal width, const QVariant &status);
    Button *topCenterBtn(qreal width, const QString &title);
    Button *topRightBtn();
    Button *topLeftBtnWithTitle(const QString &glyph);
    Button *topRightBtnWithTitle(const QString &glyph);
    // Dims backView over container and pins switchView (delegate set by the caller) under the top.
    void createTopMenuView(QWidget *container, QWidget *topMenuBackView, QWidget *identitySwitchView,
                           bool logined);
    // Puts a visible drawer off the left edge (two thirds of the screen width) and hides it.
    static void hiddensidebarVC(QWidget *view);

    Button *btn_TopLeft() const { return m_left; }
    Button *btn_TopCenter() const { return m_center; }
    Button *btn_TopRight() const { return m_right; }

private:
    QPointer<Button> m_left;
    QPointer<Button> m_center;
    QPointer<Button> m_right;
};
