#pragma once

#include "PasswordSettingsController.h"
#include "core/base/MasterForMyController.h"

#include <QPointer>

class AlertView;
#include "kit/list/MyTouchScroller.h"
class ScrollerCell;

// Told when the account-safety screen sends the user to sign in again.
class AccountSafeControllerDelegate
{
public:
    virtual ~AccountSafeControllerDelegate() = default;
    virtual void AccountSafeToLoginPage() = 0;
};

// "账号与安全": the password row (only for accounts with a phone), the phone row (binding, or
// changing the bound phone, shown masked) and the sign-out row. Rows are built again on every
// appearance, so a phone bound meanwhile shows at once. Signing out asks first, tells the
// server, clears the session and the outside kits, and returns to the stack's root.
class AccountSafeController : public MasterForMyController, public PasswordSettingsControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kPasswordTag = 300;
    static constexpr int kPhoneTag = 301;
    struct Style
    {
        static constexpr qreal contentHeight = 358;
        static constexpr qreal firstTop = 20;
        static constexpr qreal rowHeight = 50;
        static constexpr qreal phoneStep = 49;
        static constexpr qreal signOutStep = 60;
    };

    explicit AccountSafeController(QObject *parent = nullptr);

    void setDelegate(AccountSafeControllerDelegate *delegate) { m_delegate = delegate; }
    MyTouchScroller *scrollView() const { return m_scrollView; }
    ScrollerCell *miMaCell() const { return m_miMaCell; }
    ScrollerCell *phoneCell() const { return m_phoneCell; }
    ScrollerCell *anQuanTuiChuCell() const { return m_anQuanTuiChuCell; }

    // The phone as the row shows it: "未绑定" for none, else "138****8000 已绑定".
    static QString maskedPhone(const QString &phone);

    // Tag 300 opens the password change, 301 the phone screens.
    void myscrollerBtnClick(Button *button);
    void LoginOrExit();
    // "确认退出？" with "取消" and "退出".
    void alertConfirm();
    // The password screen changed the password: back out of both screens.
    void ToLoginPage() override;
    // The left button (tag 110) goes back.
    void NavButtonClick(Button *sender) override;

    // The sign-out notice's outcome: nothing, or a log line.

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildRows();
    void signOut();

    AccountSafeControllerDelegate *m_delegate = nullptr;
    QPointer<MyTouchScroller> m_scrollView;
    ScrollerCell *m_miMaCell = nullptr;
    ScrollerCell *m_phoneCell = nullptr;
    ScrollerCell *m_anQuanTuiChuCell = nullptr;
};
