#include "SoftKeyboard.h"

#include "Fonts.h"
#include "ScreenMetrics.h"
#include "platform/services/NotificationCenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

SoftKeyboard::SoftKeyboard(QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(qApp, &QApplication::focusChanged, this, &SoftKeyboard::onFocusChanged);
}

bool SoftKeyboard::isTextInput(const QWidget *widget)
{
    if (!widget)
        return false;
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

QRectF SoftKeyboard::shownFrame() const
{
    const QWidget *w = parentWidget();
    const qreal width = w ? w->width() : ScreenMetrics::W();
    const qreal height = w ? w->height() : ScreenMetrics::H();
    return QRectF(0, height - ScreenMetrics::keyboardHeight, width, ScreenMetrics::keyboardHeight);
}

QRectF SoftKeyboard::hiddenFrame() const
{
    return shownFrame().translated(0, ScreenMetrics::keyboardHeight);
}

void SoftKeyboard::onFocusChanged(QWidget *, QWidget *now)
{
    if (now && now->window() == parentWidget() && isTextInput(now))
        inputFocused(now);
    else if (m_shown)
        inputUnfocused();
}

void SoftKeyboard::inputFocused(QWidget *input)
{
    // Moving from one input to another announces will-show again, with the same frame.
    const QRectF begin = m_shown ? shownFrame() : hiddenFrame();
    m_input = input;
    m_shown = true;
    post(QStringLiteral("UIKeyboardWillChangeFrameNotification"), begin, shownFrame());
    post(QStringLiteral("UIKeyboardWillShowNotification"), begin, shownFrame());
    emit willShow(shownFrame(), duration);
    setGeometry(shownFrame().toRect());
    show();
    raise();
    update(); // the new input may want the other layout
    post(QStringLiteral("UIKeyboardDidShowNotification"), begin, shownFrame());
    emit didShow(shownFrame());
}

void SoftKeyboard::inputUnfocused()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_input = nullptr;
    post(QStringLiteral("UIKeyboardWillChangeFrameNotification"), shownFrame(), hiddenFrame());
    post(QStringLiteral("UIKeyboardWillHideNotification"), shownFrame(), hiddenFrame());
    emit willHide(hiddenFrame(), duration);
    hide();
    post(QStringLiteral("UIKeyboardDidHideNotification"), shownFrame(), hiddenFrame());
    emit didHide(hiddenFrame());
}

void SoftKeyboard::dismiss()
{
    if (m_input)
        m_input->clearFocus();
    if (m_shown)
        inputUnfocused();
}

void SoftKeyboard::post(const QString &name, const QRectF &begin, const QRectF &end)
{
    NotificationCenter::defaultCenter().post(name, QVariant(),
                                             {{QStringLiteral("frame"), end},
                                              {QStringLiteral("beginFrame"), begin},
                                              {QStringLiteral("duration"), duration}});
}

SoftKeyboard::Layout SoftKeyboard::layout() const
{
    return layoutFor(m_input);
}

SoftKeyboard::Layout SoftKeyboard::layoutFor(const QWidget *input)
{
    if (!input)
        return Layout::Letters;
    constexpr Qt::InputMethodHints numbersOnly =
        Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly;
    return (input->inputMethodHints() & numbersOnly) ? Layout::NumberPad : Layout::Letters;
}

namespace {
// One key: a rounded face over a one-point shadow, its label centred.
void paintSoftKeyboardKey(QPainter &p, const QRectF &key, const QColor &face, const QString &label)
{
    using S = SoftKeyboard::Style;
    p.setPen(Qt::NoPen);
    p.setBrush(S::keyShadow);
    p.drawRoundedRect(key.translated(0, 1), S::keyRadius, S::keyRadius);
    p.setBrush(face);
    p.drawRoundedRect(key, S::keyRadius, S::keyRadius);
    if (label.isEmpty())
        return;
    p.setPen(S::keyLabel);
    p.drawText(key, Qt::AlignCenter, label);
}
} // namespace

void SoftKeyboard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Style::board);
    if (layout() == Layout::NumberPad)
        paintNumberPad(p);
    else
        paintLetters(p);
}

void SoftKeyboard::paintLetters(QPainter &p) const
{
    // Three rows of letter keys and the space bar row.
    static const QStringList rows = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                     QStringLiteral("zxcvbnm")};
    const qreal gap = Style::gap, keyH = 42, top = 8;
    const qreal unit = (width() - gap * 11) / 10.0;
    p.setFont(Fonts::system(18));
    for (int r = 0; r < rows.size(); ++r) {
        const QString &keys = rows.at(r);
        const qreal y = top + r * (keyH + 11);
        const qreal rowWidth = keys.size() * unit + (keys.size() - 1) * gap;
        qreal x = (width() - rowWidth) / 2;
        for (QChar key : keys) {
            paintSoftKeyboardKey(p, QRectF(x, y, unit, keyH), Qt::white, key);
            x += unit + gap;
        }
    }
    const qreal y = top + 3 * (keyH + 11);
    const qreal side = unit * 2.5;
    p.setFont(Fonts::system(15));
    paintSoftKeyboardKey(p, QRectF(gap, y, side, keyH), Style::functionKey, QStringLiteral("123"));
    paintSoftKeyboardKey(p, QRectF(width() - gap - side, y, side, keyH), Style::functionKey,
                         QStringLiteral("return"));
    paintSoftKeyboardKey(p, QRectF(gap * 2 + side, y, width() - gap * 4 - side * 2, keyH), Qt::white,
                         QStringLiteral("space"));
}

void SoftKeyboard::paintNumberPad(QPainter &p) const
{
    // Four rows of three: the digits, with 0 under 8 and delete beside it.
    static const QStringList labels = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                       QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                       QString(),           QStringLiteral("0"), QStringLiteral("\u232B")};
    const qreal gap = Style::gap;
    const qreal keyW = (width() - gap * 4) / 3.0;
    const qreal keyH = (height() - gap * 5) / 4.0;
    p.setFont(Fonts::system(24));
    for (int i = 0; i < labels.size(); ++i) {
        const QRectF key(gap + (i % 3) * (keyW + gap), gap + (i / 3) * (keyH + gap), keyW, keyH);
        if (i == 9)
            continue; // the pad's bottom-left corner holds no key
        paintSoftKeyboardKey(p, key, i == 11 ? Style::functionKey : QColor(Qt::white), labels.at(i));
    }
}
