/*
 * Gives the two composer rows a shared look, white with a 1×1 grey pixmap as the highlighted
 * background image. Each row lays out its children by hand in resizeEvent.
 */
#include "QDPlaceBtn.h"

#include "kit/form/Switch.h"
#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

void rowLook(Button *row)
{
    row->setBackgroundColor(Qt::white);
    // Clears any normal background image so the white colour shows while the row is not pressed.
    row->setBackgroundImage(QPixmap(), Button::Normal);
    QPixmap pressed(1, 1);
    pressed.fill(Palette::barGrey);
    row->setBackgroundImage(pressed, Button::Highlighted);
}

} // namespace

QDPlaceBtn::QDPlaceBtn(QWidget *parent) : Button(parent)
{
    rowLook(this);
    m_placeLable = new Label(QStringLiteral("地点"), this);
    m_placeLable->setFont(Fonts::system(15));
    m_glyph = new Label(QStringLiteral(">"), this);
    m_glyph->setFont(Fonts::icon(16));
    m_glyph->setTextColor(Palette::barGrey);
    m_glyph->setTextAlignment(Qt::AlignCenter);
    m_line = new BoxView(Palette::formGrey, this);
}

void QDPlaceBtn::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    // The label stops 60 points short of the right edge, leaving room for the 25-wide glyph placed
    // 35 points from the right.
    m_placeLable->setGeometry(20, 0, width() - 60, height());
    m_glyph->setGeometry(width() - 35, 0, 25, height());
    m_line->setGeometry(0, 0, width(), 1);
}

QDFriendBtn::QDFriendBtn(QWidget *parent) : Button(parent)
{
    rowLook(this);
    m_title = new Label(QStringLiteral("公开到朋友圈"), this);
    m_title->setFont(Fonts::system(15));
    m_switch = new Switch(this);
    m_switch->setOn(true);
    // The row takes the tap and flips the switch itself.
    m_switch->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QDFriendBtn::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    m_title->setGeometry(20, 0, width() - 100, height());
    const QSize s = m_switch->sizeHint();
    // Uses the switch's preferred size, right-aligned 10 points from the edge and centred
    // vertically.
    m_switch->setGeometry(width() - 10 - s.width(), (height() - s.height()) / 2, s.width(), s.height());
}
