#pragma once

#include "kit/ui/Palette.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

class Label;

// Sizes and colours of the limited text box.
struct QDTextViewStyle
{
    static constexpr qreal fontSize = 14;
    static constexpr qreal counterFontSize = 12;
    static constexpr int counterStrip = 20; // free space under the text for the counter
    static constexpr int placeholderX = 5;
    static constexpr int placeholderY = 9;
    static constexpr int placeholderHeight = 15;
    static constexpr int counterWidth = 40;
    static constexpr int counterHeight = 15;
    static constexpr int counterMargin = 5;
    static QColor textColor() { return Palette::textGrey; }
    static QColor counterColor() { return Palette::salmon; }
    static QString defaultPlaceholder() { return QStringLiteral("此刻，想和大家分享什么?"); }
    static constexpr int defaultMaxTextCount = 1498;
};

// A multi-line text input that asks before every edit, as the phone's text view asks its
// delegate: typed text, a pasted or dropped text, an input-method commit, a deletion or a cut is
// offered as (start, length, replacement) and only applied when the hook agrees.
class QDTextEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit QDTextEditor(QWidget *parent = nullptr);

    // Asked before each edit with the range it replaces (UTF-16 positions) and the new text.
    std::function<bool(int start, int length, const QString &replacement)> shouldChangeText;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool allows(const QTextCursor &range, const QString &replacement);
};

// The white text box of the composers: a placeholder, a counter of the characters still allowed
// in the lower right corner and a hard maximum length (UTF-16 units; cuts keep whole
// characters). The return key closes the keyboard instead of breaking the line.
class QDTextView : public QWidget
{
    Q_OBJECT
public:
    // The composers' box: placeholder and maximum as given.
    QDTextView(const QRect &frame, const QString &placeholderString, int maxTextCount,
               QWidget *parent = nullptr);
    // The default box: the placeholder "此刻，想和大家分享什么?" and 1498 characters.
    explicit QDTextView(const QRect &frame = {}, QWidget *parent = nullptr);

    // The text, cut to the maximum.
    QString textString() const;
    // Replaces the text (cut to the maximum); the counter and placeholder follow.
    void setTextString(const QString &text);
    void clearTextString();
    void qdTextresignFirstResponder();
    void qdTextbecomeFirstResponder();
    // True for an empty text or one of only white space and line breaks.
    static bool isWhitespaceAndNewlineCharacter(const QString &text);

    QString placeholderString() const { return m_placeholderString; }
    int maxTextCount() const { return m_maxTextCount; }
    QDTextEditor *textView() const { return m_textView; }
    Label *textPlaceholderLable() const { return m_textPlaceholderLable; }
    Label *textContent() const { return m_textContent; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createQDTextView();
    void layoutSubviews();
    // The caret or selection moved (also after each edit).
    void textViewDidChangeSelection();
    bool textViewShouldChangeText(int start, int length, const QString &replacement);
    // Puts text into the editor without treating it as a user edit.
    void replaceText(const QString &text);
    void showRemaining(int remaining);

    QDTextEditor *m_textView = nullptr;
    Label *m_textPlaceholderLable = nullptr;
    Label *m_textContent = nullptr;
    QString m_placeholderString;
    int m_maxTextCount = 0;
    bool m_replacing = false;
};
