/*
 * QDTextEditor catches each path it handles that changes text (key presses, input-method commits,
 * pastes and drops) and asks shouldChangeText with the affected range before QPlainTextEdit
 * applies the change. QDTextView connects that hook to textViewShouldChangeText, which applies the
 * length limit and turns return into dismissing the keyboard. The counter and placeholder are
 * refreshed by textViewDidChangeSelection, which runs on every caret or selection change. Text set
 * from code goes through replaceText, which raises m_replacing so the handler ignores the signals
 * that setPlainText emits.
 */
#include "QDTextView.h"

#include "TextLimit.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

namespace {
// Printable input a key press would insert (not control keys or shortcuts).
bool isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    // Ctrl or Meta chords are shortcuts, not text, so they are not offered to the hook.
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QChar first = text.at(0);
    // A surrogate first unit lets characters outside the BMP, such as emoji, count as typed; a tab
    // counts as well.
    return first.isPrint() || first.isSurrogate() || first == QLatin1Char('\t');
}
} // namespace

QDTextEditor::QDTextEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus); // focused by a tap, not by a screen coming up
    document()->setDocumentMargin(4);
    setViewportMargins(1, 4, 1, 4); // text starts 5 in and 8 down, as the placeholder does
}

bool QDTextEditor::allows(const QTextCursor &range, const QString &replacement)
{
    // With no hook set, every edit goes through.
    if (!shouldChangeText)
        return true;
    const int start = range.selectionStart();
    // Example: a selection from 3 to 7 typed over with "x" asks (3, 4, "x"). With no selection,
    // start equals end and length is 0, so the edit is an insertion at the caret.
    return shouldChangeText(start, range.selectionEnd() - start, replacement);
}

void QDTextEditor::keyPressEvent(QKeyEvent *event)
{
    QTextCursor range = textCursor();
    const int key = event->key();
    if (event->matches(QKeySequence::Cut)) {
        // A cut with no selection removes nothing, so it goes to the base class unasked.
        if (range.hasSelection() && !allows(range, QString()))
            return;
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Without a selection, the range is widened by one character before the caret (backspace)
        // or after it (delete), so the hook sees what would be removed. At either end of the text
        // the move fails, no selection results, and the key passes unasked.
        if (!range.hasSelection())
            range.movePosition(key == Qt::Key_Backspace ? QTextCursor::PreviousCharacter
                                                        : QTextCursor::NextCharacter,
                               QTextCursor::KeepAnchor);
        if (range.hasSelection() && !allows(range, QString()))
            return;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return is offered as "\n" with the current selection as the range.
        if (!allows(range, QStringLiteral("\n")))
            return;
    } else if (isTypedText(event)) {
        if (!allows(range, event->text()))
            return;
    }
    // Keys not matched above reach the base class without asking the hook.
    QPlainTextEdit::keyPressEvent(event);
}

