#pragma once

#include "core/shell/TabRootController.h"
#include "core/skin/KAlertView.h"

#include <QPointer>

class Button;
class ImageView;

// The me tab's root ("我的"). It runs without a navigation bar: its header shows the skin's
// picture with the drawer button on the left and the skin button on the right. The skin chooser
// opens for a signed-in user whose rights unlock it; a chosen colour is stored and announced with
// "themeSkinNot". Swipes from the left edge open the drawer, others move the tab.
class MyPageVC : public TabRootController, public KAlertViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal headerHeight = 150;
        static constexpr qreal narrowHeaderHeight = 118;
        static constexpr qreal buttonTop = 20;
        static constexpr qreal buttonSide = 44;
        static constexpr qreal glyphSize = 22;
        static constexpr double lockedToastSeconds = 0.5;
    };
    // The right code that unlocks the skin chooser.
    static QString skinRight() { return QStringLiteral("400"); }

    explicit MyPageVC(QObject *parent = nullptr);
    ~MyPageVC() override;

    KAlertView *themeWind() const { return m_themeWind; }
    ImageView *headerImage() const { return m_header; }
    Button *drawerButton() const { return m_drawerButton; }
    Button *skinButton() const { return m_skinButton; }

    // 0: the drawer; 1: the skin chooser, behind the sign-in check and the level gate.
    void navgationClick(int index);
    // Writes the skin record for the colour index.
    void colorSelectedAtIndex(int index);
    // Shows the header picture of the stored skin.
    void setHeaderMessage();

    void alertViewAtIndex(KAlertView *alertView, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool hidesNavBarUnderPersonalHome() const override { return true; }
    void swipeFrom(SwipeGesture::Direction direction, QPointF start) override;

private:
    Button *headerButton(const QString &glyph, int index);

    QPointer<KAlertView> m_themeWind;
    ImageView *m_header = nullptr;
    Button *m_drawerButton = nullptr;
    Button *m_skinButton = nullptr;
};
