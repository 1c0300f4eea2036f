#pragma once

#include "AccountRequests.h"
#include "core/base/PublicController.h"

#include <QPointer>
#include <QVariantMap>

class LoginView;

// The sign-in screen ("登录"): phone and password (Action "1011", the password as its digest), or
// a QQ, WeChat or Sina Weibo account through the share kit (Action "1421"). After the server
// accepts, it sets the account up (session, profile, identity, analytics, push) and closes once
// the account rights have been answered. A first external sign-in, or one without a subject,
// goes on to the subject choice instead. Opens registration and password reset.
class LoginViewController : public PublicController
{
    Q_OBJECT
public:
    explicit LoginViewController(QObject *parent = nullptr);

    LoginView *loginView() const { return m_loginView; }
    bool isQQInstalled() const { return m_isQQInstalled; }
    bool isWXInstalled() const { return m_isWXInstalled; }
    bool loginclicked() const { return m_loginclicked; }
    QString userNameQQ() const { return m_userNameQQ; }
    QString uid() const { return m_uid; }
    QString token() const { return m_token; }

    // The phone sign-in of the form's button.
    void LoginClick();
    // The external buttons.
    void qqLoginClick();
    void weChatLoginClick();
    void weboLoginClick();
    // The Sina Weibo kit's request callback: a log line only.
    void didReceiveWeiboRequest(const QVariantMap &request);

    // Action "8100"; the screen closes when it is answered.
    void requestAccountPermissions();
    // The alert "提示" with one button "确定".
    void alert(const QString &text);
    // Presents password reset in a navigation stack of its own.
    void findPwd();
    // Pushes registration on this screen's stack.
    void registerNow();
    // The left button (tag 110) closes the screen.
    void NavButtonClick(Button *sender) override;
    void nameIconClick();
    void pwdIconClick();

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void createLoginView();
    void signInWithPlatform(quint64 platform, bool needsClient);
    void phoneReply(const AccountRequests::SignInResult &result);
    void externalReply(const AccountRequests::SignInResult &result, bool qq);
    void signInFailed();
    void setUpPhoneAccount(QVariantMap record);
    void setUpExternalAccount(QVariantMap record, bool qq);
    void openSubjectChoice(const QVariantMap &record, bool qq);
    static bool isDisabled(const QVariantMap &record);

    AccountRequests *m_requests = nullptr;
    LoginView *m_loginView = nullptr;
    bool m_isQQInstalled = false;
    bool m_isWXInstalled = false;
    bool m_loginclicked = false;
    bool m_externalAccepted = false; // a platform sign-in the server accepted
    QString m_userNameQQ;
    QString m_uid;
    QString m_token;
};
