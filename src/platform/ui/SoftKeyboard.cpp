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

void SoftKeyboard::paintEvent(QPaintEvent *)
{
    // A quiet picture of a keyboard: four rows of keys on the toolkit's grey.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(209, 212, 217));
    const qreal gap = 6, keyH = 42;
    const int rows[4] = {10, 9, 7, 3};
    const qreal top = 8;
    for (int r = 0; r < 4; ++r) {
        const int n = rows[r];
        const qreal unit = (width() - gap * 11) / 10.0;
        qreal y = top + r * (keyH + 11);
        if (r == 3) { // the space bar row
            const qreal side = unit * 2.5;
            p.setBrush(QColor(171, 178, 189));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(gap, y, side, keyH), 5, 5);
            p.drawRoundedRect(QRectF(width() - gap - side, y, side, keyH), 5, 5);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(gap * 2 + side, y, width() - gap * 4 - side * 2, keyH), 5, 5);
            continue;
        }
        const qreal rowWidth = n * unit + (n - 1) * gap;
        qreal x = (width() - rowWidth) / 2;
        for (int k = 0; k < n; ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(136, 138, 142));
            p.drawRoundedRect(QRectF(x, y + 1, unit, keyH), 5, 5);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(x, y, unit, keyH), 5, 5);
            x += unit + gap;
        }
    }
}
