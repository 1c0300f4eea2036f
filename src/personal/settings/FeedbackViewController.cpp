/*
 * Runs the feedback form: a text editor with a placeholder and a counter of the characters left,
 * plus "提交" in the navigation bar. The editor's shouldChangeText hook and its textChanged signal
 * both hold the text to Style::maxLength and refresh the counter. The event filter shows or hides
 * the placeholder and closes the keyboard. submit sends the text through the screen's own
 * SettingsRequests and disables "提交" through setSending until the answer comes. On success it pops
 * the screen.
 */
#include "FeedbackViewController.h"

#include "kit/form/QDTextView.h"
#include "kit/form/TextLimit.h"
#include "kit/util/StringFrame.h"
#include "net/session/WriteHelper.h"
#include "platform/services/Teardown.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QMouseEvent>

// Parenting the requests object to this controller is what keeps the callback in submit, which
// captures this, from running after the screen is gone.
FeedbackViewController::FeedbackViewController(QObject *parent)
    : MasterForMyController(parent), m_requests(new SettingsRequests(this))
{
}

void FeedbackViewController::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    // The left button shows "<" and the right one shows "提交", both in the bar colour;
    // NavButtonClick handles their taps.
    SetNavStateTitle(Style::screenTitle, Style::title, QColor(), QStringLiteral("<"), Style::barButton,
                     QColor(), Style::submit, Style::barButton, QColor(), false);
    createTextView();
    // A touch anywhere outside the text closes the keyboard.
    view()->installEventFilter(this);
}

void FeedbackViewController::createTextView()
{
    const qreal W = view()->width();
    const qreal H = view()->height();
    m_textView = new QDTextEditor(view());
    // The editor spans the full width, starts at Style::textTop and is a third of the view's
    // height tall.
    m_textView->setGeometry(QRectF(0, Style::textTop, W, H / 3).toRect());
    m_textView->shouldChangeText = [this](int start, int length, const QString &replacement) {
        return shouldChangeText(start, length, replacement);
    };
    connect(m_textView, &QPlainTextEdit::textChanged, this, &FeedbackViewController::textChanged);
    m_textView->installEventFilter(this);
    m_placeholder = new Label(view());
    m_placeholder->setGeometry(QRectF(3, 30, W - 6, 16).toRect());
    m_placeholder->setText(Style::placeholderText);
    m_placeholder->setTextColor(Style::placeholder);
    m_placeholder->setFont(Fonts::system(Style::placeholderFontSize));
    // Mouse-transparent, so a tap on the placeholder reaches the editor beneath it.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_counter = new Label(view());
    m_counter->setGeometry(QRectF(15, H / 3 + 5, W - 30, 16).toRect());
    m_counter->setTextColor(Style::counter);
    m_counter->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setFont(Fonts::system(Style::counterFontSize));
    m_counter->setText(QStringLiteral("还可输入%1字").arg(Style::maxLength));
    m_textView->show();
    m_placeholder->show();
    m_counter->show();
}

void FeedbackViewController::showRemaining(int remaining)
{
    m_counter->setText(QStringLiteral("还可输入%1个字").arg(remaining));
}

// Answers whether the editor should apply the edit that replaces length units at start with
// replacement; when the edit is too long it rewrites the text itself and refuses.
bool FeedbackViewController::shouldChangeText(int start, int length, const QString &replacement)
{
    if (!replacement.isEmpty())
        m_placeholder->hide();
    if (start == 0 && length == 1 && replacement.isEmpty())
        m_placeholder->show();
    // The Return key ends editing instead of inserting a line break.
    if (replacement == QLatin1String("\n")) {
        m_textView->clearFocus();
        return false;
    }
    // Builds the text as it would be after the edit. For example, "abc" with start 1, length 1 and
    // replacement "xy" gives "axyc", which is 4 units, so the counter reads 194 and the edit is
    // accepted.
    QString text = m_textView->toPlainText();
    text.replace(start, length, replacement);
    if (text.size() <= Style::maxLength) {
        showRemaining(Style::maxLength - int(text.size()));
        return true;
    }
    // Too long: the first 198 units of whole characters stay, the change itself is refused.
    const QString cut = TextLimit::cut(text, Style::maxLength);
    // The editor gets the cut text directly and the cursor moves to its end; returning false stops
    // the original edit from applying on top of it.
    m_textView->setPlainText(cut);
    m_textView->moveCursor(QTextCursor::End);
    showRemaining(TextLimit::remaining(cut, Style::maxLength));
    return false;
}

