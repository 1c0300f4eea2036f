#pragma once

#include "AccountRequests.h"

#include "core/base/PublicController.h"

#include <QList>
#include <QPointer>

class StatusType;

// "选择专业": asks a user who just signed in with an external account for the first time (or who
// has no subject yet) for a subject. "立即体验" saves the subject and the nickname on the server
// (Action "1021"), sets the account up as a student, replaces the window's root with the five-tab
// shell and fetches the account rights, after which the sign-in stack is dismissed.
class FirstLoginChooseSubjectViewController : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int columns = 4;
        static constexpr qreal margin = 20;
        static constexpr qreal rowTop = 25;
        static constexpr qreal rowStep = 60;
        static constexpr qreal buttonHeight = 40;
        static constexpr qreal fontSize = 14;
        static constexpr qreal confirmTop = 210;
        static constexpr qreal confirmInset = 15;
        static constexpr qreal confirmHeight = 49;
        static constexpr qreal confirmFontSize = 16;
        static constexpr qreal radius = 1;
    };

    static constexpr int kDefaultSubjectID = 5;

    explicit FirstLoginChooseSubjectViewController(QObject *parent = nullptr);

    QString UserID() const { return m_userId; }
    void setUserID(const QString &userId) { m_userId = userId; }
    QString UserName() const { return m_userName; }
    void setUserName(const QString &name) { m_userName = name; }
    // Set by the sign-in screen on some paths; not read here.
    void setLoginVC(QObject *login) { m_loginVC = login; }
    void setQQUserOpenID(const QString &openId) { m_qqOpenId = openId; }
    void setQQUserToken(const QString &token) { m_qqToken = token; }

    int subjectid() const { return m_subjectid; }
    QList<Button *> subjectButtons() const { return m_buttons; }
    Button *btnSelected() const { return m_selected; }
    Button *btnLiJiTiYan() const { return m_confirm; }

    // Marks a subject.
    void btnSubjectClick(Button *button);
    // Confirms: Action "1021" (synchronous).
    void LiJiTiYanClick();
    // Action "8100"; dismisses the sign-in stack when answered.
    void requestAccountPermissions();

protected:
    void viewDidLoad() override;

private:
    void subjectSaved(const AccountRequests::PlainResult &result);

    AccountRequests *m_requests = nullptr;
    void setUpAccount();

    QString m_userId;
    QString m_userName;
    QPointer<QObject> m_loginVC;
    QString m_qqOpenId;
    QString m_qqToken;
    int m_subjectid = kDefaultSubjectID;
    QList<Button *> m_buttons;
    Button *m_selected = nullptr;
    Button *m_confirm = nullptr;
    StatusType *m_statusType = nullptr;
};
