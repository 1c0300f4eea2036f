#pragma once

#include "AccountRequests.h"

#include "core/base/MasterForMyController.h"

#include <QColor>

class LimitedTextField;

// Told when the password was changed and the user must sign in again.
class PasswordSettingsControllerDelegate
{
public:
    virtual ~PasswordSettingsControllerDelegate() = default;
    virtual void ToLoginPage() = 0;
};

// "修改密码": the old password and the new one twice; "完成" sends both as digests (Action "1027").
// After a change the user is signed out on this device and taken back out of account safety.
class PasswordSettingsController : public MasterForMyController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal firstTop = 30;
        static constexpr qreal rowHeight = 50;
        static constexpr qreal border = 1;
        static constexpr qreal labelLeft = 15;
        static constexpr qreal labelWidth = 80;
        static constexpr qreal fieldGap = 10;
        static constexpr qreal fontSize = 14;
        static constexpr qreal okInset = 20;
        static constexpr qreal okGap = 20;
        static constexpr qreal okHeight = 44;
        static constexpr qreal okRadius = 5;
        static constexpr qreal okFontSize = 16;
    };

    explicit PasswordSettingsController(QObject *parent = nullptr);

    void setDelegate(PasswordSettingsControllerDelegate *delegate) { m_delegate = delegate; }
    LimitedTextField *oldPasswordText() const { return m_old; }
    LimitedTextField *enterThePasswordText() const { return m_new; }
    LimitedTextField *reEnterText() const { return m_repeat; }
    Button *btnOk() const { return m_ok; }

    // Checks and sends.
    void completeClick();
    // Takes the focus off the fields.
    void canclerTextfiled();
    // Empties the new and the repeated password.
    void cleartextfiled();
    // The left button (tag 110) goes back.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    void passwordReply(const AccountRequests::PlainResult &result);

    AccountRequests *m_requests = nullptr;
    LimitedTextField *addRow(int row, const QString &label, const QString &placeholder);
    void changed();

    PasswordSettingsControllerDelegate *m_delegate = nullptr;
    LimitedTextField *m_old = nullptr;
    LimitedTextField *m_new = nullptr;
    LimitedTextField *m_repeat = nullptr;
    Button *m_ok = nullptr;
    QWidget *m_form = nullptr;
};
