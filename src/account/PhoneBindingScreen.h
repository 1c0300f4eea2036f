#pragma once

#include "AccountRequests.h"

#include "core/base/MasterForMyController.h"
#include "platform/ui/LimitedTextField.h"

#include <QColor>
#include <QList>
#include <QMap>

class AccountFormView;
class VerifyCodeCountdown;

// What the two phone screens share: a form of white rows built from a row table, the SMS-code
// button with its countdown (Action "1003"), the checks and the binding request (Action "1007",
// the password as its digest). After a binding the signed-in user's profile carries the new
// "Phone" and the screen goes back.
class PhoneBindingScreen : public MasterForMyController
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
        static constexpr qreal fontSize = 14;
        static constexpr qreal fieldInset = 97; // the field is the box width less this
        static constexpr qreal codeFieldWidth = 90;
        static constexpr qreal codeButtonWidth = 100;
        static constexpr qreal codeButtonRight = 10;
        static constexpr qreal radius = 10;
        static constexpr qreal okGap = 20;
        static constexpr qreal okInset = 10;
        static constexpr qreal okHeight = 50;
        static inline const QColor label{95, 95, 95};
    };

    // One row of the form.
    struct Row
    {
        QString label;
        int tag;
        QString placeholder;
        LimitedTextField::Keyboard keyboard;
        bool secure;
        int limit;
    };

    LimitedTextField *field(int tag) const { return m_fields.value(tag); }
    LimitedTextField *mobilePhoneNumberText() const { return field(phoneTag()); }
    LimitedTextField *verificationCodeText() const { return field(codeTag()); }
    Button *verificationCodeButton() const { return m_codeButton; }
    Button *completeButton() const { return m_completeButton; }
    VerifyCodeCountdown *countdown() const { return m_countdown; }
    // The phone number last sent for binding.
    QString phone() const { return m_phone; }

    // The phone check; a failure shows its alert.
    bool VerPhoneNum();
    void SendVerCode();
    void timeFire();
    void resetTimer();
    void OkClick();
    // The alert "提示" with one button "确定".
    void alert(const QString &text);

    // The left button (tag 110) goes back.
    void NavButtonClick(Button *sender) override;

protected:
    PhoneBindingScreen(const QString &title, QObject *parent);

    // The rows, top to bottom.
    virtual QList<Row> rows() const = 0;
    // Tags of the phone and the code fields.
    virtual int phoneTag() const = 0;
    virtual int codeTag() const = 0;
    // "SetType" of the binding: "1" binding, "2" change.
    virtual QString setType() const = 0;
    // The code button's background while it counts down.
    virtual QColor countingBackground() const = 0;
    // How far a row overlaps the one above it (the change screen's third row overlaps by 1).
    virtual qreal overlapAbove(int row) const = 0;
    // Checks the password fields after the code; shows the failure and answers false.
    virtual bool verifyPasswords() = 0;
    // The password whose digest is sent.
    virtual QString passwordToSend() const = 0;
    // A binding reply code only this screen knows; true when it was handled.
    virtual bool handleBindCode(int code);

    // Moves the focus to a field and shows the alert.
    void refuse(LimitedTextField *field, const QString &text);

    void viewDidLoad() override;

private:
    void createView();
    // Ends the waiting; false, after telling the user, when no reply came back.
    bool answered(const AccountRequests::PlainResult &result);
    void codeReply(int code);
    void bindReply(int code);
    void storePhone();

    AccountFormView *m_form = nullptr;
    QMap<int, LimitedTextField *> m_fields;
    Button *m_codeButton = nullptr;
    Button *m_completeButton = nullptr;
    VerifyCodeCountdown *m_countdown = nullptr;
    AccountRequests *m_requests = nullptr;
    QString m_title;
    QString m_phone;
};
