/*
 * Builds, sizes, shows and removes timed tips. changeViewFrame creates the box and labels once and
 * takes the message width from messageWidth. It stacks the title over the message, centred in the
 * box, dismisses any other tip still shown and records itself as the shown one. It then adds
 * itself to the key window and pops the box in; a delayed dismiss() later hides it, detaches it
 * and deletes it.
 */
#include "QDAlerterView.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/ViewTransform.h"
#include "platform/ui/Window.h"

#include <QVariantAnimation>

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
// The tip on screen: one at a time, so two messages never draw over each other.
QPointer<QDAlerterView> &shownAlerterTip()
{
    // A guarded pointer reads as null once its tip is deleted, so a later tip never calls
    // dismiss() on a dead one.
    static QPointer<QDAlerterView> tip;
    return tip;
}
} // namespace

QDAlerterView::QDAlerterView(QWidget *parent) : QWidget(parent) {}

QDAlerterView *QDAlerterView::alerterTitle(const QString &title, const QString &message, double seconds)
{
    auto *tip = new QDAlerterView;
    tip->changeViewFrame(seconds, title, message);
    return tip;
}

void QDAlerterView::createView()
{
    if (m_box)
        return;
    m_box = new BoxView(Style::box, this);
    m_box->setCornerRadius(Style::cornerRadius);
    m_title = new Label(m_box);
    m_message = new Label(m_box);
}

QSizeF QDAlerterView::boundingRectWithSizeOne(QSizeF maxSize, const QFont &font, const QString &text)
{
    const QSizeF size = TextMeasure::size(text, font, maxSize);
    // An empty or unmeasurable text answers the whole maximum size, which is why changeViewFrame
    // skips measuring empty texts.
    if (size.width() <= 0 && size.height() <= 0)
        return maxSize;
    return size;
}

QSizeF QDAlerterView::boundingRectWithSizeOne(QSizeF size, const QFont &font, qreal maxWidth,
                                              const QString &text)
{
    qreal longest = 0;
    for (const QString &piece : text.split(QStringLiteral("/n")))
        longest = std::max(longest, boundingRectWithSizeOne(size, font, piece).width());
    return boundingRectWithSizeOne(QSizeF(std::min(longest, maxWidth), TextMeasure::unbounded), font, text);
}

qreal QDAlerterView::messageWidth(const QFont &font, const QString &text, qreal windowWidth)
{
    const qreal oneLine =
        TextMeasure::size(text, font, {TextMeasure::unbounded, TextMeasure::unbounded}).width();
    // Worked example in a window 375 wide: a one-line width of 120 returns 140, and 180 returns
    // 180, since the widest allowed is min(230, 375 - 90) = 230. A width of 300 goes on to the
    // search.
    if (oneLine <= Style::textWidth)
        return Style::textWidth;
    const qreal widest =
        std::min(Style::widestText, windowWidth - 2 * (Style::windowMargin + Style::messageLeft));
    if (oneLine <= widest)
        return std::ceil(oneLine);
    // The narrowest whole width that wraps into as many lines as textWidth does.
    const auto height = [&](qreal width) {
        return TextMeasure::size(text, font, {width, TextMeasure::unbounded}).height();
    };
    const qreal lines = height(Style::textWidth);
    int fits = int(Style::textWidth);
    int tooNarrow = 0;
    // This is a binary search over whole widths. fits stays at a width whose wrapped height is no
    // more than textWidth gives, and tooNarrow stays below it; the loop stops when the two are
    // adjacent.
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        (height(middle) <= lines ? fits : tooNarrow) = middle;
    }
    return fits;
}

void QDAlerterView::changeViewFrame(double seconds, const QString &titleText, const QString &messageText)
{
    m_time = seconds;
    createView();
    Window *window = Window::keyWindow();
    // Without a key window, the tip is laid out for a 375 by 667 area and is not added to any
    // window.
    const QSize bounds = window ? window->size() : QSize(375, 667);
    const qreal W = bounds.width(), H = bounds.height();
    setGeometry(0, 0, int(W), int(H));

    const QFont titleFont = Fonts::boldSystem(Style::fontSize);
    const QFont messageFont = Fonts::system(Style::fontSize);
    const qreal textWidth =
        messageText.isEmpty() ? Style::textWidth : messageWidth(messageFont, messageText, W);
    const qreal boxWidth = std::max(Style::boxWidth, textWidth + 2 * Style::messageLeft);
    // An empty text takes no room: measured as such it would answer the whole maximum size.
    const qreal t = titleText.isEmpty()
                        ? 0
                        : boundingRectWithSizeOne(QSizeF(Style::textWidth, H), titleFont, titleText).height();
    const qreal m = messageText.isEmpty()
                        ? 0
                        : boundingRectWithSizeOne(QSizeF(textWidth, H), messageFont, messageText).height();
    // c is the content height (title, message and one gap), and the box is at least 150 tall. For
    // example, t 18 and m 36 give c 74, b 150 and a content top of (150 - 74) / 2 = 38.
    const float c = float(t + m + Style::gap);
    const qreal b = std::max<qreal>(c, Style::minBoxHeight);

    m_box->setGeometry(QRectF((W - boxWidth) / 2, (H - b) / 2, boxWidth, b).toRect());
    m_title->setGeometry(QRectF(0, (b - c) / 2, boxWidth, t).toRect());
    m_title->setText(titleText);
    m_title->setTextColor(Qt::white);
    m_title->setFont(titleFont);
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_message->setGeometry(
        QRectF((boxWidth - textWidth) / 2, (b - c) / 2 + t + Style::gap, textWidth, m).toRect());
    m_message->setText(messageText);
    m_message->setTextAlignment(Qt::AlignHCenter);
    m_message->setNumberOfLines(0);
    m_message->setTextColor(Qt::white);
    m_message->setFont(messageFont);

    if (QDAlerterView *shown = shownAlerterTip(); shown && shown != this)
        shown->dismiss();
    shownAlerterTip() = this;
    if (window)
        window->addOverlay(this, true);
    animations(m_box);
    // The seconds count from the start of the pop-in, not from its end.
    Delay::after(seconds, this, [this] { dismiss(); });
}

void QDAlerterView::animations(QWidget *view)
{
    // The box starts at scale 0.01, and the end handler resets it to the identity so no leftover
    // scale value stays on it.
    ViewTransform::setScale(view, Style::popInScale);
    QVariantAnimation *pop = Animations::value(
        view, Style::popInScale, 1.0, Style::popIn,
        [view](const QVariant &v) { ViewTransform::setScale(view, v.toReal()); }, QEasingCurve::InOutQuad);
    Animations::run(pop, [view] { ViewTransform::setIdentity(view); });
}

void QDAlerterView::dismiss()
{
    // Hides and detaches the tip at once; deleteLater() frees it only after the current event, so
    // a call made from its own delayed callback returns before the object goes away.
    hide();
    setParent(nullptr);
    deleteLater();
}
