/*
 * Builds and runs the change-password form: viewDidLoad lays out three secure rows and a "完成"
 * button, completeClick checks them locally, and passwordReply handles the server's answer. A
 * successful change notifies the server, deletes the stored login-user file, forgets external
 * accounts and the push device, and hands over to the delegate so the user signs in again. The
 * button stays disabled while a request is out and is re-enabled on every reply except success.
 */
#include "PasswordSettingsController.h"

#include "AccountFormView.h"
#include "AccountSignOut.h"
#include "AccountStyle.h"
#include "core/common/CommonHelper.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/WriteHelper.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QFile>

namespace {
// Every message on this screen is a timed toast, not an alert with a button.
void toast(const QString &text)
{
    CommonHelper::showAlertWithMsg(text, AccountStyle::toastSeconds);
}
} // namespace

PasswordSettingsController::PasswordSettingsController(QObject *parent) : MasterForMyController(parent)
{
    m_requests = new AccountRequests(this);
    setTitle(QStringLiteral("修改密码"));
}

void PasswordSettingsController::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    AccountStyle::applyBar(this, QStringLiteral("修改密码"));
    m_form = new AccountFormView(QColor(Qt::transparent), view());
    m_form->setGeometry(view()->rect());
    m_form->show();
    m_old = addRow(0, QStringLiteral("旧密码"), QString());
    m_new = addRow(1, QStringLiteral("输入密码"), QStringLiteral("请输入6位以上的密码"));
    m_repeat = addRow(2, QStringLiteral("重新输入"), QStringLiteral("重新输入密码"));

    const qreal W = view()->width();
    m_ok = new Button(m_form);
    // The button sits 20 below the last row: row 2's box spans y 128 to 177, so bottom()+1 gives
    // 178 and the button top is 198; the +1 is needed because QRect::bottom() is one less than top
    // plus height.
    m_ok->setGeometry(QRectF(Style::okInset, m_repeat->parentWidget()->geometry().bottom() + 1 + Style::okGap,
                             W - 2 * Style::okInset, Style::okHeight)
                          .toRect());
    m_ok->setTitle(QStringLiteral("完成"));
    m_ok->setTitleColor(Qt::white);
    m_ok->setTitleFont(Fonts::system(Style::okFontSize, 1.0));
    m_ok->setBackgroundColor(AccountStyle::pinkButton);
    m_ok->setBorder(1, AccountStyle::pinkButton);
    m_ok->setCornerRadius(Style::okRadius);
    connect(m_ok, &Button::clicked, this, [this] { completeClick(); });
}

LimitedTextField *PasswordSettingsController::addRow(int row, const QString &label,
                                                     const QString &placeholder)
{
    const qreal W = view()->width();
    // Each row overlaps the one above by its border, so only one line shows between them.
    auto *box = new BoxView(Qt::white, m_form);
    box->setBorder(Style::border, AccountStyle::rowBorder);
    // Row tops step by rowHeight less the border: 30, 79, 128. The box starts at x -1 and is 2
    // wider than the view, so its side borders fall outside it.
    box->setGeometry(QRectF(-Style::border, Style::firstTop + row * (Style::rowHeight - Style::border),
                            W + 2 * Style::border, Style::rowHeight)
                         .toRect());
    auto *title = new Label(label, box);
    title->setFont(Fonts::system(Style::fontSize, 1.0));
    title->setTextColor(AccountStyle::titleText);
    title->setTextAlignment(Qt::AlignRight);
    title->setGeometry(QRectF(Style::labelLeft, 0, Style::labelWidth, Style::rowHeight).toRect());
    // The field starts 10 after the right-aligned label, at x 105, and stops 10 short of the box's
    // right edge.
    const qreal left = Style::labelLeft + Style::labelWidth + Style::fieldGap;
    auto *field = new LimitedTextField(row, 0, box);
    field->setPlaceholderText(placeholder);
    field->setSecure(true);
    field->setTextColor(AccountStyle::fieldText);
    field->setAdjustsFontSizeToFitWidth(true);
    field->setGeometry(QRectF(left, 0, box->width() - left - Style::fieldGap, Style::rowHeight).toRect());
    // Return in any field only drops the keyboard; it does not submit.
    connect(field, &LimitedTextField::shouldReturn, this, [this] { canclerTextfiled(); });
    return field;
}

void PasswordSettingsController::canclerTextfiled()
{
    View::endEditing(view());
}

void PasswordSettingsController::cleartextfiled()
{
    m_new->clear();
    m_repeat->clear();
}

void PasswordSettingsController::completeClick()
{
    canclerTextfiled();
    const QString oldPassword = m_old->text();
    const QString newPassword = m_new->text();
    // Checks in order and the first failure wins: old empty, old 5 or fewer characters, new 5 or
    // fewer, repeat differing. For example an old password "12345" is refused as wrong without any
    // request being sent.
    if (oldPassword.isEmpty())
        return toast(QStringLiteral("请输入旧密码"));
    if (oldPassword.size() <= 5)
        return toast(QStringLiteral("旧密码错误"));
    if (newPassword.size() <= 5)
        return toast(QStringLiteral("密码长度必须大于或等于6位"));
    if (m_repeat->text() != newPassword)
        return toast(QStringLiteral("两次密码输入不一致"));
    // Disabling blocks a second submit while the request is out; passwordReply re-enables it. The
    // new and repeat fields are emptied now, so after a refusal the user types them again, while
    // the old one keeps its text.
    m_ok->setEnabled(false);
    cleartextfiled();
    m_requests->changePassword(oldPassword, newPassword,
                               [this](const AccountRequests::PlainResult &result) { passwordReply(result); });
}

void PasswordSettingsController::passwordReply(const AccountRequests::PlainResult &result)
{
    // No reply at all gets the same recovery as a refusal, with a network message.
    if (!result.replied) {
        toast(QStringLiteral("网络请求失败"));
        m_ok->setEnabled(true);
        return;
    }
    switch (result.code.toInt()) {
    case 10000:
        changed();
        break;
    case 10006:
        toast(QStringLiteral("旧密码错误"));
        m_ok->setEnabled(true);
        break;
    case 10007:
        toast(QStringLiteral("网络参数错误。"));
        m_ok->setEnabled(true);
        break;
    default:
        // A refusal the screen has no words for still must not look like a change in progress.
        toast(QStringLiteral("修改密码失败，请稍后再试"));
        m_ok->setEnabled(true);
        break;
    }
}

// Runs on code 10000 only. The success toast shows even when no login-user file exists, and in
// that case nothing is signed out and the delegate is not called.
void PasswordSettingsController::changed()
{
    toast(QStringLiteral("修改密码成功,请重新登录"));
    const QString loginFile = WriteHelper::loginUserFilePath();
    if (!QFile::exists(loginFile))
        return;
    // The notice goes while the user ID is still stored; only the login-user file goes.
    AccountSignOut::tellServer();
    PlistIO::remove(loginFile);
    AccountSignOut::forgetExternalAccountsAndPushDevice();
    // The delegate is optional; without one the screen stays where it is after signing out.
    if (m_delegate)
        m_delegate->ToLoginPage();
}

void PasswordSettingsController::NavButtonClick(Button *sender)
{
    // Only the tag kLeftTag reacts; other navigation buttons and a null sender do nothing.
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}
