/*
 * Fills in the binding variant of PhoneBindingScreen. It supplies a four-row form of phone, code,
 * password and repeat, whose tags match phoneTag 0, codeTag 1 and the header's field(2) and
 * field(3). After the phone and code checks, the base screen calls verifyPasswords, then sends the
 * digest of the first password.
 */
#include "MobilePhoneBindingControll.h"

namespace {
// Shown for either password field that is too short; the 16-character upper end comes from the row
// limits in rows().
const QString kPasswordRule = QStringLiteral("密码应由6-16个字符组成，且不包含空格");
} // namespace

MobilePhoneBindingControll::MobilePhoneBindingControll(QObject *parent)
    : PhoneBindingScreen(QStringLiteral("绑定手机号码"), parent)
{
}

QList<PhoneBindingScreen::Row> MobilePhoneBindingControll::rows() const
{
    using Keyboard = LimitedTextField::Keyboard;
    // The phone limit of 11 and the code limit of 6 are the same lengths that VerPhoneNum and
    // OkClick require.
    return {
        {QStringLiteral("手机号"), 0, QStringLiteral("请输入手机号"), Keyboard::NumberPad, false, 11},
        {QStringLiteral("验证码"), 1, QStringLiteral("验证码"), Keyboard::AsciiCapable, false, 6},
        {QStringLiteral("密码"), 2, QStringLiteral("输入密码"), Keyboard::Default, true, 16},
        {QStringLiteral("重复密码"), 3, QStringLiteral("重复密码"), Keyboard::Default, true, 16},
    };
}

// Checks in order and stops at the first failure: each field at least 6 characters, with focus
// moved to the short one, then both equal. For example "abc123" and "abc12" fail on the repeat's
// length before equality is looked at.
bool MobilePhoneBindingControll::verifyPasswords()
{
    if (passwordOne()->text().size() < 6) {
        refuse(passwordOne(), kPasswordRule);
        return false;
    }
    if (passwordOneRepeat()->text().size() < 6) {
        refuse(passwordOneRepeat(), kPasswordRule);
        return false;
    }
    if (passwordOne()->text() != passwordOneRepeat()->text()) {
        alert(QStringLiteral("两次密码输入必须一致"));
        return false;
    }
    return true;
}

QString MobilePhoneBindingControll::passwordToSend() const
{
    return passwordOne()->text();
}
