/*
 * Builds the bar's three icon buttons, two vertical dividers and top rule once, at construction,
 * then shows as many buttons and dividers as the kind asks for. Kind 0 gives one button the full
 * width, 1 halves it and 2 thirds it. Any other kind gives zero-width buttons and shows none.
 * Every button gets a tap gesture tagged with its index, passed to the delegate only while the
 * delegate still lives. The setters only restyle labels already built.
 */
#include "DetailsBottomButtonView.h"

#include "kit/ui/IconButtonView.h"
#include "kit/ui/MyTapGesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <cmath>

namespace {

// Lines thinner than a point still show: a widget keeps at least one whole point.
QRect onPoints(const QRectF &rect)
{
    // Floors the origin and ceils the far edge, so a 0.5-wide divider at x 125.5 becomes x 125
    // with width ceil(126.0) - 125 = 1; the max keeps any rect that rounds to nothing at one
    // point.
    const int x = int(std::floor(rect.x()));
    const int y = int(std::floor(rect.y()));
    return QRect(x, y, std::max(1, int(std::ceil(rect.right()) - x)),
                 std::max(1, int(std::ceil(rect.bottom()) - y)));
}

} // namespace

DetailsBottomButtonView::DetailsBottomButtonView(const QRectF &frame, int detailsType, QWidget *parent)
    : BoxView(parent), m_detailsType(detailsType), m_frame(frame)
{
    setGeometry(frame.toRect());
    setBackgroundColor(Style::background);
    createDetailsBottomButtonView();
}

QRectF DetailsBottomButtonView::buttonFrame(int index) const
{
    // Buttons sit side by side from x 0; on a 375-wide bar of kind 2 the width is 125 and index 2
    // starts at 250.
    return QRectF(index * m_buttonWidth, 0, m_buttonWidth, m_frame.height());
}

void DetailsBottomButtonView::createDetailsBottomButtonView()
{
    const qreal w = m_frame.width();
    const qreal h = m_frame.height();
    switch (m_detailsType) {
    case 0:
        m_buttonWidth = float(w);
        break;
    case 1:
        m_buttonWidth = float(w * 0.5);
        break;
    case 2:
        m_buttonWidth = float(w / 3);
        break;
    default:
        m_buttonWidth = 0;
        break;
    }
    // All three buttons are built, hidden, whatever the kind, so the accessors and setters always
    // have a widget for indices 0 to 2.
    for (int i = 0; i < 3; ++i) {
        m_icons[i] = new IconButtonView(buttonFrame(i).toRect(), this);
        m_icons[i]->hide();
    }
    const qreal b = m_buttonWidth;
    // Each divider sits half a point right of a button edge and leaves 8 points above and below;
    // with a zero button width both fall at x 0.5.
    m_lineOneFrame = QRectF(b + 0.5, 8, 0.5, h - 16);
    m_lineTwoFrame = QRectF(2 * b + 0.5, 8, 0.5, h - 16);
    m_lineTopFrame = QRectF(0, 0, w, 0.5);
    auto line = [this](const QRectF &rect) {
        auto *label = new Label(this);
        label->setGeometry(onPoints(rect));
        label->setBackgroundColor(Style::line);
        return label;
    };
    m_lineOne = line(m_lineOneFrame);
    m_lineTwo = line(m_lineTwoFrame);
    m_lineTop = line(m_lineTopFrame);
    m_lineOne->hide();
    m_lineTwo->hide();

    // Kind k shows its first k + 1 buttons and k dividers: kind 1 shows two buttons and only the
    // first divider.
    const int shown = m_detailsType >= 0 && m_detailsType <= 2 ? m_detailsType + 1 : 0;
    for (int i = 0; i < shown; ++i)
        m_icons[i]->show();
    m_lineOne->setVisible(shown >= 2);
    m_lineTwo->setVisible(shown >= 3);

    for (int i = 0; i < 3; ++i) {
        // The tag, 0 to 2, is the index handed to clickDetailsBottomButton; a hidden button still
        // keeps its gesture.
        auto *tap = new MyTapGesture(m_icons[i]);
        tap->setTag(i);
        connect(tap, &GestureRecognizer::triggered, this, [this](GestureRecognizer *recognizer) {
            if (auto *delegate = m_delegate.get())
                delegate->clickDetailsBottomButton(recognizer->tag());
        });
    }
}

void DetailsBottomButtonView::setIcon(int index, const QString &glyph, const QString &text)
{
    // Glyph and caption are set together and recoloured together by setIconColor, so icon and
    // caption always match.
    m_icons[index]->lbl_icon()->setText(glyph);
    m_icons[index]->lbl_iconName()->setText(text);
}

void DetailsBottomButtonView::setIconColor(int index, const QColor &color)
{
    m_icons[index]->lbl_icon()->setTextColor(color);
    m_icons[index]->lbl_iconName()->setTextColor(color);
}

void DetailsBottomButtonView::setOneIcon(const QString &glyph, const QString &text)
{
    setIcon(0, glyph, text);
}
void DetailsBottomButtonView::setTwoIcon(const QString &glyph, const QString &text)
{
    setIcon(1, glyph, text);
}
void DetailsBottomButtonView::setThreeIcon(const QString &glyph, const QString &text)
{
    setIcon(2, glyph, text);
}
void DetailsBottomButtonView::setOneIconColor(const QColor &color)
{
    setIconColor(0, color);
}
void DetailsBottomButtonView::setTwoIconColor(const QColor &color)
{
    setIconColor(1, color);
}
void DetailsBottomButtonView::setThreeIconColor(const QColor &color)
{
    setIconColor(2, color);
}
void DetailsBottomButtonView::setLineOneColor(const QColor &color)
{
    m_lineOne->setBackgroundColor(color);
}
void DetailsBottomButtonView::setLineTwoColor(const QColor &color)
{
    m_lineTwo->setBackgroundColor(color);
}
void DetailsBottomButtonView::setLineTopColor(const QColor &color)
{
    m_lineTop->setBackgroundColor(color);
}
