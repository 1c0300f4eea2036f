#pragma once

#include "core/shell/TabRootController.h"
#include "kit/ui/Palette.h"

class Button;

// The home tab's root ("首页"). It runs without a navigation bar: a black strip behind the status
// bar and a menu button that opens the side drawer; swipes move the tab (and open the drawer from
// the left edge).
class HomePageVC : public TabRootController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal statusStrip = 20;
        static inline const QRectF menuFrame{10, 30, 40, 40};
        static constexpr qreal menuGlyphSize = 22;
        static constexpr qreal menuRadius = 1;
        static constexpr double menuDim = 0.2;
        static inline const QColor menuGlyph = Palette::textOnAccent;
    };

    explicit HomePageVC(QObject *parent = nullptr);

    Button *menuButton() const { return m_menuButton; }
    // The menu button: opens the side drawer.
    void leftMenuClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool hidesNavBarUnderPersonalHome() const override { return true; }

private:
    Button *m_menuButton = nullptr;
};
