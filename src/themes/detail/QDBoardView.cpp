/*
 * Runs the comment input bar at the bottom of a theme page. The bar holds a text editor with a
 * placeholder, a sound toggle that swaps the editor for a hold-to-record button, a picture toggle
 * that opens a panel under the bar, and a send button. Three states drive the geometry: keyboard
 * up (editor focused), picture mode (m_isPicture) and voice mode (m_isSound). Keyboard
 * notifications, the toggles and resignFirstResponderQD move or resize the bar between these
 * states, and text changes grow it upward. Sends, recorded files and picture picks leave through
 * the delegate.
 */
#include "QDBoardView.h"

#include "core/common/CommonHelper.h"
#include "core/shell/PictureGridScreens.h"
#include "kit/form/QDTextView.h"
#include "kit/form/TextLimit.h"
#include "kit/voice/ChatVoiceRecorderVC.h"
#include "kit/voice/MyPathObject.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace {

qreal boardWidth()
{
    return ScreenMetrics::W();
}

// Picture cells: three a row in the panel.
qreal cellSide()
{
    // On a 375-point screen each cell is (375 - 102) / 3 = 91, and panelHeight gives 3 × 91 + 24 =
    // 297.
    return (boardWidth() - 102) / 3;
}

qreal panelHeight()
{
    return 3 * cellSide() + 24;
}

} // namespace

QDBoardView *QDBoardView::initQDBoard(QWidget *parent)
{
    return new QDBoardView(parent);
}

QDBoardView::QDBoardView(QWidget *parent) : BoxView(parent)
{
    // The bar starts one row tall, which is the 44 that textDidChange gives for a single line: 2 ×
    // 5 + 34.
    setGeometry(QRect(0, 0, int(boardWidth()), 44));
    setBackgroundColor(Style::background);
    build();
}

qreal QDBoardView::H() const
{
    return ScreenMetrics::H();
}