void FeedbackViewController::textChanged()
{
    // Whatever way the text changed, the limit holds.
    const QString text = m_textView->toPlainText();
    if (!text.isEmpty())
        m_placeholder->hide();
    if (text.size() <= Style::maxLength) {
        showRemaining(Style::maxLength - int(text.size()));
        return;
    }
    const QString cut = TextLimit::cut(text, Style::maxLength);
    // setPlainText fires textChanged again; that nested run finds the cut text within the limit
    // and only refreshes the counter.
    m_textView->setPlainText(cut);
    m_textView->moveCursor(QTextCursor::End);
    showRemaining(TextLimit::remaining(cut, Style::maxLength));
}

// Never consumes an event: every path ends in the base class filter, so the view and the editor
// still get all their input.
bool FeedbackViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The editor's focus goes as its destructor runs: what it is sent then is no editing, and the
    // editor is no longer one to ask anything.
    if (Teardown::isUnderway(watched) || !m_textView)
        return MasterForMyController::eventFilter(watched, event);
    // A tap beside the text ends editing, at its lift: a press at the edge may begin a back swipe,
    // whose lift never reaches the screen (its cancel ends far outside).
    if (watched == view() && event->type() == QEvent::MouseButtonRelease &&
        view()->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        m_textView->clearFocus();
    // Editing begins: a text hides the placeholder; editing ends: no text shows it.
    if (watched == m_textView && event->type() == QEvent::FocusIn && !m_textView->toPlainText().isEmpty())
        m_placeholder->hide();
    if (watched == m_textView && event->type() == QEvent::FocusOut && m_textView->toPlainText().isEmpty())
        m_placeholder->show();
    return MasterForMyController::eventFilter(watched, event);
}

// A one-button "提示" alert, used for the blank and failed messages.
void FeedbackViewController::alertMessage(const QString &message)
{
    (new AlertView(QStringLiteral("提示"), message, QStringLiteral("确认")))->show();
}

void FeedbackViewController::submit()
{
    // A tap while an opinion is still out does nothing.
    if (m_sending)
        return;
    const QString text = m_textView->toPlainText();
    if (StringFrame::stringIsBlankString(text)) {
        alertMessage(Style::blankMessage);
        return;
    }
    // With no logged-in user, the ID is sent as an empty string.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
    // feedback returns whether the request went out, so m_sending turns true only when an answer
    // is coming.
    setSending(m_requests->feedback(text, userId, [this](const SettingsRequests::DoneResult &result) {
        // Sending ends before anything else, so "提交" can be tapped again after a failure. A reply
        // that arrives but does not succeed leaves the form open with no message.
        setSending(false);
        if (!result.replied) {
            alertMessage(Style::failedMessage);
            return;
        }
        if (result.succeeded() && navigationController())
            navigationController()->popViewController(true);
    }));
}

void FeedbackViewController::setSending(bool sending)
{
    // "提交" takes no tap until the opinion is answered.
    m_sending = sending;
    // rightBarButton may be null, so it is checked before use.
    if (Button *button = rightBarButton())
        button->setEnabled(!sending);
}

void FeedbackViewController::NavButtonClick(Button *sender)
{
    // A null sender is ignored, and any tag other than the two bar buttons does nothing.
    if (!sender)
        return;
    if (sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
    else if (sender->tag() == kRightTag)
        submit();
}
