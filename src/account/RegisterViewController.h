#pragma once

#include "AccountRequests.h"

#include "ProfessionalChoiceChoose.h"
#include "core/base/PublicController.h"

#include <QPointer>
#include <QUrl>

class AlertView;
class BoxView;
class RadioButton;
class RegisterView;
class StatusType;
class VerifyCodeCountdown;
struct Notification;

// "注册": creates a phone account. Identity and subject (through the subject panel), the phone,
// an SMS code (Action "1003", with a 60 s countdown on its button), the password twice, an
// optional invitation code and the agreement; "完成" sends Action "1004" with the password's
// digest. On success the new account is stored as the signed-in user and, after "是否完善资料？",
// the sign-in stack goes and the window shows the tab shell.
class RegisterViewController : public PublicController, public ProfessionalChoiceChooseDelegate
{
    Q_OBJECT
public:
    enum Tag
    {
        CodeTag = 0,
        RegisterTag = 1,
    };
    struct Style
    {
        static constexpr qreal pickerInset = 20;
        static constexpr qreal pickerHeight = 300;
        static constexpr qreal overlayAlpha = 0.5;
        static constexpr qreal narrowWidth = 320;
        static constexpr qreal keyboardAllowance = 130;
    };

    explicit RegisterViewController(QObject *login, QObject *parent = nullptr);

    QObject *loginController() const { return m_loginController; }
    RegisterView *regsterV() const { return m_regsterV; }
    QList<RadioButton *> buttomRadioButtons() const;
    QString status() const { return m_status; }
    QString techangID() const { return m_techangID; }
    VerifyCodeCountdown *countdown() const { return m_countdown; }
    ProfessionalChoiceChoose *perfessionsView() const { return m_perfessionsView; }

    void studentClick();
    void teacherClick();
    // Identity "3"; no control calls it.
    void organizationClick();
    // Opens the subject panel over the window.
    void ChooseSubject();
    void removeSelf() override;
    void backChooseData(const QStringList &data) override;
    // Opens the agreement page.
    void readDetailClick();
    // The agreement's address from the stored settings; empty when there is none.
    static QUrl agreementUrl();
    void ckboxClick();
    // Asks for the SMS code.
    void SendVerCode();
    void timeFire();
    // Submits the registration.
    void okClick();

    // "确定" (1) stays on the chosen tab, "取消" (0) ends on the first.
    void toHomePageOrMyPage(int index);
    // The alert "系统提示" with one button "确定".
    void alert(const QString &text);

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    AccountRequests *m_requests = nullptr;
    void CreateView();
    void applyStoredChoice();
    void regNotification();
    void keyboardWillChangeFrame(const Notification &note);
    void codeReply(int code);
    void requestFailed();
    void registerReply(int code, const QVariantMap &record);
    void registered(QVariantMap record);
    void alertConfirm();
    static bool isNarrowWindow();

    QPointer<QObject> m_loginController;
    RegisterView *m_regsterV = nullptr;
    QString m_status = QStringLiteral("1");
    QString m_techangID = QStringLiteral("5");
    VerifyCodeCountdown *m_countdown = nullptr;
    QPointer<BoxView> m_professionalBackView;
    QPointer<ProfessionalChoiceChoose> m_perfessionsView;
    StatusType *m_statusType = nullptr;
};