void QDBoardView::build()
{
    const qreal w = boardWidth();
    m_functionBack = new BoxView(Qt::white, this);
    // Both panel views start at y 262; placeFunctionViews and togglePicture move them later.
    m_functionBack->setGeometry(QRectF(0, 262, w, panelHeight()).toRect());
    // The composer's grid when it is offered (set at start-up), else an empty panel.
    const QRect gridFrame = QRectF(39, 262, w - 98, panelHeight()).toRect();
    const PictureGridScreens &grids = PictureGridScreens::shared();
    if (grids.make) {
        // The callback holds a guarded pointer, so picks that arrive after this bar is destroyed
        // are dropped.
        QPointer<QDBoardView> self(this);
        m_functionView = grids.make(gridFrame, this, nullptr, [self](const QList<QImage> &pictures) {
            if (self)
                self->pictureDidSelect(pictures);
        });
    }
    // Without a grid an empty widget is used, so m_functionView is never null; later code reads
    // its height without checking.
    if (!m_functionView) {
        m_functionView = new QWidget(this);
        m_functionView->setGeometry(gridFrame);
    }

    m_soundToggle = new Button(this);
    m_soundToggle->setGeometry(5, 7, 30, 30);
    m_soundToggle->setBackgroundColor(Qt::white);
    m_soundToggle->setBorder(1, Style::grey);
    // A radius of half the 30-point side makes the toggle round.
    m_soundToggle->setCornerRadius(15);
    m_soundToggle->setTitleFont(Fonts::icon(18));
    m_soundToggle->setTitle(QStringLiteral("4"));
    m_soundToggle->setTitleColor(Style::grey);
    connect(m_soundToggle, &Button::clicked, this, [this] { toggleSound(); });

    m_textBack = new BoxView(Qt::white, this);
    m_textBack->setGeometry(QRectF(39, 4, w - 98, 36).toRect());
    m_textBack->setCornerRadius(6);
    m_textBack->setBorder(1, Style::grey);

    m_textView = new QDTextEditor(this);
    // The editor sits one point inside the rounded background. textDidChange resizes both
    // together, with the background 2 taller.
    m_textView->setGeometry(QRectF(40, 5, w - 135, 34).toRect());
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(Style::grey.name()));
    m_textView->setFont(Fonts::system(16));
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->document()->setDocumentMargin(2);
    // The editor asks this hook before applying an edit; returning false drops the edit.
    m_textView->shouldChangeText = [this](int start, int length, const QString &replacement) {
        return shouldChange(start, length, replacement);
    };
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] { textDidChange(); });

    // As a child of the editor the placeholder moves and hides with it, and it ignores touches so
    // taps reach the editor.
    m_placeholderLabel = new Label(m_textView);
    m_placeholderLabel->setGeometry(
        QRectF(5, 5, m_textView->width() - 10, m_textView->height() - 10).toRect());
    m_placeholderLabel->setTextColor(Style::grey);
    m_placeholderLabel->setFont(Fonts::system(16));
    View::setUserInteractionEnabled(m_placeholderLabel, false);
    m_placeholderLabel->hide();

    m_pictureToggle = new Button(this);
    m_pictureToggle->setGeometry(QRectF(w - 93, 7, 30, 30).toRect());
    m_pictureToggle->setTitleFont(Fonts::icon(25));
    m_pictureToggle->setTitle(QStringLiteral("\u00C3"));
    m_pictureToggle->setTitleColor(Style::grey);
    connect(m_pictureToggle, &Button::clicked, this, [this] { togglePicture(); });

    m_holdButton = new Button(this);
    // Shares the text background's frame and is shown only in voice mode, in place of the text
    // controls.
    m_holdButton->setGeometry(m_textBack->geometry());
    m_holdButton->setBackgroundColor(Qt::white);
    m_holdButton->setTitle(QStringLiteral("按住录音"));
    m_holdButton->setTitleColor(Qt::black);
    m_holdButton->setCornerRadius(6);
    m_holdButton->setBorder(1, Style::grey);
    m_holdButton->hide();
    auto *hold = new LongPressGesture(m_holdButton);
    connect(hold, &GestureRecognizer::triggered, this, [this](GestureRecognizer *press) {
        // On Began, recording starts only when the cache's Audio folder exists; otherwise an error
        // line is logged. The title switches to the release prompt either way.
        if (press->state() == GestureRecognizer::Began) {
            const QString name = recordingName();
            if (MyPathObject::ToDetermineWhetherThePathExists(VoiceRecorderBaseVC::getCacheDirectory() +
                                                              QStringLiteral("/Audio")))
                m_recorder->beginRecordByFileName(name);
            else
                qInfo().noquote() << QStringLiteral("发生错误，请重新录制");
            m_holdButton->setTitle(QStringLiteral("松开发送"));
        } else if (press->state() == GestureRecognizer::Ended ||
                   press->state() == GestureRecognizer::Cancelled) {
            // Ended and Cancelled both restore the hold prompt.
            m_holdButton->setTitle(QStringLiteral("按住录音"));
        }
    });

    m_send = new Button(this);
    m_send->setGeometry(QRectF(w - 55, 7, 50, 30).toRect());
    m_send->setTitle(QStringLiteral("发送"));
    m_send->setTitleColor(Qt::white);
    m_send->setTitleFont(Fonts::system(14));
    m_send->setCornerRadius(5);
    connect(m_send, &Button::clicked, this, [this] {
        // Sends the current text and any picked pictures together; the button is enabled only when
        // one of them is non-empty.
        if (auto *d = m_delegate.get())
            d->sendOutText(text(), m_pictures);
    });

    m_recorder = new ChatVoiceRecorderVC(this);
    m_recorder->setVrbDelegate(this);
    // Applied once so the button starts disabled and grey, with no text or pictures.
    applySendRule();
}

QString QDBoardView::text() const
{
    return m_textView->toPlainText();
}

void QDBoardView::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    m_placeholderLabel->setText(placeholder);
    // Visibility follows whether a placeholder was given; textDidChange updates it as text comes
    // and goes.
    m_placeholderLabel->setVisible(!placeholder.isEmpty());
}

void QDBoardView::applySendRule()
{
    // Either text or pictures enable sending; voice mode disables the button separately.
    const bool can = !text().isEmpty() || !m_pictures.isEmpty();
    m_send->setEnabled(can);
    m_send->setBackgroundColor(can ? Style::pink : Style::grey);
}

bool QDBoardView::shouldChange(int start, int length, const QString &replacement)
{
    // The return key sends nothing and breaks no line.
    if (replacement == QLatin1String("\n"))
        return false;
    // The edit is applied to a copy, so the resulting text can be checked before the edit is
    // accepted.
    QString result = text();
    result.replace(start, length, replacement);
    // Past Style::maxText, the editor is rewritten with the cut text and the cursor is moved to
    // the end. The edit itself is then refused, since the cut result is already in place.
    if (result.size() >= Style::maxText + 1) {
        m_textView->setPlainText(TextLimit::cut(result, Style::maxText));
        m_textView->moveCursor(QTextCursor::End);
        CommonHelper::showAlertWithMsg(QStringLiteral("输入字数不能超过198"), 0.7);
        return false;
    }
    return true;
}

