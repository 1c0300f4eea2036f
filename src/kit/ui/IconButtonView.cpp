/*
 * Keeps a glyph label and a caption label laid out over a box view: build() makes both labels and
 * runs layout() once, and every resize runs layout() again so they follow the view's size.
 */
#include "IconButtonView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

IconButtonView::IconButtonView(const QRect &frame, QWidget *parent) : BoxView(parent), m_halves(true)
{
    // The frame is set before build() so the first layout works on the given size rather than an
    // empty one.
    setGeometry(frame);
    build();
}

IconButtonView::IconButtonView(QWidget *parent) : BoxView(parent)
{
    build();
}

void IconButtonView::build()
{
    m_icon = new Label(this);
    m_icon->setFont(Fonts::icon(Style::glyphSize));
    m_icon->setTextColor(Qt::white);
    m_icon->setTextAlignment(Qt::AlignRight);
    m_name = new Label(this);
    m_name->setTextColor(Qt::white);
    m_name->setFont(Fonts::boldSystem(Style::captionSize));
    // Layer depth -1: drawn behind any sibling the screen adds.
    m_name->lower();
    m_icon->lower();
    layout();
}

void IconButtonView::layout()
{
    const qreal w = width(), h = height();
    const QRectF icon(0, 0, w / 2, h);
    m_icon->setGeometry(icon.toRect());
    // Centres the caption vertically; a height of 40 gives a top of (40 - 18) / 2 = 11.
    const qreal captionTop = (h - Style::captionHeight) / 2;
    if (m_halves)
        m_name->setGeometry(QRectF(w / 2, captionTop, w / 2, Style::captionHeight).toRect());
    else
        m_name->setGeometry(
            QRectF(icon.right(), captionTop, w - icon.right(), Style::captionHeight).toRect());
}

void IconButtonView::resizeEvent(QResizeEvent *event)
{
    BoxView::resizeEvent(event);
    layout();
}
