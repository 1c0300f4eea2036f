#pragma once

#include "AccountFormView.h"

#include <QColor>

class Button;
class Label;
class LimitedTextField;
class TapGesture;

// The sign-in form: phone and password on a white panel, the sign-in button, the links to
// registration and password reset, and the quick sign-in of students with QQ, WeChat or Sina
// Weibo (only the buttons whose client is present are shown; Sina Weibo always is).
class LoginView : public AccountFormView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal panelTop = 0.066;   // of the screen width
        static constexpr qreal panelHeight = 0.18; // of the form height
        static constexpr qreal fieldInset = 10;
        static constexpr qreal phoneCentre = 0.65; // of the panel's vertical centre
        static constexpr qreal passwordCentre = 1.35;
        static constexpr qreal phoneHeight = 0.4; // of the panel height
        static constexpr qreal passwordHeight = 0.5;
        static constexpr qreal leftViewWidth = 40;
        static constexpr qreal glyphSize = 22;
        static constexpr qreal separator = 0.8;
        static constexpr qreal buttonGap = 0.06; // of the screen width
        static constexpr qreal buttonInset = 15;
        static constexpr qreal buttonHeight = 0.082; // of the form height
        static constexpr qreal linkInset = 30;
        static constexpr qreal linkWidth = 70;
        static constexpr qreal linkHeight = 16;
        static constexpr qreal captionWidth = 136;
        static constexpr qreal captionHeight = 20;
        static constexpr qreal quickBottom = 70; // external buttons' bottom above the form bottom
        static constexpr qreal quickSide = 36;
        static constexpr qreal quickGap = 20;
        static constexpr qreal captionGap = 0.03; // of the screen width
        static constexpr qreal lineRaise = 7;
        static constexpr qreal fontSize = 14;
    };

    // Which external buttons show (allInstalled / allInstalled2 kinds).
    enum class QuickButtons
    {
        All,           // QQ, WeChat, Sina Weibo; WeChat centred
        WeiboOnly,     // Sina Weibo centred
        QQAndWeibo,    // the pair centred
        WeChatAndWeibo // the pair centred
    };

    explicit LoginView(const QRect &frame, QWidget *parent = nullptr);

    LimitedTextField *txt_PhoneNum() const { return m_phone; }
    LimitedTextField *txt_Password() const { return m_password; }
    Button *btn_Login() const { return m_login; }
    Label *lbl_RegisterNow() const { return m_register; }
    Label *lbl_ForgetPassword() const { return m_forget; }
    Label *lbl_TiShi() const { return m_caption; }
    QWidget *lblLeftLine() const { return m_leftLine; }
    QWidget *lblRightLine() const { return m_rightLine; }
    Button *btn_QQLogin() const { return m_qq; }
    Button *btn_WeChatLogin() const { return m_weChat; }
    Button *btn_WeboLogin() const { return m_weibo; }
    TapGesture *registerTap() const { return m_registerTap; }
    TapGesture *forgetTap() const { return m_forgetTap; }

    // Decides the external buttons from the QQ and WeChat clients' presence.
    void createKuaiJieDengluButton();
    // Lays the external buttons out for one of the kinds.
    void layoutQuickButtons(QuickButtons kind);

private:
    void createView();
    LimitedTextField *makeField(int tag, int limit, const QString &placeholder, const QString &glyph,
                                const QRectF &frame, qreal leftHeight);
    Label *makeLink(const QString &text, const QRectF &frame);
    Button *makeQuickButton(const QString &picture);

    LimitedTextField *m_phone = nullptr;
    LimitedTextField *m_password = nullptr;
    Button *m_login = nullptr;
    Label *m_register = nullptr;
    Label *m_forget = nullptr;
    Label *m_caption = nullptr;
    QWidget *m_leftLine = nullptr;
    QWidget *m_rightLine = nullptr;
    Button *m_qq = nullptr;
    Button *m_weChat = nullptr;
    Button *m_weibo = nullptr;
    TapGesture *m_registerTap = nullptr;
    TapGesture *m_forgetTap = nullptr;
};
