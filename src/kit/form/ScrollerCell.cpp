/*
 * Builds and lays out one settings row: the constructor picks a builder by kind, each builder puts
 * a white bordered card (MyButton) on the row and hangs the kind's widgets on that card, and
 * layoutSubviews then places whichever widgets exist. Columns are measured from the screen width
 * (screenW) rather than the row's own width, while the card itself follows the row's width and
 * height. Resizing the row repeats the layout, and the text field of the Text kind loses focus
 * when a touch on the row is lifted over it.
 */
#include "ScrollerCell.h"

#include "RoundImageView.h"
#include "Switch.h"
#include "kit/ui/MyButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {
using S = ScrollerCellStyle;

// The width the row measures against: the screen's, less the two card margins.
qreal screenW()
{
    // With a 375-wide screen this gives 355, the W that every column of layoutSubviews is a tenth
    // or half of.
    return ScreenMetrics::W() - 2 * S::cardMargin;
}
} // namespace

ScrollerCell::ScrollerCell(const QRect &frame, int type, QWidget *parent)
    : QWidget(parent), m_type(type), m_heightAtCreation(frame.height())
{
    setGeometry(frame);
    switch (type) {
    case TouXiang:
        createViewTouXiang();
        break;
    case Text:
        createViewText();
        break;
    case Push:
        createViewPush();
        break;
    case TuiChu:
        createViewTuiChu();
        break;
    case Show:
        createViewShow();
        break;
    case Swith:
        createSwitch();
        break;
    default:
        // Skipping layoutSubviews costs nothing here: with no card it would return at once.
        return; // an empty view
    }
    layoutSubviews();
}

// Every kind except the empty view makes this card first; all other widgets are its children, so
// they move and clip with it.
void ScrollerCell::createCard()
{
    m_mybutton = new MyButton(this);
    m_mybutton->setBackgroundColor(Qt::white);
    m_mybutton->setBorder(1, S::border());
}

void ScrollerCell::createTitle()
{
    m_titleLable = new Label(m_mybutton);
    m_titleLable->setFont(Fonts::system(S::titleFontSize));
    m_titleLable->setTextColor(S::titleColor());
    m_titleLable->setBackgroundColor(S::titleBackground());
}

Label *ScrollerCell::createValueLabel(const QString &text)
{
    auto *value = new Label(text, m_mybutton);
    value->setFont(Fonts::system(S::valueFontSize));
    value->setTextColor(S::valueColor());
    value->setTextAlignment(Qt::AlignRight);
    return value;
}

void ScrollerCell::createArrow()
{
    // The arrow's fixed size comes from layoutSubviews (arrowWidth by arrowHeight), not from the
    // picture.
    m_jianTouImage = new ImageView(QStringLiteral("向右箭头.png"), m_mybutton);
}

void ScrollerCell::createViewTouXiang()
{
    createCard();
    createTitle();
    m_touXiangImage = new RoundImageView(QStringLiteral("defaultHead.png"), m_mybutton);
    m_touXiangImage->setContentMode(ImageView::ContentMode::AspectFill);
    // headRadius 0.375 times the row height is half of the picture's side (contentHeight 0.75 of
    // the card) only while the card keeps the row's height: a 60-high row gives a 45-wide picture
    // with radius 22.5.
    m_touXiangImage->setCornerRadius(S::headRadius * m_heightAtCreation);
    createArrow();
}

void ScrollerCell::createViewText()
{
    createCard();
    createTitle();
    // The Text kind has both this label and the field laid over it in the same rectangle; the
    // field, made later, sits on top.
    m_showMessageLable = createValueLabel(QStringLiteral("未填写"));
    // Screens give the field its tag and length limit.
    m_messageText = new LimitedTextField(0, 0, m_mybutton);
    m_messageText->setPlaceholderText(QStringLiteral("请输入"));
    m_messageText->setClearButtonEnabled(true);
    m_messageText->setFrame(false);
    m_messageText->setFocusPolicy(Qt::ClickFocus); // focused by a tap, not by a screen coming up
    m_messageText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_messageText->setFont(Fonts::system(S::valueFontSize));
    QPalette colours = m_messageText->palette();
    // A transparent base lets the card's white show through the field, and the text takes the same
    // grey as value labels.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, S::valueColor());
    m_messageText->setPalette(colours);
}

void ScrollerCell::createViewPush()
{
    createCard();
    createTitle();
    // The value starts empty; the screen fills it later.
    m_messageLable = createValueLabel(QString());
    createArrow();
}

void ScrollerCell::createViewTuiChu()
{
    createCard();
    // Only this kind has no title; its one label is centred across the middle third of the card.
    m_account = new Label(QStringLiteral("安全退出"), m_mybutton);
    m_account->setTextAlignment(Qt::AlignHCenter);
    m_account->setTextColor(Qt::red);
    m_account->setFont(Fonts::system(S::signOutFontSize));
}

void ScrollerCell::createViewShow()
{
    createCard();
    createTitle();
    m_showMessageLable = createValueLabel(QString());
}

void ScrollerCell::createSwitch()
{
    createCard();
    createTitle();
    m_swith = new Switch(m_mybutton);
    // Not animated, so the knob starts at the off end without a slide.
    m_swith->setOn(false);
}

void ScrollerCell::layoutSubviews()
{
    // The empty kind has no card and nothing to place.
    if (!m_mybutton)
        return;
    const qreal W = screenW();
    const QRectF card(S::cardMargin, 0, width() - 2 * S::cardMargin, height());
    m_mybutton->setGeometry(card.toRect());
    const qreal cw = card.width();
    const qreal ch = card.height();
    const qreal inner = S::contentHeight * ch;
    // Every widget is centred vertically in the card; e.g. with ch 60 and h 45 the top is 7.5,
    // rounded by toRect.
    const auto centred = [ch](qreal x, qreal w, qreal h) { return QRectF(x, (ch - h) / 2, w, h).toRect(); };

    if (m_titleLable)
        m_titleLable->setGeometry(centred(W / 10, 3 * W / 10, inner));
    // One rectangle shared by all right-hand values, half of W wide and ending W/10 before the
    // card's right edge: with cw and W both 355, x 142 and width 177.5.
    const QRect value = centred(cw - W / 10 - W / 2, W / 2, inner);
    // Only the widgets made for this kind are non-null, so only they are placed.
    for (QWidget *right : {static_cast<QWidget *>(m_showMessageLable), static_cast<QWidget *>(m_messageText),
                           static_cast<QWidget *>(m_messageLable)}) {
        if (right)
            right->setGeometry(value);
    }
    if (m_touXiangImage)
        m_touXiangImage->setGeometry(centred(cw - W / 10 - inner, inner, inner));
    if (m_jianTouImage)
        m_jianTouImage->setGeometry(centred(cw + 10 - W / 10, S::arrowWidth, S::arrowHeight));
    if (m_account)
        m_account->setGeometry(centred((cw - cw / 3) / 2, cw / 3, ch));
    if (m_swith)
        m_swith->setGeometry(centred(cw - W / 10 - S::switchWidth, S::switchWidth, S::switchHeight));
}

void ScrollerCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placing children only after the base handler means the new width() and height() are used.
    layoutSubviews();
}

void ScrollerCell::mousePressEvent(QMouseEvent *event)
{
    // Accepting stops the press from reaching the widgets under the row.
    event->accept();
}

void ScrollerCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A touch taken over by a swipe ends far away: only a lift over the row counts.
    if (m_messageText && rect().contains(event->position().toPoint()))
        m_messageText->clearFocus();
    // Accepted either way, so the release also goes no further.
    event->accept();
}
