/*
 * Runs the SMS-code button's countdown: start disables the button and makes a repeating one-second
 * timer, each tick lowers m_seconds and retitles the button, and restore ends the count by
 * dropping the timer, resetting m_seconds to 60 and enabling the button again.
 */
#include "VerifyCodeCountdown.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RepeatingTimer.h"

VerifyCodeCountdown::VerifyCodeCountdown(Button *button, Rule rule, const Look &look, QObject *parent)
    : QObject(parent), m_button(button), m_rule(rule), m_look(look)
{
}

bool VerifyCodeCountdown::isCounting() const
{
    // restore sets the pointer to null, so after a restore or reset this is false.
    return m_timer && m_timer->isValid();
}

void VerifyCodeCountdown::start()
{
    if (m_button) {
        m_button->setEnabled(false);
        if (m_look.countingBackground.isValid())
            m_button->setBackgroundColor(m_look.countingBackground);
    }
    // A restart replaces any running timer, so two timers never tick at once.
    delete m_timer;
    m_timer = new RepeatingTimer(this);
    m_timer->start(1.0, [this] { timeFire(); });
}

void VerifyCodeCountdown::timeFire()
{
    // The two rules differ only in whether 0 is shown before the button comes back.
    if (m_rule == Rule::DownToZero && m_seconds == 0) {
        restore(m_look.idleFontSize);
        return;
    }
    --m_seconds;
    // With DownToOne, when m_seconds is 1 the decrement reaches 0 and the button returns without
    // ever showing 0.
    if (m_rule == Rule::DownToOne && m_seconds == 0) {
        restore(m_look.idleFontSize);
        return;
    }
    if (m_button) {
        m_button->setTitle(countingTitle(m_seconds));
        m_button->setTitleFont(Fonts::system(m_look.countingFontSize));
    }
}

void VerifyCodeCountdown::resetTimer()
{
    restore(m_look.resetFontSize);
}

void VerifyCodeCountdown::restore(qreal fontSize)
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_seconds = kSeconds;
    if (!m_button)
        return;
    m_button->setEnabled(true);
    m_button->setTitle(idleTitle());
    m_button->setTitleFont(Fonts::system(fontSize));
    if (m_look.idleBackground.isValid())
        m_button->setBackgroundColor(m_look.idleBackground);
}
