/*
 * Drives the reset screen. Input checks run before each request, and the countdown on the code
 * button starts once a code request is accepted. Replies come back through AccountRequests
 * callbacks carrying a replied flag and a code, and they show toasts; a successful reset also
 * dismisses the screen.
 */
#include "FindPasswordViewController.h"

#include "AccountStyle.h"
#include "FindPasswordView.h"
#include "VerifyCodeCountdown.h"
#include "core/common/CommonHelper.h"
#include "net/convert/MD5Encypt.h"
#include "platform/ui/Button.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/View.h"

FindPasswordViewController::FindPasswordViewController(QObject *parent) : PublicController(parent)
{
    // The requests object is a QObject child of the controller, so it is destroyed along with it.
    m_requests = new AccountRequests(this);
    setTitle(QStringLiteral("找回密码"));
}

void FindPasswordViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    AccountStyle::applyBar(this, QStringLiteral("找回密码"));
    m_fpView = new FindPasswordView(QRect(0, 0, view()->width(), view()->height()), view());
    m_fpView->show();
    // The countdown drives the code button; timeFire and resetTimer below only forward to it.
    m_countdown = new VerifyCodeCountdown(m_fpView->btn_VerifyCode(), VerifyCodeCountdown::Rule::DownToOne,
                                          VerifyCodeCountdown::Look{}, this);
    connect(m_fpView->btn_VerifyCode(), &Button::clicked, this, [this] { SendVerCode(); });
    connect(m_fpView->btn_Ok(), &Button::clicked, this, [this] { okClick(); });
    // Return on any of the four fields ends editing on the whole view.
    for (LimitedTextField *field : m_fpView->fields())
        connect(field, &LimitedTextField::shouldReturn, this, [this] { View::endEditing(view()); });
}

void FindPasswordViewController::toast(const QString &text)
{
    CommonHelper::showAlertWithMsg(text, AccountStyle::toastSeconds);
}

bool FindPasswordViewController::VerPhoneNum()
{
    const QString phone = m_fpView->txt_PhoneNum()->text();
    // The checks run in order and only the first failure is toasted. Spaces are the only
    // characters refused, and the length counts characters, so "12345" gets the 11-digit toast.
    if (phone.isEmpty())
        toast(QStringLiteral("请输入手机号码"));
    else if (phone.contains(QLatin1Char(' ')))
        toast(QStringLiteral("手机号码不能含有空格等特殊字符串"));
    else if (phone.size() != 11)
        toast(QStringLiteral("手机号码只能为11位数字"));
    else
        return true;
    return false;
}

bool FindPasswordViewController::VerPassword()
{
    const QString password = m_fpView->txt_Password()->text();
    // Only an empty code is refused here. The password length is checked before the two entries
    // are compared.
    if (m_fpView->txt_VerifyCode()->text().isEmpty())
        toast(QStringLiteral("请输入正确的验证码"));
    else if (password.size() < 6)
        toast(QStringLiteral("密码不能少于6位"));
    else if (m_fpView->txt_PasswordRepet()->text() != password)
        toast(QStringLiteral("两次输入密码不一致"));
    else
        return true;
    return false;
}

void FindPasswordViewController::SendVerCode()
{
    if (!VerPhoneNum())
        return;
    // One code request at a time: a second tap while it is under way sends nothing.
    if (!m_requests->sendResetCode(m_fpView->txt_PhoneNum()->text(),
                                   [this](const AccountRequests::PlainResult &result) {
                                       if (!result.replied) {
                                           resetTimer();
                                           toast(QStringLiteral("服务器返回数据错误"));
                                       } else {
                                           codeReply(result.code.toInt());
                                       }
                                   }))
        return;
    // This line is reached only when sendResetCode accepted the request. If no reply comes, the
    // countdown is reset and an error toast is shown.
    m_countdown->start();
}

void FindPasswordViewController::timeFire()
{
    m_countdown->timeFire();
}

void FindPasswordViewController::resetTimer()
{
    m_countdown->resetTimer();
}

void FindPasswordViewController::okClick()
{
    // The phone check runs first, so when both are wrong only the phone toast shows.
    if (!VerPhoneNum() || !VerPassword())
        return;
    m_requests->resetPassword(m_fpView->txt_PhoneNum()->text(), m_fpView->txt_VerifyCode()->text(),
                              m_fpView->txt_Password()->text(),
                              [this](const AccountRequests::PlainResult &result) {
                                  if (!result.replied) {
                                      // With no reply, the ok button is set enabled again and an
                                      // error toast is shown.
                                      m_fpView->btn_Ok()->setEnabled(true);
                                      toast(QStringLiteral("服务器返回数据错误"));
                                  } else {
                                      resetReply(result.code.toInt());
                                  }
                              });
}

void FindPasswordViewController::codeReply(int code)
{
    // A code reply never stops the countdown.
    if (code == 10000)
        toast(QStringLiteral("系统已经将验证码发送到你的手机"));
    else if (code == 10009)
        toast(QStringLiteral("该手机号码尚未注册"));
    else
        toast(QStringLiteral("系统未发送验证码，请稍后再试"));
}

void FindPasswordViewController::resetReply(int code)
{
    // Code 10000 is success: a toast, then the screen is dismissed without animation. Any other
    // code gets the same single error toast.
    if (code == 10000) {
        toast(QStringLiteral("操作成功"));
        dismissViewController(false);
    } else {
        toast(QStringLiteral("验证码错误或该手机未注册"));
    }
}

void FindPasswordViewController::NavButtonClick(Button *sender)
{
    // Only the left bar button, tagged kLeftTag, dismisses the screen, with animation; null and
    // other senders are ignored.
    if (sender && sender->tag() == kLeftTag)
        dismissViewController(true);
}
