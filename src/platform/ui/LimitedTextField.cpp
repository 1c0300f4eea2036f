#include "LimitedTextField.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/View.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {
bool digitsOnly(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Refuses a change whose result is longer than the field's limit; a change that shortens the text
// is a deletion and always passes (the field may hold a longer text that was set in code). A
// number pad types digits only. QLineEdit undoes a refused change only while its text was
// acceptable, so a text set in code (longer, or not digits) can still be edited down.
class LengthValidator : public QValidator
{
public:
    explicit LengthValidator(LimitedTextField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &) const override
    {
        const QString current = m_field->text();
        if (m_field->keyboard() == LimitedTextField::Keyboard::NumberPad && !digitsOnly(input))
            return Invalid;
        const int limit = m_field->limit();
        if (limit <= 0 || input.size() <= limit || input.size() < current.size())
            return Acceptable;
        return Invalid;
    }

private:
    LimitedTextField *m_field;
};
} // namespace

LimitedTextField::LimitedTextField(int tag, int limit, QWidget *parent) : QLineEdit(parent), m_limit(limit)
{
    View::setTag(this, tag);
    setFrame(false);
    // A field takes the focus when tapped (or when told to), never because a screen came up.
    setFocusPolicy(Qt::ClickFocus);
    setClearButtonEnabled(true);
    m_baseFont = Fonts::system(Style::fontSize);
    setFont(m_baseFont);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setValidator(new LengthValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { fitFont(); });
}

int LimitedTextField::tag() const
{
    return View::tag(this);
}

void LimitedTextField::setKeyboard(Keyboard keyboard)
{
    m_keyboard = keyboard;
    switch (keyboard) {
    case Keyboard::NumberPad:
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case Keyboard::AsciiCapable:
        setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
        break;
    case Keyboard::Default:
        setInputMethodHints(Qt::ImhNone);
        break;
    }
}

void LimitedTextField::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void LimitedTextField::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFont = adjusts;
    fitFont();
}

void LimitedTextField::setLeftView(QWidget *view)
{
    m_leftView = view;
    if (!view)
        return;
    view->setParent(this);
    view->move(0, (height() - view->height()) / 2);
    view->show();
    QMargins margins = textMargins();
    margins.setLeft(view->width());
    setTextMargins(margins);
}

bool LimitedTextField::shouldChangeCharacters(int currentLength, int replacedLength,
                                              const QString &replacement, int limit)
{
    if (replacement.isEmpty() || limit <= 0)
        return true;
    return currentLength - replacedLength + replacement.size() <= limit;
}

void LimitedTextField::cutToLimit()
{
    if (m_limit > 0 && text().size() > m_limit)
        setText(text().left(m_limit));
}

void LimitedTextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit shouldReturn(this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LimitedTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    cutToLimit();
    emit didEndEditing(this);
}

void LimitedTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (m_leftView)
        m_leftView->move(0, (height() - m_leftView->height()) / 2);
    fitFont();
}

void LimitedTextField::fitFont()
{
    if (!m_adjustsFont)
        return;
    QFont font = m_baseFont;
    const int room = contentsRect().width() - textMargins().left() - textMargins().right() - 8;
    const QString shown = isSecure() ? QString(text().size(), QChar(0x25CF)) : text();
    qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    while (size > Style::minimumFontSize && QFontMetricsF(font).horizontalAdvance(shown) > room) {
        size -= 1;
        font.setPixelSize(int(size));
    }
    if (font != QLineEdit::font())
        setFont(font);
}
