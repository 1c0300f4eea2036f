/*
 * Implements the shared screen base. The lifecycle hooks paint the page, make the bar white and
 * opaque, create the hidden empty-content tip, enable back-swipe on each appearance and cancel a
 * pending request on disappearance. Every public builder reduces to three steps: makeTitle (or a
 * view of the screen's own) for the middle; barButton to reuse or recreate a left or right button;
 * and applyLook to style it and wire its clicks to NavButtonClick. applyDot then moves the single
 * dot label onto the left button or detaches it. The widgets sit in guarded pointers, so they read
 * null once the bar deletes them.
 */
#include "PublicController.h"

#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "kit/util/StringFrame.h"
#include "net/request/FormRequest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace {
// The size the text needs inside the box, as StringFrame computes it; the builders use it to size
// the title and the text buttons.
QSizeF measured(const QString &text, const QFont &font, QSizeF box)
{
    return StringFrame::boundingRectWithSizeOne(text, box, font);
}

QFont barTitleFont(bool bold)
{
    return bold ? Fonts::boldSystem(18) : Fonts::system(18);
}
} // namespace

PublicController::PublicController(QObject *parent) : ViewController(parent) {}

PublicController::~PublicController()
{
    // The dot may be detached from every button; it is ours then.
    if (m_dotLabel && !m_dotLabel->parentWidget())
        delete m_dotLabel.data();
}

// --- lifecycle

void PublicController::viewDidLoad()
{
    // A screen outside a navigation stack has no controller, so each bar step is guarded.
    ViewController::viewDidLoad();
    View::setBackgroundColor(view(), Palette::pageGrey);
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(false, true);
        nav->navigationBar()->setTranslucent(false);
        nav->navigationBar()->setBarTintColor(Qt::white);
    }
    const qreal W = view()->width();
    const qreal H = view()->height();
    // The tip's geometry comes from the view size at load: on a 667-high view, it starts at 166.75
    // and is 200.1 high, across the full width. It stays hidden until
    // hiddenNoContentTipsView(false).
    m_nocontTipsView =
        new NoContentTipsView(QRectF(0, H * Style::tipsTop, W, H * Style::tipsHeight).toRect(), view());
    m_nocontTipsView->hide();
}

void PublicController::viewWillAppear(bool animated)
{
    // Enabled again each time the screen is about to appear, whatever state the stack was left in.
    ViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setBackSwipeEnabled(true);
}

void PublicController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Opacity is set again once the screen is shown, not only at load, so it holds on every return
    // to the screen.
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(false);
}

void PublicController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Cancelled, then cleared, so a later disappearance does not cancel it again; a request
    // already deleted reads null and is skipped.
    if (m_requestThreed) {
        m_requestThreed->cancel();
        m_requestThreed = nullptr;
    }
}

bool PublicController::shouldBeginBackSwipe()
{
    NavigationController *nav = navigationController();
    // On a root the stack holds one screen, so the swipe is refused; with no navigation controller
    // it is refused too.
    return nav && nav->viewControllers().size() > 1;
}

// Reached only when backSwipeMayLeave said no. The left button's press is replayed with that
// button as sender; with no left button nothing happens.
void PublicController::backSwipeDeclined()
{
    // The way back the user would take by the back button: its question, and what each answer
    // does.
    if (m_leftBarButton)
        NavButtonClick(m_leftBarButton);
}

// --- bar pieces

void PublicController::NavButtonClick(Button *sender)
{
    // The base ignores presses; screens override this and switch on sender's tag.
    Q_UNUSED(sender);
}

// With replace, the dot is detached first if it sits on this button, so removing the button does
// not take the reused label with it. The slot is then emptied, and a new Button follows. Without
// replace, the existing button is kept and restyled.
Button *PublicController::barButton(QPointer<Button> &slot, bool replace)
{
    if (slot && replace) {
        if (m_dotLabel && m_dotLabel->parentWidget() == slot.data())
            m_dotLabel->setParent(nullptr);
        View::removeFromSuperview(slot);
        slot = nullptr;
    }
    if (!slot)
        slot = new Button;
    return slot;
}

