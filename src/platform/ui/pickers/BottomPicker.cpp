/*
 * Builds the panel shared by the pickers: a bar holding two buttons, with the wheels that
 * subclasses add laid out below it in resizeEvent(). showIn() attaches the panel to a host,
 * follows the host's resizes through an event filter, and animates the panel up from one panel
 * height below its resting frame. Both buttons go through answer(), which calls the subclass's
 * confirm() or emits cancelled() and then remove(). remove() runs at most once: it drops the
 * filter, hides the panel and schedules its deletion.
 */
#include "BottomPicker.h"

#include "PickerWheel.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QPropertyAnimation>

BottomPicker::BottomPicker(QWidget *parent) : QWidget(parent)
{
    View::setBackgroundColor(this, Style::panel);
    m_bar = new BoxView(Style::bar, this);
    const auto barButton = [this](const QString &title, const QColor &color) {
        auto *button = new Button(m_bar);
        button->setTitle(title);
        button->setTitleColor(color);
        button->setTitleFont(Fonts::system(Style::barTextSize));
        return button;
    };
    m_cancel = barButton(Style::cancelTitle, Style::cancelText);
    m_done = barButton(Style::doneTitle, Style::doneText);
    connect(m_cancel, &Button::clicked, this, [this] { answer(false); });
    connect(m_done, &Button::clicked, this, [this] { answer(true); });
}

BottomPicker::~BottomPicker() = default;

int BottomPicker::tag() const
{
    return View::tag(this);
}

void BottomPicker::setTag(int tag)
{
    View::setTag(this, tag);
}

PickerWheel *BottomPicker::addWheel()
{
    auto *wheel = new PickerWheel(this);
    View::setBackgroundColor(wheel, Style::wheels);
    m_wheels.append(wheel);
    wheel->show();
    return wheel;
}

void BottomPicker::showIn(QWidget *host)
{
    if (!host)
        host = Window::keyWindow();
    // With no host given and no key window, the panel is never shown.
    if (!host)
        return;
    // When the panel is shown in a new host, the filter on the previous host is removed, so only
    // the current host's resizes move the panel.
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    host->installEventFilter(this);
    // A Window takes the panel as an overlay; any other host simply becomes its parent.
    if (auto *window = qobject_cast<Window *>(host))
        window->addOverlay(this, false);
    else {
        setParent(host);
        show();
        raise();
    }
    const QRect frame = restingFrame();
    setGeometry(frame.translated(0, frame.height()));
    Animations::runTransition(Animations::property(this, "geometry", frame, Style::slideSeconds));
}

void BottomPicker::remove()
{
    if (m_removed)
        return;
    m_removed = true;
    if (m_host)
        m_host->removeEventFilter(this);
    hide();
    deleteLater();
}

void BottomPicker::answer(bool done)
{
    // A click that arrives after removal, before deleteLater() has run, does nothing.
    if (m_removed)
        return;
    if (done)
        confirm();
    else
        emit cancelled();
    remove();
}

QRect BottomPicker::restingFrame() const
{
    // Example: a 375 by 667 host gives the frame (0, 417, 375, 250), so the 250-high panel sits
    // flush on the host's bottom edge.
    const int width = m_host ? m_host->width() : this->width();
    const int hostHeight = m_host ? m_host->height() : int(Style::height);
    return QRect(0, hostHeight - int(Style::height), width, int(Style::height));
}

bool BottomPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize && !m_removed)
        setGeometry(restingFrame());
    return QWidget::eventFilter(watched, event);
}

void BottomPicker::resizeEvent(QResizeEvent *)
{
    const int barHeight = int(Style::barHeight);
    const int buttonWidth = int(Style::barButtonWidth);
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_cancel->setGeometry(0, 0, buttonWidth, barHeight);
    m_done->setGeometry(width() - buttonWidth, 0, buttonWidth, barHeight);
    if (m_wheels.isEmpty())
        return;
    const int count = int(m_wheels.size());
    for (int i = 0; i < count; ++i) {
        // Integer edges share the width with no gaps: three wheels over 320 get the edges 0, 106,
        // 213 and 320.
        const int left = width() * i / count;
        const int right = width() * (i + 1) / count;
        m_wheels[i]->setGeometry(left, barHeight, right - left, height() - barHeight);
    }
}
