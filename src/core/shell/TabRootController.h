#pragma once

#include "SideBar.h"
#include "core/base/PublicController.h"
#include "platform/ui/GestureRecognizer.h"

#include <memory>

// The root screen of one of the five tabs and owner of that tab's side drawer. It makes the drawer
// when its view loads, opens it on request, and answers the drawer's rows, head, settings and
// sign-in taps by pushing the matching screen on its own stack (after a sign-in check where the
// row needs one). Until their subsystem fills them, the tab pages show the empty-content tip.
class SegmentedControl;

class TabRootController : public PublicController, public CreateSideBarViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        // A rightward swipe that starts this close to the left edge opens the drawer.
        static constexpr qreal drawerEdge = 66;
    };

    explicit TabRootController(QObject *parent = nullptr);
    ~TabRootController() override;

    // Every tab root's drawer is made through this (the side drawer registers itself at start-up).
    static void setSideBarFactory(SideBarFactory factory);
    static const SideBarFactory &sideBarFactory();

    SideBar *sideBarView() const { return m_sideBar.get(); }
    // Opens the drawer (nothing while none was made).
    void showSideBarVC();

    // When nobody is signed in: presents the sign-in screen and answers true.
    bool loginClick();

    void clickCellTag(int row) override;
    void sideViewsHeadClick(QWidget *headButton) override;
    void sideViewsSheZhiClick() override;
    void sideViewsHeadQianDaoClickLogin() override;

    // The address a drawer row opens ("" for rows that open no web page).
    QString drawerRowAddress(int row) const;

    // The left bar button (tag 110) opens the drawer.
    void NavButtonClick(Button *sender) override;
    SegmentedControl *segmentedControl() const { return m_segments; }

protected:
    void viewDidLoad() override;

    // Makes this tab's drawer; by default through the registered factory, with identity "0".
    virtual std::unique_ptr<SideBar> createSideBar();
    // Base address of the level-rights page: the web page server (the discover tab uses the
    // application server).
    virtual QString levelRightsBase() const;
    // Whether the user's own home page, opened from here, restores a hidden bar when it leaves.
    virtual bool hidesNavBarUnderPersonalHome() const { return false; }

    // Adds a leftward and a rightward swipe recogniser to the view; recognised swipes go to swipeFrom.
    void createSwipe();
    // A recognised swipe and where it started: posts "changeVC" ("left" or "right"); a rightward
    // swipe starting near the left edge also opens the drawer.
    virtual void swipeFrom(SwipeGesture::Direction direction, QPointF start);
    // The other rule (me tab): near the left edge the swipe opens the drawer, elsewhere it posts
    // "changeVC".
    void swipeOpeningDrawerAtEdge(SwipeGesture::Direction direction, QPointF start);

    // The bar of the tabs that switch pages: a skin-coloured segmented control (screen width minus
    // widthInset) as title, the drawer glyph "N" left, rightGlyph right, no dot.
    SegmentedControl *setSegmentedNavState(qreal widthInset, const QStringList &titles,
                                           const QString &rightGlyph);

private:
    void push(ViewController *controller);

    std::unique_ptr<SideBar> m_sideBar;
    SegmentedControl *m_segments = nullptr;
};
