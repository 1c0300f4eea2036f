/*
 * Shows a dimmed full-size overlay with an input bar at its bottom: a numeric field and a send
 * button. The bar follows the keyboard through keyboard notifications, which the view observes
 * only while shown. showSelf shows the view, registers for the notifications and focuses the
 * field. hiddenSelf drops the focus, hides the view and unregisters. Send hides the view and then
 * passes the field's text to the delegate; a tap on the dimmed area only hides it.
 */
#include "PingFenView.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QValidator>

namespace {
const QString kWillShow = QStringLiteral("UIKeyboardWillShowNotification");
const QString kWillHide = QStringLiteral("UIKeyboardWillHideNotification");
const QColor kBarBackground = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
const QColor kScoreText = QColor::fromRgbF(0.537f, 0.537f, 0.537f);
const QColor kSendButton = QColor::fromRgbF(0.945f, 0.518f, 0.541f);

// The decimal keypad types digits and the decimal separator; the result may not pass three units.
class ScoreValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Only length and characters are checked; the value itself is left to the delegate. Every
    // allowed string is Acceptable, so "1.2.3" passes here.
    State validate(QString &input, int &) const override
    {
        if (input.size() > PingFenView::maxLength)
            return Invalid;
        for (QChar c : input) {
            if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.'))
                return Invalid;
        }
        return Acceptable;
    }
};
} // namespace

PingFenView::PingFenView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    createPingFenView();
    registerKeyboardNotif();
    createBackViewTap();
}

PingFenView::~PingFenView()
{
    unregisterKeyboardNotif();
}

void PingFenView::createPingFenView()
{
    const qreal w = width();
    const qreal h = height();
    m_bar = new QWidget(this);
    m_bar->setGeometry(QRectF(0, h - barHeight, w, barHeight).toRect());
    View::setBackgroundColor(m_bar, kBarBackground);

    m_field = new QLineEdit(m_bar);
    // The field leaves 10 points at the left and 60 at the right, where the 40-point send button
    // sits 5 points after it.
    m_field->setGeometry(QRectF(10, 5, m_bar->width() - 20 - 40, m_bar->height() - 10).toRect());
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setFont(Fonts::boldSystem(30));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Text, kScoreText);
    m_field->setPalette(palette);
    m_field->setValidator(new ScoreValidator(m_field));
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->installEventFilter(this);

    m_send = new Button(m_bar);
    const QRect field = m_field->geometry();
    m_send->setGeometry(QRectF(field.x() + field.width() + 5, barHeight - 30 - 5, 40, 30).toRect());
    m_send->setTitle(QStringLiteral("发送"));
    m_send->setTitleColor(Qt::white);
    m_send->setTitleFont(Fonts::boldSystem(15));
    m_send->setCornerRadius(5);
    m_send->setBackgroundColor(kSendButton);
    connect(m_send, &Button::clicked, this, [this] { faSongClick(); });
}

bool PingFenView::eventFilter(QObject *watched, QEvent *event)
{
    // The field clears when editing begins, not when the window merely comes back to the front.
    if (watched == m_field && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A focus gained through showSelf (OtherFocusReason) or a click clears the text. Switching
        // windows back keeps it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_field->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void PingFenView::registerKeyboardNotif()
{
    // The flag makes registering idempotent: the constructor and every showSelf both call this,
    // yet each notification is observed once.
    if (m_registered)
        return;
    m_registered = true;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, kWillShow, [this](const Notification &n) { keyboardWillShow(n); });
    center.addObserver(this, kWillHide, [this](const Notification &n) { keyboardWillHide(n); });
}

void PingFenView::unregisterKeyboardNotif()
{
    if (!m_registered)
        return;
    m_registered = false;
    // All of this view's observers are removed at once, both show and hide.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void PingFenView::createBackViewTap()
{
    auto *tap = new TapGesture(this);
    // Only the dimmed area closes the input: a tap into the field or beside the send button is
    // part of typing.
    tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        // The bar's geometry is in this view's coordinates, the same as the tap position, so they
        // compare directly.
        return !m_bar->geometry().contains(pos.toPoint());
    };
    connect(tap, &GestureRecognizer::triggered, this, [this] { selfClick(); });
}

void PingFenView::showSelf()
{
    show();
    raise();
    registerKeyboardNotif();
    m_field->setFocus(Qt::OtherFocusReason);
}

void PingFenView::hiddenSelf()
{
    m_field->clearFocus();
    hide();
    unregisterKeyboardNotif();
}

void PingFenView::faSongClick()
{
    // Hiding clears only focus, not text, so the field still holds the typed score when it is read
    // next.
    hiddenSelf();
    if (PingFenViewDelegate *d = m_delegate.get())
        d->PingFenNumber(m_field->text());
}

void PingFenView::selfClick()
{
    hiddenSelf();
}

void PingFenView::keyboardWillShow(const Notification &notification)
{
    const QRectF keyboard = notification.userInfo.value(QStringLiteral("frame")).toRectF();
    QRect frame = m_bar->geometry();
    // The bar's top is the screen height minus the bar and keyboard heights. With H 667, a
    // 50-point bar and a 260-point keyboard, the top is 357.
    frame.moveTop(int(ScreenMetrics::H() - m_bar->height() - keyboard.height()));
    moveBar(frame, notification.userInfo.value(QStringLiteral("duration")).toDouble());
}

void PingFenView::keyboardWillHide(const Notification &notification)
{
    // The bar moves to y = height(), just below the view's bottom edge, rather than back to its
    // starting place.
    moveBar(QRectF(0, height(), width(), barHeight).toRect(),
            notification.userInfo.value(QStringLiteral("duration")).toDouble());
}

void PingFenView::moveBar(const QRect &frame, double seconds)
{
    // Both keyboard moves animate over the notification's duration with an in-out curve.
    Animations::run(Animations::property(m_bar, "geometry", frame, seconds, QEasingCurve::InOutQuad));
}
