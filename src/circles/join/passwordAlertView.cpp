/*
 * Builds and runs the private-circle password prompt. The constructor sizes the overlay to the
 * frame, dims it and lays out the card, then installs a tap recognizer that refuses touches inside
 * the code field. createView stacks the title, a divider line, the content label and the code
 * field from top to bottom, placing each one just below the bottom of the one above. Focus on the
 * code field lifts the card. enterComplete and tapGestureClick both set m_closed before doing
 * anything else, so whichever runs first closes the prompt and the other returns at once.
 */
#include "passwordAlertView.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegion>

passwordAlertView::passwordAlertView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_StyledBackground);
    View::setBackgroundColor(this, Style::backdrop);
    createView();
    auto *tap = new TapGesture(this);
    // The code field's own tap gives it the keyboard; only taps elsewhere close the prompt.
    tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        // The code field's geometry is in card coordinates, so it is shifted by the card's
        // position before the tap point, which is in this view's coordinates, is tested against
        // it.
        return !m_code->geometry().translated(m_card->pos()).contains(pos.toPoint());
    };
    connect(tap, &GestureRecognizer::triggered, this, [this] { tapGestureClick(); });
}

void passwordAlertView::createView()
{
    // The card spans the frame less an inset on each side: a 375-wide frame with the 20 inset
    // gives a 335-wide card.
    const int cw = width() - int(2 * Style::cardInset);
    const int h = int(Style::cardHeight);
    m_card = new BoxView(Style::card, this);
    m_card->setCornerRadius(5);
    m_card->setGeometry(int(Style::cardInset), qRound(centredTop()), cw, h);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, cw, h), 5, 5);
    // The mask also clips the white children, so their square corners don't show past the card's
    // rounded edge.
    m_card->setMask(QRegion(rounded.toFillPolygon().toPolygon()));

    // The title takes a quarter of the card plus 5: with a card height of 150 that is qRound(42.5)
    // = 43.
    const int titleHeight = qRound(h * 0.25 + 5);
    m_title = new Label(Style::titleText, m_card);
    m_title->setGeometry(0, 5, cw, titleHeight);
    m_title->setBackgroundColor(Qt::white);
    m_title->setFont(Fonts::system(20));
    m_title->setTextColor(Style::title);
    m_title->setTextAlignment(Qt::AlignHCenter);

    auto *line = new BoxView(Style::line, m_card);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first free row: the title spans
    // 5 to 47 and the line sits at 48.
    line->setGeometry(0, m_title->geometry().bottom() + 1, cw, 1);

    m_content = new Label(Style::contentText, m_card);
    m_content->setGeometry(0, line->geometry().bottom() + 1, cw, qRound(h * 0.25));
    m_content->setBackgroundColor(Qt::white);
    m_content->setTextColor(Style::content);
    m_content->setTextAlignment(Qt::AlignHCenter);

    // The code field takes what is left: the content starts at 49 and is qRound(37.5) = 38 high,
    // ending at 86, so the field starts at 87 and is 150 - 87 = 63 high.
    const int codeTop = m_content->geometry().bottom() + 1;
    const int codeHeight = h - codeTop;
    m_code = new QDMyTextBoderView(QRect(0, codeTop, cw, codeHeight), true, m_card);
    View::setBackgroundColor(m_code, Qt::white);
    // Each box is counted as the field height less 10, plus 50 in all, and half of the leftover
    // width becomes the left margin: 53 * 4 + 50 = 262, and (335 - 262) / 2 = 36.5 on a 335-wide
    // card.
    const qreal boxesWidth = (codeHeight - 10) * Style::boxes + 50;
    m_code->setSpring(Style::spring);
    m_code->setLeftspring((cw - boxesWidth) / 2);
    m_code->setNumber(Style::boxes);
    m_code->setDelegate(this);
    // Focus on the code field raises the card above the area the keyboard will cover.
    m_code->setQDMybecomeFirstResponder([this] { liftCard(); });
}

void passwordAlertView::show()
{
    // Without a key window, the prompt is never put on screen.
    if (Window *window = Window::keyWindow())
        window->addOverlay(this, true);
}

void passwordAlertView::liftCard()
{
    // Once only: a card already above its centred place stays there.
    if (m_card->y() >= qRound(centredTop()))
        moveCard(-Style::lift);
}

void passwordAlertView::moveCard(qreal dy)
{
    // The card animates from wherever it is now, so the amount moved is relative to its current
    // position.
    const QPoint end = m_card->pos() + QPoint(0, qRound(dy));
    Animations::run(Animations::property(m_card, "pos", end, Style::liftSeconds));
}

void passwordAlertView::enterComplete(const QString &code)
{
    if (m_closed)
        return;
    m_closed = true;
    // The card drops by the same amount liftCard raised it, then the whole view is removed.
    moveCard(Style::lift);
    m_code->QDMyClearString();
    // The handler runs at most once and is then dropped, so the closed view keeps no reference to
    // the caller's callback or to anything it captured.
    if (m_passwordSuccess)
        m_passwordSuccess(code);
    m_passwordSuccess = nullptr;
    View::removeFromSuperview(this);
}

void passwordAlertView::tapGestureClick()
{
    if (m_closed)
        return;
    m_closed = true;
    // Giving up focus comes first and the digits are wiped; the handler is dropped without being
    // called, so a dismissal sends nothing.
    m_code->QDMyresignFirstResponder();
    m_code->QDMyClearString();
    m_passwordSuccess = nullptr;
    View::removeFromSuperview(this);
}
