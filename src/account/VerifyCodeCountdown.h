#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class Button;
class RepeatingTimer;

// The SMS-code button's countdown shared by registration, password reset and phone binding:
// starting disables the button and ticks once a second ("%i秒后重新获取" in a small font); when
// the count runs out, or on reset, the button comes back enabled with "获取验证码".
class VerifyCodeCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    enum class Rule
    {
        // Shows 59 … 0; the tick after 0 restores the button (61 ticks).
        DownToZero,
        // Shows 59 … 1; the tick that reaches 0 restores the button (60 ticks).
        DownToOne,
    };

    struct Look
    {
        qreal countingFontSize = 12;
        qreal idleFontSize = 14;  // when the countdown runs out
        qreal resetFontSize = 14; // when reset at once
        // Backgrounds while counting and when idle; invalid colours leave the background alone.
        QColor countingBackground;
        QColor idleBackground;
    };

    VerifyCodeCountdown(Button *button, Rule rule, const Look &look, QObject *parent = nullptr);

    static QString idleTitle() { return QStringLiteral("获取验证码"); }
    static QString countingTitle(int seconds) { return QStringLiteral("%1秒后重新获取").arg(seconds); }

    // Disables the button (counting background) and starts the 1 s ticks.
    void start();
    // One tick.
    void timeFire();
    // Stops, drops the timer and restores the button at once.
    void resetTimer();

    int secondsCountDown() const { return m_seconds; }
    bool isCounting() const;

private:
    void restore(qreal fontSize);

    QPointer<Button> m_button;
    Rule m_rule;
    Look m_look;
    int m_seconds = kSeconds;
    RepeatingTimer *m_timer = nullptr; // the running countdown, or none
};
