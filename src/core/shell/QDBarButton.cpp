/*
 * Builds one tab-bar button from two white labels, an icon-font glyph and a title, that ignore the
 * mouse so every press reaches the button. changeColor swaps the glyph text and colours both
 * labels. resizeEvent keeps the glyph in the top two thirds and the title in the bottom third.
 */
#include "QDBarButton.h"

#include "core/skin/SkinTheme.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

QDBarButton::QDBarButton(const QString &icon, const QString &selectIcon, const QString &title,
                         QWidget *parent)
    : Button(parent)
{
    createViewWithIcon(icon, selectIcon, title);
}

void QDBarButton::createViewWithIcon(const QString &icon, const QString &selectIcon, const QString &title)
{
    m_iconStr = icon;
    m_selectIconStr = selectIcon;
    auto label = [this](const QString &text, const QFont &font) {
        auto *l = new Label(text, this);
        l->setFont(font);
        l->setTextAlignment(Qt::AlignHCenter);
        l->setBackgroundColor(Qt::white);
        l->setTextColor(Palette::textGrey);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    m_icon = label(icon, Fonts::icon(Style::glyphSize));
    m_title = label(title, Fonts::system(Style::titleSize));
}

void QDBarButton::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    const qreal w = width(), h = height();
    // At height 49 the glyph area is y 2, height about 32.7, and the title starts near y 34.7 with
    // height about 12.3 before rounding.
    m_icon->setGeometry(QRectF(0, Style::iconTop, w, h * 2 / 3).toRect());
    m_title->setGeometry(QRectF(0, h * 2 / 3 + Style::titleGap, w, h / 3 - Style::titleShrink).toRect());
}

void QDBarButton::changeColor(bool selected)
{
    // The skin colour is read on every call, so a skin change shows up at the next selection
    // change.
    const QColor color = selected ? SkinTheme::bgColor() : Palette::textGrey;
    m_icon->setText(selected ? m_selectIconStr : m_iconStr);
    m_icon->setTextColor(color);
    m_title->setTextColor(color);
}
