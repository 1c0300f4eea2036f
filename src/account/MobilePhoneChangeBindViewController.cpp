/*
 * Fills in the change variant of PhoneBindingScreen: the current password on top, then phone and
 * code as tags 0, 1 and 2. It checks only the old password's length and maps one extra bind reply
 * code to a message of its own.
 */
#include "MobilePhoneChangeBindViewController.h"

MobilePhoneChangeBindViewController::MobilePhoneChangeBindViewController(QObject *parent)
    : PhoneBindingScreen(QStringLiteral("更改绑定"), parent)
{
}

QList<PhoneBindingScreen::Row> MobilePhoneChangeBindViewController::rows() const
{
    using Keyboard = LimitedTextField::Keyboard;
    return {
        {QStringLiteral("原密码"), 0, QStringLiteral("输入密码"), Keyboard::Default, true, 16},
        {QStringLiteral("手机号"), 1, QStringLiteral("请输入您的手机号"), Keyboard::NumberPad, false, 11},
        {QStringLiteral("验证码"), 2, QStringLiteral("验证码"), Keyboard::AsciiCapable, false, 6},
    };
}

// Only the 6-character minimum is checked here; whether the password is right is decided by the
// server's reply.
bool MobilePhoneChangeBindViewController::verifyPasswords()
{
    if (passwordText()->text().size() < 6) {
        refuse(passwordText(), QStringLiteral("密码应由6-16个字符组成，且不包含空格"));
        return false;
    }
    return true;
}

QString MobilePhoneChangeBindViewController::passwordToSend() const
{
    return passwordText()->text();
}

// bindReply asks this first; 10006 is answered and stops here, and every other code falls through
// to the generic handling.
bool MobilePhoneChangeBindViewController::handleBindCode(int code)
{
    if (code != 10006)
        return false;
    alert(QStringLiteral("绑定失败，原密码错误"));
    return true;
}