void QDBoardView::textDidChange()
{
    const QString current = text();
    // The placeholder shows only on empty text, and only if one was set.
    if (current.isEmpty()) {
        m_placeholderLabel->setText(m_placeholder);
        m_placeholderLabel->setVisible(!m_placeholder.isEmpty());
    } else {
        m_placeholderLabel->hide();
        m_placeholderLabel->setText(QString());
    }
    applySendRule();

    // A separate document with the editor's font, margin and width (less 4) measures the text
    // height without touching the editor.
    QTextDocument measure;
    measure.setDefaultFont(m_textView->font());
    measure.setDocumentMargin(m_textView->document()->documentMargin());
    measure.setPlainText(current);
    measure.setTextWidth(m_textView->width() - 4);
    // The height is capped at 1000 and clamped to 34–80. A measured 20 gives 34, 50 stays 50, and
    // 120 gives 80, with the view following the cursor because 120 exceeds 70.
    const qreal needed = std::min<qreal>(measure.size().height(), 1000);
    const bool scrolls = needed > 70;
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const qreal h = std::clamp<qreal>(needed, 34, 80);
    m_textView->setGeometry(QRectF(m_textView->x(), m_textView->y(), m_textView->width(), h).toRect());
    m_textBack->setGeometry(QRectF(m_textBack->x(), m_textBack->y(), m_textBack->width(), h + 2).toRect());
    // Text that fits is scrolled back to the top, so no line hides above the view.
    if (scrolls)
        m_textView->ensureCursorVisible();
    else
        m_textView->verticalScrollBar()->setValue(0);
    // The bar is the editor height plus 5 above and below. It keeps its bottom edge and grows
    // upward, so h = 80 gives a 90-tall bar ending where the 44-tall one did.
    m_textHeight = float(2 * 5 + h);
    const qreal bottom = y() + height();
    setGeometry(QRectF(x(), bottom - m_textHeight, width(), m_textHeight).toRect());
}

void QDBoardView::setFitWhenKeyboardShowOrHide(bool fit)
{
    m_fit = fit;
    auto &center = NotificationCenter::defaultCenter();
    // Observers are removed first, so repeated calls never register twice and false leaves none.
    center.removeObserver(this, QStringLiteral("UIKeyboardWillShowNotification"));
    center.removeObserver(this, QStringLiteral("UIKeyboardWillHideNotification"));
    if (!fit)
        return;
    // The keyboard's frame and animation duration are read from the notification's userInfo.
    center.addObserver(this, QStringLiteral("UIKeyboardWillShowNotification"), [this](const Notification &n) {
        keyboardWillShow(n.userInfo.value(QStringLiteral("frame")).toRectF(),
                         n.userInfo.value(QStringLiteral("duration")).toDouble());
    });
    center.addObserver(this, QStringLiteral("UIKeyboardWillHideNotification"), [this](const Notification &n) {
        keyboardWillHide(n.userInfo.value(QStringLiteral("duration")).toDouble());
    });
}

void QDBoardView::setFrameAnimated(const QRectF &frame, double seconds)
{
    // Animates the geometry to frame over the given seconds.
    Animations::run(Animations::property(this, "geometry", frame.toRect(), seconds));
}

void QDBoardView::moveCentreY(qreal centreY, double seconds)
{
    // Keeps x and size and moves the centre to centreY.
    setFrameAnimated(QRectF(x(), centreY - height() / 2.0, width(), height()), seconds);
}

void QDBoardView::placeFunctionViews(qreal top)
{
    m_functionBack->move(m_functionBack->x(), int(top));
    m_functionView->move(m_functionView->x(), int(top));
}

void QDBoardView::keyboardWillShow(const QRectF &frame, double duration)
{
    // Only the keyboard for this editor moves the bar.
    if (!m_textView->hasFocus())
        return;
    // Opening the keyboard leaves picture mode.
    m_isPicture = false;
    m_pictureToggle->setTitleColor(Style::grey);
    const qreal k = frame.height();
    // The bar sits right above the keyboard. With H 667, a 216-tall keyboard, a 44-tall bar and no
    // nav shift, y = 667 - 44 - 216 = 407.
    setFrameAnimated(QRectF(x(), H() - m_textHeight - k - navShift(), width(), m_textHeight), duration);
    // The panels move to the keyboard height plus twice their own height in the bar's coordinates,
    // below the bar's height.
    placeFunctionViews(k + 2 * m_functionView->height());
}

