/*
 * Builds a top bar as wide as the screen and as high as Look::height. It holds a white backing, a
 * back-glyph button, a centred title, a right-aligned post button and a thin bottom line. Tags 1
 * and 2 let one handler tell the two buttons apart.
 */
#include "PostStepBar.h"

#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"

PostStepBar::PostStepBar(const QString &title, const Look &look, QWidget *parent) : QWidget(parent)
{
    const qreal w = ScreenMetrics::W();
    setGeometry(QRectF(0, 0, w, look.height).toRect());
    // Created first so every later sibling paints above it.
    auto *back = new BoxView(Qt::white, this);
    back->setGeometry(rect());

    m_left = new Button(this);
    m_left->setTag(1);
    m_left->setTitle(QStringLiteral("<"));
    m_left->setTitleFont(Fonts::icon(look.glyphSize));
    m_left->setTitleColor(look.accent);
    m_left->setGeometry(look.backFrame);

    m_title = new Label(title, this);
    m_title->setFont(Fonts::boldSystem(18));
    m_title->setTextAlignment(Qt::AlignCenter);
    // The title covers the middle three fifths, below a 20-point top strip; with w 375 it starts
    // at x 75 and is 225 wide.
    m_title->setGeometry(QRectF(w / 5, 20, w * 3 / 5, look.height - 20).toRect());

    m_right = new Button(this);
    m_right->setTag(2);
    m_right->setTitle(QStringLiteral("发布"));
    m_right->setTitleFont(Fonts::boldSystem(18));
    m_right->setTitleColor(look.accent);
    // Sized to its text plus 10 and set 10 from the right edge; a hint of 40 gives width 50 at x
    // w−60.
    const qreal textWidth = m_right->sizeHint().width() + 10;
    m_right->setGeometry(QRectF(w - 10 - textWidth, 20, textWidth, look.height - 20).toRect());

    auto *line = new BoxView(Palette::barGrey, this);
    line->setGeometry(QRectF(0, look.height - 0.5, w, 1).toRect());
}
