#include "LimitedTextField.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/View.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {
// Refuses a change whose result is longer than the field's limit; a change that shortens the text
// is a deletion and always passes (the field may hold a longer text that was set in code).
class LengthValidator : public QValidator
{
public:
    explicit LengthValidator(LimitedTextField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &) const override
    {
        const int limit = m_field->limit();
        if (limit <= 0 || input.size() <= limit || input.size() < m_field->text().size())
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
