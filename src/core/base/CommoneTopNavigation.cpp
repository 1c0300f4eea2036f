/*
 * Builds the top-bar pieces of the tab pages. These are a segmented control tinted with the skin
 * colour, icon-font and text buttons, a dimmed overlay with a panel pinned under the top, and a
 * step that moves a drawer off-screen and hides it. Each button builder makes a new Button, stores
 * it in the matching guarded pointer (left, centre or right), and returns it. The stored button
 * replaces the one kept before. The tags come from PublicController, so a press handler can tell
 * the buttons apart by the same values.
 */
#include "CommoneTopNavigation.h"

#include "PublicController.h"
#include "core/skin/SkinTheme.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"

namespace {
// Shared maker for the glyph buttons: an icon-font title of the given size in bar grey, the
// frame's geometry and a tag. The button has no parent, so whoever takes it must parent it.
Button *glyphButton(const QRectF &frame, const QString &glyph, qreal size, int tag)
{
    auto *button = new Button;
    button->setGeometry(frame.toRect());
    button->setTitleFont(Fonts::icon(size));
    button->setTitle(glyph);
    button->setTitleColor(Palette::barGrey);
    button->setTag(tag);
    return button;
}
} // namespace

SegmentedControl *CommoneTopNavigation::topCenterSegmentedControl(qreal width,
                                                                  const QStringList &titles) const
{
    auto *control = new SegmentedControl(titles);
    control->setGeometry(QRectF(0, 0, width, Style::segmentHeight).toRect());
    control->setSelectedSegmentIndex(0);
    // A narrow screen gets the 12-point font and a wide one the 14-point font; the second
    // Fonts::system argument is passed on as it stands.
    const QFont font = ScreenMetrics::isNarrow() ? Fonts::system(12, 0.3) : Fonts::system(14, 0.4);
    control->setTitleTextAttributes({Palette::textOnAccent, font}, SegmentedControl::State::Selected);
    // The skin colour is read once, here, so a control built earlier keeps its old colour. Normal
    // segments draw skin-coloured text, and the border and tint use the same colour.
    const QColor skin = SkinTheme::bgColor();
    control->setTitleTextAttributes({skin, font}, SegmentedControl::State::Normal);
    control->setBorder(1, skin);
    // With a radius of half the 32-point height, 16, the ends are fully round; clipping keeps the
    // segment fills inside that outline.
    control->setCornerRadius(Style::segmentHeight / 2);
    control->setClipsToBounds(true);
    control->setTintColor(skin);
    return control;
}

Button *CommoneTopNavigation::topLeftBtnIsDian(bool dian)
{
    // m_left now points at the new button; the button kept before is not deleted here.
    m_left = glyphButton({-20, 0, 30, 30}, QStringLiteral("N"), Style::glyphSize, PublicController::kLeftTag);
    if (dian) {
        // The dot is a child of the button, so it moves and goes with it. It sits at the top-right
        // corner: with the 30-wide frame, x = 30 - 8 = 22, an 8 x 8 square made round by radius 4.
        auto *dot = new Label(m_left);
        dot->setGeometry(
            QRectF(m_left->width() - Style::dotSide, 0, Style::dotSide, Style::dotSide).toRect());
        View::setTag(dot, PublicController::kDotTag);
        dot->setBackgroundColor(Palette::skyBlue);
        dot->setCornerRadius(Style::dotSide / 2);
        dot->setFont(Fonts::system(12));
        dot->setTextColor(Qt::white);
        dot->setTextAlignment(Qt::AlignHCenter);
    }
    return m_left;
}

Button *CommoneTopNavigation::topCenterBtn(qreal width, const QVariant &status)
{
    Q_UNUSED(status);
    // The x is (width - 200) / 2; for width 375 that is 87.5 before toRect. The title colour is
    // set to white afterwards, over glyphButton's grey.
    m_center = glyphButton({(width - 200) / 2, 0, 100, 44}, QStringLiteral("筛选 ´"), Style::filterGlyphSize,
                           PublicController::kTitleTag);
    m_center->setTitleColor(Qt::white);
    return m_center;
}

Button *CommoneTopNavigation::topCenterBtn(qreal width, const QString &title)
{
    // Built without glyphButton, so the title uses the button's default font; it is 80 wide at the
    // same x as the glyph version.
    m_center = new Button;
    m_center->setGeometry(QRectF((width - 200) / 2, 0, 80, 44).toRect());
    m_center->setTag(PublicController::kTitleTag);
    m_center->setTitleColor(Palette::barGrey);
    m_center->setTitle(title);
    return m_center;
}

Button *CommoneTopNavigation::topRightBtn()
{
    m_right = glyphButton({0, 0, 30, 30}, QStringLiteral("M"), Style::glyphSize, PublicController::kRightTag);
    return m_right;
}

Button *CommoneTopNavigation::topLeftBtnWithTitle(const QString &glyph)
{
    m_left = glyphButton({0, 0, 30, 30}, glyph, Style::glyphSize, PublicController::kLeftTag);
    return m_left;
}

Button *CommoneTopNavigation::topRightBtnWithTitle(const QString &glyph)
{
    m_right = glyphButton({0, 0, 30, 30}, glyph, Style::glyphSize, PublicController::kRightTag);
    return m_right;
}

void CommoneTopNavigation::createTopMenuView(QWidget *container, QWidget *topMenuBackView,
                                             QWidget *identitySwitchView, bool logined)
{
    Q_UNUSED(logined);
    // With no container, neither view is touched.
    if (!container)
        return;
    // The back view covers the container's rect as it is at this call, in black at alpha 0.5.
    if (topMenuBackView) {
        QColor dim(Qt::black);
        dim.setAlphaF(Style::menuDim);
        View::setBackgroundColor(topMenuBackView, dim);
        topMenuBackView->setParent(container);
        topMenuBackView->setGeometry(container->rect());
    }
    // Added after the back view, so it stacks above it: at y 54, the full container width, 150
    // high.
    if (identitySwitchView) {
        identitySwitchView->setParent(container);
        identitySwitchView->setGeometry(
            QRectF(0, Style::menuTop, container->width(), Style::menuHeight).toRect());
    }
}

void CommoneTopNavigation::hiddensidebarVC(QWidget *view)
{
    // A null or already hidden view is left alone.
    if (!view || !view->isVisible())
        return;
    // Only x changes: on a 375-wide screen the view moves to x = -250 and keeps its y.
    view->move(int(-2.0 / 3.0 * ScreenMetrics::W()), view->y());
    view->hide();
}
