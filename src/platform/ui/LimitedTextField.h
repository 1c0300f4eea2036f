#pragma once

#include <QLineEdit>

// A one-line text field of the account forms. It carries a tag (which field it is for the
// screen's callbacks) and an optional length limit: while typing, a change that would make the
// text longer than the limit is refused whole (a deletion is always accepted); when editing ends
// the text is cut to the limit, whatever put it there. The return key and the end of editing are
// reported as signals so the screen can end editing of its whole view.
class LimitedTextField : public QLineEdit
{
    Q_OBJECT
public:
    // What the platform's keyboard types decide here: the input hints of the field, and for the
    // number pad that only digits can be typed.
    enum class Keyboard
    {
        Default,
        NumberPad,
        AsciiCapable
    };

    struct Style
    {
        static constexpr qreal fontSize = 14;
        static constexpr qreal minimumFontSize = 8;
    };

    // limit <= 0: no limit.
    explicit LimitedTextField(int tag = 0, int limit = 0, QWidget *parent = nullptr);

    int tag() const;
    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

    void setKeyboard(Keyboard keyboard);
    Keyboard keyboard() const { return m_keyboard; }
    void setSecure(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }
    bool isSecure() const { return echoMode() == QLineEdit::Password; }
    void setTextColor(const QColor &color);
    // Shrinks the font (down to Style::minimumFontSize) while the text is wider than the field.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // A view shown left of the text, always; the text starts after its width.
    void setLeftView(QWidget *view);
    QWidget *leftView() const { return m_leftView; }

    // The typing rule: a change replacing replacedLength characters of a text of currentLength by
    // replacement is accepted when replacement is empty or the result is at most limit long.
    static bool shouldChangeCharacters(int currentLength, int replacedLength, const QString &replacement,
                                       int limit);
    // Cuts the text to the limit (when it has one).
    void cutToLimit();

signals:
    // The return key was pressed in the field.
    void shouldReturn(LimitedTextField *field);
    // Editing ended (the field lost the focus); the text is already cut to the limit.
    void didEndEditing(LimitedTextField *field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitFont();

    int m_limit = 0;
    Keyboard m_keyboard = Keyboard::Default;
    bool m_adjustsFont = false;
    QFont m_baseFont;
    QWidget *m_leftView = nullptr;
};
