#pragma once

#include "AccountRequests.h"

#include "core/base/PublicController.h"

class FindPasswordView;
class VerifyCodeCountdown;

// "找回密码": a user who forgot the password asks for an SMS code to the registered phone (Action
// "1005", with a 60 s countdown on the button) and sets a new password with it (Action "1028",
// the password as its digest). Presented from the sign-in screen in a stack of its own.
class FindPasswordViewController : public PublicController
{
    Q_OBJECT
public:
    explicit FindPasswordViewController(QObject *parent = nullptr);

    FindPasswordView *fpView() const { return m_fpView; }
    VerifyCodeCountdown *countdown() const { return m_countdown; }

    // The phone check; a failure shows its toast.
    bool VerPhoneNum();
    // The code and password check; a failure shows its toast.
    bool VerPassword();
    void SendVerCode();
    void timeFire();
    void resetTimer();
    void okClick();

    // The left button (tag 110) closes the reset stack.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    void codeReply(int code);
    void resetReply(int code);

    AccountRequests *m_requests = nullptr;
    static void toast(const QString &text);

    FindPasswordView *m_fpView = nullptr;
    VerifyCodeCountdown *m_countdown = nullptr;
};