void QDTextEditor::inputMethodEvent(QInputMethodEvent *event)
{
    // Only a non-empty commit is asked; preedit updates pass through. A refused commit is swapped
    // for an empty event, which ends the composition without inserting anything.
    if (!event->commitString().isEmpty() && !allows(textCursor(), event->commitString())) {
        QInputMethodEvent nothing; // drops the composition without inserting it
        QPlainTextEdit::inputMethodEvent(&nothing);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void QDTextEditor::insertFromMimeData(const QMimeData *source)
{
    // Mime data without text is not offered to the hook.
    if (source && source->hasText() && !allows(textCursor(), source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

QDTextView::QDTextView(const QRect &frame, const QString &placeholderString, int maxTextCount,
                       QWidget *parent)
    : QWidget(parent), m_placeholderString(placeholderString), m_maxTextCount(maxTextCount)
{
    // The frame is set first so that the first layoutSubviews in createQDTextView uses the final
    // size.
    setGeometry(frame);
    createQDTextView();
}

QDTextView::QDTextView(const QRect &frame, QWidget *parent)
    : QDTextView(frame, QDTextViewStyle::defaultPlaceholder(), QDTextViewStyle::defaultMaxTextCount, parent)
{
}

void QDTextView::createQDTextView()
{
    using S = QDTextViewStyle;
    // Fills this widget's own background white behind the editor and labels.
    setAutoFillBackground(true);
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::white);
    setPalette(own);

    m_textView = new QDTextEditor(this);
    m_textView->setFont(Fonts::system(S::fontSize));
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = m_textView->palette();
    colours.setColor(QPalette::Text, S::textColor()); // also the caret's colour
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    m_textView->setPalette(colours);
    // The hook captures this; the editor is a child, so it cannot outlive the box.
    m_textView->shouldChangeText = [this](int start, int length, const QString &replacement) {
        return textViewShouldChangeText(start, length, replacement);
    };
    connect(m_textView, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { textViewDidChangeSelection(); });
    // Both signals go to the same handler, so an edit that moves the caret updates the counter as
    // well.
    connect(m_textView, &QPlainTextEdit::selectionChanged, this, [this] { textViewDidChangeSelection(); });

    // Created after the editor, so as a later sibling it is stacked above it.
    m_textPlaceholderLable = new Label(m_placeholderString, this);
    m_textPlaceholderLable->setFont(Fonts::system(S::fontSize));
    m_textPlaceholderLable->setTextColor(S::textColor());

    // The counter starts at the maximum because the text starts empty.
    m_textContent = new Label(QString::number(m_maxTextCount), this);
    m_textContent->setTextAlignment(Qt::AlignHCenter);
    m_textContent->setTextColor(S::counterColor());
    m_textContent->setFont(Fonts::system(S::counterFontSize));
    layoutSubviews();
}

void QDTextView::layoutSubviews()
{
    using S = QDTextViewStyle;
    const int w = width();
    const int h = height();
    // Example: a 300×150 box gives the editor 300×130, and the counter sits at (255, 130) with
    // size 40×15.
    m_textView->setGeometry(0, 0, w, h - S::counterStrip);
    m_textPlaceholderLable->setGeometry(S::placeholderX, S::placeholderY, w - 2 * S::placeholderX,
                                        S::placeholderHeight);
    m_textContent->setGeometry(w - S::counterMargin - S::counterWidth,
                               h - S::counterMargin - S::counterHeight, S::counterWidth, S::counterHeight);
}

void QDTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

QString QDTextView::textString() const
{
    // Cut again when read, so the text returned never exceeds the maximum.
    return TextLimit::cut(m_textView->toPlainText(), m_maxTextCount);
}

void QDTextView::setTextString(const QString &text)
{
    replaceText(TextLimit::cut(text, m_maxTextCount));
    // replaceText mutes the handler, so it is called here to update the counter and the
    // placeholder.
    textViewDidChangeSelection();
}

void QDTextView::clearTextString()
{
    replaceText(QString());
    textViewDidChangeSelection();
}

void QDTextView::qdTextresignFirstResponder()
{
    m_textView->clearFocus();
}

void QDTextView::qdTextbecomeFirstResponder()
{
    m_textView->setFocus(Qt::OtherFocusReason);
}

bool QDTextView::isWhitespaceAndNewlineCharacter(const QString &text)
{
    // trimmed() strips white space at both ends, so an empty result means the text held nothing
    // but white space.
    return text.trimmed().isEmpty();
}

void QDTextView::replaceText(const QString &text)
{
    // setPlainText and moveCursor emit caret and selection signals, which would otherwise re-enter
    // the handler while the text is being replaced.
    m_replacing = true;
    m_textView->setPlainText(text);
    // The caret goes to the end of the new text.
    m_textView->moveCursor(QTextCursor::End);
    m_replacing = false;
}

void QDTextView::showRemaining(int remaining)
{
    m_textContent->setText(QString::number(remaining));
}

void QDTextView::textViewDidChangeSelection()
{
    if (m_replacing)
        return;
    QScrollBar *bar = m_textView->verticalScrollBar();
    bar->setValue(bar->maximum()); // the end of the text stays in view
    const QString text = m_textView->toPlainText();
    m_textPlaceholderLable->setHidden(!text.isEmpty());
    // Catches over-long text that reached the editor by a path the hook did not see. The text is
    // cut, and the counter is set from the kept text. Example: with the default 1498, text of 1500
    // units is cut to at most 1498.
    if (text.size() > m_maxTextCount) {
        const QString kept = TextLimit::cut(text, m_maxTextCount);
        replaceText(kept);
        showRemaining(TextLimit::remaining(kept, m_maxTextCount));
        return;
    }
    showRemaining(TextLimit::remaining(text, m_maxTextCount));
}

bool QDTextView::textViewShouldChangeText(int start, int length, const QString &replacement)
{
    // Only a replacement that is exactly "\n" counts here; pasted text that contains line breaks
    // goes through the checks below.
    if (replacement == QStringLiteral("\n")) {
        qdTextresignFirstResponder(); // return closes the keyboard and never breaks the line
        return false;
    }
    // Builds the text as it would be after the edit. Example: "abc" with (1, 1, "XY") becomes
    // "aXYc".
    QString wouldBe = m_textView->toPlainText();
    wouldBe.replace(start, length, replacement);
    // Empty or white-space-only results are allowed before the length check and without a counter
    // update; the selection handler that follows the edit then updates the counter and cuts
    // over-long text.
    if (isWhitespaceAndNewlineCharacter(wouldBe))
        return true;
    if (wouldBe.size() > m_maxTextCount) {
        // An over-long insertion goes in up to the limit instead of not at all.
        replaceText(TextLimit::cut(wouldBe, m_maxTextCount));
        // Returns false so the editor does not apply the original edit on top of the cut text;
        // replaceText has already moved the caret to the end.
        textViewDidChangeSelection();
        return false;
    }
    // The counter shows the count after the edit before the editor has applied it.
    showRemaining(TextLimit::remaining(wouldBe, m_maxTextCount));
    return true;
}