// The geometry is only a size at the origin; the bar item places the button. UniqueConnection
// keeps a restyled, reused button from connecting twice, so one press gives one NavButtonClick.
void PublicController::applyLook(Button *button, const QString &text, const ButtonLook &look, int tag)
{
    button->setTitleFont(look.font);
    button->setGeometry(QRectF(QPointF(0, 0), look.size).toRect());
    button->setContentHorizontalAlignment(Qt::AlignHCenter);
    button->setTitleColor(look.normal, Button::Normal);
    button->setTitleColor(look.highlighted, Button::Highlighted);
    button->setTitle(text, Button::Normal);
    button->setBackgroundColor(look.background);
    button->setCornerRadius(look.radius);
    button->setTag(tag);
    connect(button, &Button::clicked, this, &PublicController::NavButtonClick, Qt::UniqueConnection);
}

// Hiding detaches the label but keeps it for reuse; the destructor deletes it while it has no
// parent.
void PublicController::applyDot(bool show)
{
    if (!show) {
        if (m_dotLabel && m_dotLabel->parentWidget()) {
            m_dotLabel->hide();
            m_dotLabel->setParent(nullptr);
        }
        return;
    }
    // Created once. Mouse events pass through it, so a tap on the dot reaches the button
    // underneath.
    if (!m_dotLabel) {
        m_dotLabel = new Label;
        View::setTag(m_dotLabel, kDotTag);
        m_dotLabel->setBackgroundColor(Palette::skyBlue);
        m_dotLabel->setCornerRadius(Style::dotSide / 2);
        m_dotLabel->setFont(Fonts::system(Style::dotFontSize));
        m_dotLabel->setTextColor(Palette::barGrey);
        m_dotLabel->setTextAlignment(Qt::AlignHCenter);
        m_dotLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Button *left = m_leftBarButton;
    // With no left button, the label stays parentless and unshown.
    if (!left)
        return;
    m_dotLabel->setParent(left);
    // Top-right corner of the left button: on the 26-wide square button, x = 26 - 8 = 18.
    m_dotLabel->setGeometry(
        QRectF(left->width() - Style::dotSide, 0, Style::dotSide, Style::dotSide).toRect());
    m_dotLabel->show();
    m_dotLabel->raise();
}

void PublicController::setLeftItems()
{
    // The left items are a -5 fixed space followed by the left button.
    navigationItem()->setLeftBarButtonItems(
        {BarButtonItem::fixedSpace(Style::fixedSpace), BarButtonItem(m_leftBarButton)});
}

void PublicController::setRightItems(bool withSpace)
{
    // Only the ten-argument SetNavStateTitle passes false, leaving out the -5 space on the right.
    if (withSpace)
        navigationItem()->setRightBarButtonItems(
            {BarButtonItem::fixedSpace(Style::fixedSpace), BarButtonItem(m_rightBarButton)});
    else
        navigationItem()->setRightBarButtonItems({BarButtonItem(m_rightBarButton)});
}

void PublicController::squareLeftButton(const QString &leftIcon, const QColor &normal,
                                        const QColor &highlighted, bool replace, bool leftDian)
{
    ButtonLook left;
    // Text of at most one character, including an empty string, gets the 22-point icon font,
    // otherwise system 18. Either way the button is 26 x 26.
    left.font = isGlyph(leftIcon) ? Fonts::icon(Style::leftGlyphSize) : Fonts::system(18);
    left.size = {Style::leftSide, Style::leftSide};
    left.normal = normal;
    left.highlighted = highlighted;
    applyLook(barButton(m_leftBarButton, replace), leftIcon, left, kLeftTag);
    applyDot(leftDian);
    setLeftItems();
}

void PublicController::makeTitle(const QString &title, const QFont &font, const QColor &color, qreal width,
                                 bool freshEachCall)
{
    // With freshEachCall, the old title button is removed and the next branch builds a new title
    // view, so the width follows the current title.
    if (freshEachCall && m_navTitleViewButton) {
        View::removeFromSuperview(m_navTitleViewButton);
        m_navTitleViewButton = nullptr;
    }
    // The title view is sized only here. Without freshEachCall, its first width stays and later
    // calls move only the button. For example, width 100 gives a 160 x 44 view, the button at x 30
    // with width 100, and the indicator centred at (15, 22).
    if (!m_navTitleViewButton) {
        auto *titleView = new QWidget;
        titleView->resize(QSizeF(width + 2 * Style::titleSideRoom, Style::titleHeight).toSize());
        m_titleBackView = titleView;
        m_navTitleViewButton = new Button(titleView);
        m_activity = new ActivityIndicatorView(titleView);
    }
    Button *button = m_navTitleViewButton;
    button->setTag(kTitleTag);
    button->setGeometry(QRectF(Style::titleSideRoom, 0, width, Style::titleHeight).toRect());
    button->setTitle(title);
    button->setTitleColor(color);
    button->setTitleFont(font);
    m_activity->setCenter(QPointF(Style::titleSideRoom + Style::activityOffsetX, Style::titleHeight / 2));
    m_activity->setColor(Palette::barGrey);
    connect(button, &Button::clicked, this, &PublicController::NavButtonClick, Qt::UniqueConnection);
    // The title view is the button's parent, the container built in this method.
    navigationItem()->setTitleView(button->parentWidget());
}

// --- the builders

void PublicController::SetNavStateTitle(const QString &title, const QColor &titleColor,
                                        const QColor &titleBgColor, const QString &leftIcon,
                                        const QColor &leftTitltColor, const QColor &leftBgColor,
                                        const QString &right, const QColor &rightTitltColor,
                                        const QColor &rightBgColor, bool leftDian)
{
    // The title background has no visible effect: callers pass white or nothing on a white bar.
    Q_UNUSED(titleBgColor);
    // Measured in bold 18 within a 200 x 44 box, and drawn in the same bold 18.
    const qreal w = measured(title, barTitleFont(true), Style::titleMeasureBox).width();
    makeTitle(title, barTitleFont(true), titleColor, w, false);

    ButtonLook left;
    if (isGlyph(leftIcon)) {
        left.font = Fonts::icon(Style::leftGlyphSize);
        left.size = {Style::leftSide, Style::leftSide};
    } else {
        left.font = Fonts::system(18);
        // A text left button gets its width from bold 18 within a 26 x 30 box; its height is fixed
        // at 26.
        left.size = {measured(leftIcon, barTitleFont(true), {26, 30}).width(), Style::leftSide};
    }
    left.normal = leftTitltColor;
    // The left highlight is white whatever colours are passed.
    left.highlighted = Qt::white;
    left.background = leftBgColor;
    applyLook(barButton(m_leftBarButton, false), leftIcon, left, kLeftTag);
    applyDot(leftDian);
    setLeftItems();

    ButtonLook look;
    if (isGlyph(right)) {
        // Measured in the font it is drawn in: the icon font's glyphs are wider than letters.
        look.font = Fonts::icon(Style::rightGlyphSize);
        look.size = measured(right, look.font, Style::rightGlyphBox);
    } else {
        look.font = barTitleFont(true);
        const QSizeF size = measured(right, Fonts::system(18), {100, 30});
        // The minimums hold a short text to a pill: a measured 24 x 21 becomes 50 x 30, with
        // corner radius 5.
        look.size = {std::max(size.width(), Style::textButtonMinWidth),
                     std::max(size.height(), Style::textButtonMinHeight)};
        look.radius = Style::textButtonRadius;
    }
    look.normal = rightTitltColor;
    // A white title would vanish when highlighted white.
    look.highlighted = rightTitltColor == QColor(Qt::white) ? Palette::barGrey : QColor(Qt::white);
    look.background = rightBgColor;
    applyLook(barButton(m_rightBarButton, false), right, look, kRightTag);
    // The right button sits without the fixed space.
    setRightItems(false);
}

void PublicController::titleViewBar(QWidget *titleView, const QString &leftIcon, const QColor &leftNormal,
                                    const QColor &leftHighlighted, const QString &rightIcon,
                                    const QColor &rightNormal, const QColor &rightHighlighted, bool leftDian)
{
    // The screen's own view becomes the title. m_navTitleViewButton and m_activity are left as
    // they were, so hiddenActivity acts only on an indicator made by an earlier makeTitle.
    m_titleBackView = titleView;
    navigationItem()->setTitleView(titleView);

    // replace is true, so each call makes a new left button.
    squareLeftButton(leftIcon, leftNormal, leftHighlighted, true, leftDian);

    ButtonLook right;
    if (isGlyph(rightIcon)) {
        right.font = Fonts::icon(Style::leftGlyphSize);
        // A glyph gets 30 x 44 in the 22-point icon font. Text is bold 18, 44 high, with its width
        // measured in system 18 within 100 x 44.
        right.size = {30, 44};
    } else {
        right.font = barTitleFont(true);
        right.size = {measured(rightIcon, Fonts::system(18), {100, 44}).width(), 44};
    }
    right.normal = rightNormal;
    right.highlighted = rightHighlighted;
    // A new right button on each call, as with the left.
    applyLook(barButton(m_rightBarButton, true), rightIcon, right, kRightTag);
    setRightItems(true);
}

void PublicController::SetNavStateTitleView(QWidget *titleView, const QString &leftIcon,
                                            const QString &rightIcon, bool leftDian)
{
    // Bar grey when normal, white when highlighted, for both buttons.
    titleViewBar(titleView, leftIcon, Palette::barGrey, Qt::white, rightIcon, Palette::barGrey, Qt::white,
                 leftDian);
}

void PublicController::SetNavStateTitleView(QWidget *titleView, const QString &leftIcon,
                                            const QColor &leftIconTextColor, const QString &rightIcon,
                                            const QColor &rightTextColor, bool leftDian)
{
    // Here the highlighted colour is bar grey for both buttons.
    titleViewBar(titleView, leftIcon, leftIconTextColor, Palette::barGrey, rightIcon, rightTextColor,
                 Palette::barGrey, leftDian);
}

void PublicController::compactButtons(const QString &leftIcon, const QColor &leftNormal,
                                      const QColor &leftHighlighted, const QString &rightIcon,
                                      const QColor &rightNormal, const QColor &rightHighlighted,
                                      bool leftDian)
{
    // Without replace, the existing left button is reused and restyled.
    squareLeftButton(leftIcon, leftNormal, leftHighlighted, false, leftDian);

    ButtonLook right;
    if (isGlyph(rightIcon)) {
        right.font = Fonts::icon(Style::rightGlyphSize);
        // A right glyph uses the 25-point icon font in a 26 x 26 square. Text is 25 high, with its
        // width measured in system 20 within 100 x 25.
        right.size = {Style::leftSide, Style::leftSide};
    } else {
        right.font = barTitleFont(true);
        right.size = {measured(rightIcon, Fonts::system(20), {100, 25}).width(), 25};
    }
    right.normal = rightNormal;
    right.highlighted = rightHighlighted;
    applyLook(barButton(m_rightBarButton, false), rightIcon, right, kRightTag);
    setRightItems(true);
}

void PublicController::SetNavStateTitleStr(const QString &title, const QColor &titleColor,
                                           const QString &leftIcon, const QColor &leftTitltColor,
                                           const QColor &leftHeightColor, const QString &rightIcon,
                                           const QColor &rightTitltColor, const QColor &rightHeightColor,
                                           bool leftDian)
{
    const qreal w = measured(title, barTitleFont(true), Style::titleMeasureBox).width();
    // The width is measured in bold 18, but the title is drawn in system 18 with 1.0 passed as the
    // second argument. freshEachCall gives a new title view each time.
    makeTitle(title, Fonts::system(Style::titleFontSize, 1.0), titleColor, w, true);
    compactButtons(leftIcon, leftTitltColor, leftHeightColor, rightIcon, rightTitltColor, rightHeightColor,
                   leftDian);
}

void PublicController::SetNavStateTitle(const QString &title, const QString &leftIcon,
                                        const QString &rightIcon, bool leftDian)
{
    qreal w = measured(title, barTitleFont(true), Style::titleMeasureBox).width();
    // Up to 190 the width gains 10: a measured 120 becomes 130, making a 190-wide title view. A
    // measured 195 stays 195, and the box keeps it at most 200.
    if (w <= 190)
        w += 10;
    // Without freshEachCall, the title view keeps the width of the first call.
    makeTitle(title, Fonts::system(Style::titleFontSize, 1.0), Qt::black, w, false);
    compactButtons(leftIcon, Palette::barGrey, Qt::white, rightIcon, Palette::barGrey, Qt::white, leftDian);
}

// --- small operations

void PublicController::hiddenActivity(bool hidden)
{
    // Null until makeTitle has run.
    if (!m_activity)
        return;
    // Hiding stops the indicator and sets hide-when-stopped; showing only starts it and leaves
    // that flag as it is.
    if (hidden) {
        m_activity->stopAnimating();
        m_activity->setHidesWhenStopped(true);
    } else {
        m_activity->startAnimating();
    }
}

void PublicController::hiddenNoContentTipsView(bool hidden)
{
    // Nothing happens before viewDidLoad has made the tip.
    if (m_nocontTipsView)
        m_nocontTipsView->setVisible(!hidden);
}

void PublicController::setRightBarButtonTiele(const QString &title)
{
    // The right view is looked up on the navigation item, not in m_rightBarButton; if it is not a
    // Button, nothing changes.
    if (auto *button = qobject_cast<Button *>(navigationItem()->rightView()))
        button->setTitle(title, Button::Normal);
}
