/*
 * Builds the row of digit boxes for the circle password and sends all typing through one invisible
 * field. A tap on the view focuses that field. Each key or input-method commit becomes a proposed
 * change that shouldChangeCharacters checks against the box count and copies into the box it lands
 * on, and only then does the field's own text change. When the last box fills, the delegate gets
 * the whole code after a short delay. setNumber lays the boxes out from the frame, spring, left
 * inset and preset, so those must be set before it runs.
 */
#include "QDMyTextBoderView.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

// The field that takes the typing: it stays shown (a hidden widget cannot hold the focus) but
// paints nothing and lets touches through to the view. Every change goes through the view's rule.
class QDMyHiddenCodeField : public LimitedTextField
{
public:
    explicit QDMyHiddenCodeField(QDMyTextBoderView *owner) : LimitedTextField(0, 0, owner), m_owner(owner)
    {
        setKeyboard(Keyboard::NumberPad);
        setClearButtonEnabled(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {}

    void keyPressEvent(QKeyEvent *event) override
    {
        // The event is accepted first, so no key reaches the parent, whatever this method then
        // does with it.
        event->accept();
        if (event->key() == Qt::Key_Backspace) {
            // The owner clears the box at the current length minus one. With "123" in four boxes,
            // the third box empties and the text becomes "12".
            if (!text().isEmpty() && m_owner->shouldChangeCharacters(QString()))
                setText(text().chopped(1));
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            LimitedTextField::keyPressEvent(event);
            return;
        }
        type(event->text());
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        event->accept();
        // Only committed text counts; pre-edit text never reaches the boxes.
        type(event->commitString());
    }

private:
    // The number pad types digits only; anything else (pastes, arrows, shortcuts) changes nothing.
    void type(const QString &replacement)
    {
        // An empty string, or one holding any non-digit, is dropped before the owner is asked.
        if (replacement.isEmpty() || !std::all_of(replacement.begin(), replacement.end(),
                                                  [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return;
        // The owner fills the box first; the field's text grows only if the owner accepts.
        if (m_owner->shouldChangeCharacters(replacement))
            setText(text() + replacement);
    }

    QDMyTextBoderView *m_owner;
};

namespace {

// A box: a display-only field with a thin border.
class CodeBox : public LimitedTextField
{
public:
    explicit CodeBox(QWidget *parent) : LimitedTextField(0, 0, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The border is drawn over the base field's painting, one pixel wide around the whole box.
        LimitedTextField::paintEvent(event);
        QPainter painter(this);
        BoxStyle border;
        border.borderWidth = 1;
        border.borderColor = QDMyTextBoderView::Style::border;
        border.paint(painter, rect());
    }
};

} // namespace

QDMyTextBoderView::QDMyTextBoderView(const QRect &frame, bool isPassword, QWidget *parent)
    : QWidget(parent), m_isPassword(isPassword)
{
    setGeometry(frame);
    m_field = new QDMyHiddenCodeField(this);
    m_field->setGeometry(rect());
    auto *tap = new TapGesture(this);
    connect(tap, &GestureRecognizer::triggered, this, [this] { click(); });
}

void QDMyTextBoderView::setNumber(int number)
{
    m_number = number;
    m_field->setText(m_preset);
    createTextView();
}

QString QDMyTextBoderView::textString()
{
    // Focus is dropped first, so the delegate call from timePerform also closes the keyboard.
    QDMyresignFirstResponder();
    return m_field->text();
}

void QDMyTextBoderView::QDMyresignFirstResponder()
{
    if (m_field->hasFocus())
        m_field->clearFocus();
}

void QDMyTextBoderView::QDMyClearString()
{
    m_field->clear();
    for (int i = 0; i < m_number; ++i)
        if (LimitedTextField *b = box(i))
            b->clear();
}

LimitedTextField *QDMyTextBoderView::box(int index) const
{
    return View::viewWithTag<LimitedTextField>(const_cast<QDMyTextBoderView *>(this),
                                               Style::firstTag + index);
}

void QDMyTextBoderView::click()
{
    // The field refuses touches and tab focus, so only this tap hands it the keyboard.
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_becameFirstResponder)
        m_becameFirstResponder();
}

void QDMyTextBoderView::createTextView()
{
    if (m_number < 1)
        return;
    // Boxes are square, 10 less than the view's height, and start at the top inset of 5. With
    // height 50, spring 10 and left inset 15, four boxes start at x 15, 65, 115 and 165, each 40
    // wide.
    const int side = height() - 10;
    for (int i = 0; i < m_number; ++i) {
        const QRect frame(qRound(m_leftspring + i * (m_spring + side)), int(Style::boxTop), side, side);
        LimitedTextField *b = createBordTextFieldView(frame);
        View::setTag(b, Style::firstTag + i);
        b->show();
    }
    // The preset fills the boxes only when it has exactly one character per box; otherwise the
    // field holds it while the boxes stay empty.
    if (!m_preset.isEmpty() && m_preset.size() == m_number)
        for (int i = 0; i < m_number; ++i)
            box(i)->setText(m_preset.at(i));
}

LimitedTextField *QDMyTextBoderView::createBordTextFieldView(const QRect &frame)
{
    auto *b = new CodeBox(this);
    b->setGeometry(frame);
    b->setClearButtonEnabled(false);
    b->setAlignment(Qt::AlignCenter);
    b->setSecure(m_isPassword);
    b->setTextColor(Style::text);
    b->setFont(Fonts::system(17));
    b->setFocusPolicy(Qt::NoFocus);
    View::setUserInteractionEnabled(b, false);
    return b;
}

bool QDMyTextBoderView::shouldChangeCharacters(const QString &replacement)
{
    const int length = int(m_field->text().size());
    // A full row refuses new digits but still allows a delete.
    if (length >= m_number && !replacement.isEmpty())
        return false;
    // With four boxes and "123" typed, a fourth digit schedules the delegate call. The delay lets
    // the field append that digit first, since setText runs only after this returns true.
    if (length == m_number - 1 && !replacement.isEmpty() && m_delegate)
        Delay::after(Style::completionDelay, this, [this] { timePerform(); });
    if (replacement.isEmpty()) {
        if (LimitedTextField *b = box(length - 1))
            b->clear();
    } else if (LimitedTextField *b = box(length)) {
        b->setText(replacement);
    }
    return true;
}

void QDMyTextBoderView::timePerform()
{
    if (QDMyTextBoderViewDelegate *delegate = m_delegate.get())
        delegate->enterComplete(textString());
}
