#pragma once

#include "platform/ui/ViewController.h"

#include "kit/list/NoContentTipsView.h"
#include "net/request/FormRequest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QString>

// The base of nearly every screen: a light grey page under a visible, opaque, white navigation bar,
// a back-swipe everywhere but on a stack's root, a hidden empty-content tip, and the family of bar
// builders that put a glyph or text button left, a title (text with an activity indicator, or a
// view of the screen's own) in the middle and a glyph or text button right. All three bar buttons
// report to NavButtonClick with tag 110 (left), 111 (title) or 112 (right). A bar text of at most
// one character is a glyph of the icon font. A back-swipe from a screen whose back button asks
// before leaving (asksBeforeLeaving) asks the same question instead of leaving at once.
class PublicController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kLeftTag = 110;
    static constexpr int kTitleTag = 111;
    static constexpr int kRightTag = 112;
    static constexpr int kDotTag = 100;

    struct Style
    {
        static constexpr qreal titleFontSize = 18;
        static constexpr qreal titleHeight = 44;
        static constexpr QSizeF titleMeasureBox{200, 44};
        // The title view reaches this far beyond the title on either side, so the activity
        // indicator left of the title lies inside it while the title stays centred.
        static constexpr qreal titleSideRoom = 30;
        static constexpr qreal activityOffsetX = -15; // indicator centre, from the title's left edge
        static constexpr qreal leftGlyphSize = 22;
        static constexpr qreal rightGlyphSize = 25;
        static constexpr QSizeF rightGlyphBox{44, 44}; // the most a right glyph button may take
        static constexpr qreal leftSide = 26;
        static constexpr qreal fixedSpace = -5;
        static constexpr qreal dotSide = 8;
        static constexpr qreal dotFontSize = 12;
        static constexpr qreal textButtonRadius = 5;
        static constexpr qreal textButtonMinWidth = 50;
        static constexpr qreal textButtonMinHeight = 30;
        static constexpr qreal tipsTop = 0.25;   // of the view height
        static constexpr qreal tipsHeight = 0.3; // of the view height
    };

    explicit PublicController(QObject *parent = nullptr);
    ~PublicController() override;

    Button *leftBarButton() const { return m_leftBarButton; }
    Button *navTitleViewButton() const { return m_navTitleViewButton; }
    Button *rightBarButton() const { return m_rightBarButton; }
    Label *dotLabel() const { return m_dotLabel; }
    NoContentTipsView *nocontTipsView() const { return m_nocontTipsView; }
    QWidget *titleBackView() const { return m_titleBackView; }
    ActivityIndicatorView *activity() const { return m_activity; }

    // A request in flight; cancelled and cleared when the screen disappears.
    FormRequest *requestThreed() const { return m_requestThreed; }
    void setRequestThreed(FormRequest *request) { m_requestThreed = request; }

    // Set by a screen without a navigation bar on the screen it pushes; read by that screen when
    // it disappears.
    bool isHiddenNavBarWithSuper() const { return m_hiddenNavBarWithSuper; }
    void setIsHiddenNavBarWithSuper(bool hidden) { m_hiddenNavBarWithSuper = hidden; }
    bool isHiddenNavBarWithWeb() const { return m_hiddenNavBarWithWeb; }
    void setIsHiddenNavBarWithWeb(bool hidden) { m_hiddenNavBarWithWeb = hidden; }

    // Title text, glyph or text buttons with their colours and backgrounds; reuses the title view
    // (keeping its first width) and the buttons on later calls.
    void SetNavStateTitle(const QString &title, const QColor &titleColor, const QColor &titleBgColor,
                          const QString &leftIcon, const QColor &leftTitltColor, const QColor &leftBgColor,
                          const QString &right, const QColor &rightTitltColor, const QColor &rightBgColor,
                          bool leftDian);
    // A view of the screen's own as title; new grey bar buttons on every call.
    void SetNavStateTitleView(QWidget *titleView, const QString &leftIcon, const QString &rightIcon,
                              bool leftDian);
    // The same with the buttons' normal colours given.
    void SetNavStateTitleView(QWidget *titleView, const QString &leftIcon, const QColor &leftIconTextColor,
                              const QString &rightIcon, const QColor &rightTextColor, bool leftDian);
    // Title text in its colour on a new title view every call; buttons with normal and highlighted colours.
    void SetNavStateTitleStr(const QString &title, const QColor &titleColor, const QString &leftIcon,
                             const QColor &leftTitltColor, const QColor &leftHeightColor,
                             const QString &rightIcon, const QColor &rightTitltColor,
                             const QColor &rightHeightColor, bool leftDian);
    // Black title text and grey bar buttons.
    void SetNavStateTitle(const QString &title, const QString &leftIcon, const QString &rightIcon,
                          bool leftDian);

    // A bar button was pressed; act on its tag (110 left, 111 title, 112 right). Nothing here.
    virtual void NavButtonClick(Button *sender);

    // false starts the title's activity indicator, true stops and hides it; nothing without one.
    void hiddenActivity(bool hidden);
    void hiddenNoContentTipsView(bool hidden);
    void setRightBarButtonTiele(const QString &title);

    // A bar text of at most one character is drawn as an icon-font glyph.
    static bool isGlyph(const QString &text) { return text.size() <= 1; }

    // Only while the stack holds more than one screen (never on a root).
    bool shouldBeginBackSwipe() override;
    // Whether the screen's back button (tag 110) would ask before leaving, edits unsaved, say. A
    // back-swipe then leaves only through that button's way: the screen springs back and the
    // button's question comes. No screen asks unless it says so here.
    virtual bool asksBeforeLeaving() const { return false; }
    bool backSwipeMayLeave() override { return !asksBeforeLeaving(); }
    void backSwipeDeclined() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    struct ButtonLook
    {
        QFont font;
        QSizeF size;
        QColor normal;
        QColor highlighted;
        QColor background;
        qreal radius = 0;
    };

    void makeTitle(const QString &title, const QFont &font, const QColor &color, qreal width,
                   bool freshEachCall);
    Button *barButton(QPointer<Button> &slot, bool replace);
    void applyLook(Button *button, const QString &text, const ButtonLook &look, int tag);
    void applyDot(bool show);
    void setLeftItems();
    // The 26 x 26 left button of every builder but the ten-argument one (a new one when replace).
    void squareLeftButton(const QString &leftIcon, const QColor &normal, const QColor &highlighted,
                          bool replace, bool leftDian);
    void setRightItems(bool withSpace);
    // Builders with a view of the screen's own as title.
    void titleViewBar(QWidget *titleView, const QString &leftIcon, const QColor &leftNormal,
                      const QColor &leftHighlighted, const QString &rightIcon, const QColor &rightNormal,
                      const QColor &rightHighlighted, bool leftDian);
    // Left and right buttons of the two builders that size the right button within 100 x 25.
    void compactButtons(const QString &leftIcon, const QColor &leftNormal, const QColor &leftHighlighted,
                        const QString &rightIcon, const QColor &rightNormal, const QColor &rightHighlighted,
                        bool leftDian);

    QPointer<Button> m_leftBarButton;
    QPointer<Button> m_navTitleViewButton;
    QPointer<Button> m_rightBarButton;
    QPointer<Label> m_dotLabel;
    QPointer<NoContentTipsView> m_nocontTipsView;
    QPointer<QWidget> m_titleBackView;
    QPointer<ActivityIndicatorView> m_activity;
    QPointer<FormRequest> m_requestThreed;
    bool m_hiddenNavBarWithSuper = false;
    bool m_hiddenNavBarWithWeb = false;
};
