#pragma once

#include "AccountFormView.h"

class Button;
class LimitedTextField;

// The password-reset form: phone, SMS code with its button, the new password twice, on a white
// panel of four rows; "完成" below.
class FindPasswordView : public AccountFormView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal panelTop = 0.14;     // of the screen width
        static constexpr qreal panelHeight = 0.351; // of the form height
        static constexpr qreal line = 0.8;
        static constexpr qreal lineCentres[3] = {0.65, 1.0, 1.35}; // of the panel's vertical centre
        static constexpr qreal labelLeft = 15;
        static constexpr qreal labelWidth = 70;
        static constexpr qreal labelFontSize = 15;
        static constexpr qreal controlGap = 5;
        static constexpr qreal codeGap = 15;
        static constexpr qreal codeButtonWidth = 0.313; // of the form width
        static constexpr qreal codeButtonInset = 10;
        static constexpr qreal rightInset = 15;
        static constexpr qreal fontSize = 14;
        static constexpr qreal okTop = 30;
        static constexpr qreal okInset = 10;
        static constexpr qreal okHeight = 0.08; // of the form height
        static constexpr qreal okFontSize = 16;
    };

    explicit FindPasswordView(const QRect &frame, QWidget *parent = nullptr);

    LimitedTextField *txt_PhoneNum() const { return m_phone; }
    LimitedTextField *txt_VerifyCode() const { return m_code; }
    Button *btn_VerifyCode() const { return m_codeButton; }
    LimitedTextField *txt_Password() const { return m_password; }
    LimitedTextField *txt_PasswordRepet() const { return m_repeat; }
    Button *btn_Ok() const { return m_ok; }
    QList<LimitedTextField *> fields() const { return {m_phone, m_code, m_password, m_repeat}; }

private:
    void createView();
    LimitedTextField *addRow(qreal top, qreal bottom, const QString &label, int tag, int limit,
                             const QString &placeholder, qreal right);

    LimitedTextField *m_phone = nullptr;
    LimitedTextField *m_code = nullptr;
    Button *m_codeButton = nullptr;
    LimitedTextField *m_password = nullptr;
    LimitedTextField *m_repeat = nullptr;
    Button *m_ok = nullptr;
};