void QDBoardView::keyboardWillHide(double duration)
{
    // With no panel and no voice row open, the centre goes half a bar below H, so the top edge
    // sits at H - navShift().
    if (!m_isPicture && !m_isSound)
        moveCentreY(H() + height() / 2.0 - navShift(), duration);
    // In voice mode the bar stays at the bottom instead, with its bottom edge at H - navShift().
    if (m_isSound)
        moveCentreY(H() - height() / 2.0 - navShift(), duration);
}

void QDBoardView::becomeFirstResponderQD()
{
    m_textView->setFocus(Qt::OtherFocusReason);
}

void QDBoardView::resignFirstResponderQD()
{
    // Picture mode closes first and the bar slides away in 0.35 s; focus is not touched in that
    // case.
    if (m_isPicture) {
        m_isPicture = false;
        m_pictureToggle->setTitleColor(Style::grey);
        moveCentreY(H() + height() / 2.0 - navShift(), 0.35);
        return;
    }
    m_textView->clearFocus();
    // Voice mode is left and the bar slides away in 0.1 s. Otherwise only focus is dropped, and
    // the keyboard notification moves the bar.
    if (m_isSound) {
        leaveVoiceMode();
        moveCentreY(H() + height() / 2.0 - navShift(), 0.1);
    }
}

void QDBoardView::setPresenter(ViewController *presenter)
{
    m_presenter = presenter;
    // Forwarded only when the grid offers a presenter hook.
    if (PictureGridScreens::shared().setPresenter)
        PictureGridScreens::shared().setPresenter(m_functionView, presenter);
}

void QDBoardView::clearMyDataQD()
{
    // Clearing the editor runs textDidChange through textChanged. The empty picture list then
    // re-applies the send rule.
    m_textView->clear();
    if (PictureGridScreens::shared().clear)
        PictureGridScreens::shared().clear(m_functionView);
    pictureDidSelect({});
}

void QDBoardView::pictureDidSelect(const QList<QImage> &pictures)
{
    // Replaces rather than adds, so an empty list clears all picks.
    m_pictures = pictures;
    applySendRule();
}

void QDBoardView::togglePicture()
{
    m_isPicture = !m_isPicture;
    m_pictureToggle->setTitleColor(m_isPicture ? Style::pink : Style::grey);
    // Leaving picture mode hands focus back to the editor, and the keyboard notification then
    // moves the bar.
    if (!m_isPicture) {
        becomeFirstResponderQD();
        return;
    }
    m_textView->clearFocus();
    const qreal g = m_functionView->height();
    // The bar grows by the panel height g and keeps its bottom edge. After this call height() is
    // the new height, so top is the old bar height. For example, a 44-tall bar with g 297 becomes
    // 341 tall, and the panel slides to 44.
    setGeometry(QRectF(x(), H() - height() - g - navShift(), width(), height() + g).toRect());
    const qreal top = height() - g;
    Animations::run(Animations::property(m_functionView, "pos", QPoint(m_functionView->x(), int(top)), 0.5));
    Animations::run(Animations::property(m_functionBack, "pos", QPoint(m_functionBack->x(), int(top)), 0.5));
}

void QDBoardView::toggleSound()
{
    m_isSound = !m_isSound;
    if (!m_isSound) {
        leaveVoiceMode();
        becomeFirstResponderQD();
        return;
    }
    // Voice clips leave through the recorder callback, so the send button is disabled and greyed
    // and picture mode is closed.
    m_send->setEnabled(false);
    m_send->setBackgroundColor(Style::grey);
    m_isPicture = false;
    m_pictureToggle->setTitleColor(Style::grey);
    m_textView->clearFocus();
    m_textBack->hide();
    m_textView->hide();
    m_pictureToggle->hide();
    m_holdButton->show();
    // A single 44-tall row whose bottom edge is at H - navShift().
    setFrameAnimated(QRectF(x(), H() - 22 - 22 - navShift(), width(), 44), 0.5);
}

void QDBoardView::leaveVoiceMode()
{
    m_isSound = false;
    m_holdButton->hide();
    m_textBack->show();
    m_textView->show();
    m_pictureToggle->show();
    // Restores the send button that voice mode disabled, using the usual text-or-pictures rule.
    applySendRule();
}

void QDBoardView::VoiceRecorderBaseVCRecordFinish(const QString &filePath, const QString &fileName)
{
    // A finished recording's path and name go straight to the delegate.
    if (auto *d = m_delegate.get())
        d->VoicePath(filePath, fileName);
}
