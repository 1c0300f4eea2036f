/*
 * Builds the sign-in form once at construction, sizing most frames from the screen width and the
 * form's own height. A white panel holds the phone and password fields, split by a grey line.
 * Below the panel come the sign-in button, two red text links with tap gestures, a caption flanked
 * by two lines, and the round external sign-in buttons. The caption and lines are measured up from
 * the form's bottom so that they sit above the external buttons. Which external buttons show is
 * decided from the installed QQ and WeChat clients and can be recomputed later.
 */
#include "LoginView.h"

#include "AccountStyle.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/ScreenMetrics.h"

namespace {
QRect rounded(const QRectF &frame)
{
    // toAlignedRect returns the smallest integer rectangle that covers the float one, so
    // fractional frames grow outward instead of being cut.
    return frame.toAlignedRect();
}
} // namespace

LoginView::LoginView(const QRect &frame, QWidget *parent) : AccountFormView(AccountStyle::formGrey, parent)
{
    setGeometry(frame);
    createView();
}

LimitedTextField *LoginView::makeField(int tag, int limit, const QString &placeholder, const QString &glyph,
                                       const QRectF &frame, qreal leftHeight)
{
    // The tag and length limit go to the field: the phone field allows 11 characters and the
    // password field 16.
    auto *field = new LimitedTextField(tag, limit, this);
    field->setPlaceholderText(placeholder);
    field->setGeometry(rounded(frame));
    // The glyph label is created without a parent and placed through setLeftView, sized 40 wide by
    // the given height.
    auto *icon = new Label(glyph);
    icon->setFont(Fonts::icon(Style::glyphSize));
    icon->setTextColor(AccountStyle::glyphGrey);
    icon->setTextAlignment(Qt::AlignHCenter);
    icon->resize(int(Style::leftViewWidth), int(leftHeight));
    field->setLeftView(icon);
    return field;
}

Label *LoginView::makeLink(const QString &text, const QRectF &frame)
{
    auto *link = new Label(text, this);
    link->setFont(Fonts::system(Style::fontSize));
    link->setTextColor(AccountStyle::linkRed);
    link->setGeometry(rounded(frame));
    return link;
}

void LoginView::createView()
{
    const qreal W = ScreenMetrics::W();
    const qreal H = height();

    // With W = 375 and H = 667, the panel starts at 375 * 0.066 = 24.75 and is 667 * 0.18 = 120.06
    // high, so its centre lies at y = 84.78.
    const QRectF panel(0, W * Style::panelTop, W, H * Style::panelHeight);
    auto *panelView = new BoxView(Qt::white, this);
    panelView->setGeometry(rounded(panel));
    const qreal centre = panel.center().y();

    // The fields are placed by multiplying the panel's centre y, not its height. The phone centre
    // is 84.78 * 0.65 = 55.1 and the password centre 84.78 * 1.35 = 114.5; both lie inside the
    // panel's span from 24.75 to 144.81.
    const qreal phoneH = panel.height() * Style::phoneHeight;
    m_phone = makeField(0, 11, QStringLiteral("手机号"), QStringLiteral("U"),
                        QRectF(Style::fieldInset, centre * Style::phoneCentre - phoneH / 2,
                               W - 2 * Style::fieldInset, phoneH),
                        panel.height() * 0.5);
    m_phone->setKeyboard(LimitedTextField::Keyboard::NumberPad);

    const qreal passwordH = panel.height() * Style::passwordHeight;
    m_password = makeField(1, 16, QStringLiteral("密码"), QStringLiteral("k"),
                           QRectF(Style::fieldInset, centre * Style::passwordCentre - passwordH / 2,
                                  W - 2 * Style::fieldInset, passwordH),
                           panel.height() * 0.5);
    m_password->setSecure(true);

    auto *separator = new BoxView(AccountStyle::formGrey, this);
    // The line is centred on the panel's middle, between the two fields.
    separator->setGeometry(rounded(QRectF(0, centre - Style::separator / 2, width(), Style::separator)));

    // The button sits 0.06 * W below the panel (22.5 for W = 375), and its height is 8.2% of the
    // form height.
    const QRectF loginFrame(Style::buttonInset, panel.bottom() + W * Style::buttonGap,
                            W - 2 * Style::buttonInset, H * Style::buttonHeight);
    m_login = AccountStyle::makePictureButton(this, loginFrame, QStringLiteral("登 录"),
                                              Fonts::system(16, 1.0), QStringLiteral("按钮"));

    // Both links share one top, the same gap below the button. The register link sits 30 in from
    // the left and the reset link 30 in from the right.
    const qreal linkTop = loginFrame.bottom() + W * Style::buttonGap;
    m_register = makeLink(QStringLiteral("立即注册"),
                          QRectF(Style::linkInset, linkTop, Style::linkWidth, Style::linkHeight));
    m_forget = makeLink(QStringLiteral("忘记密码"), QRectF(width() - Style::linkInset - Style::linkWidth,
                                                           linkTop, Style::linkWidth, Style::linkHeight));
    // The gestures are attached to the labels; the controller connects to them through registerTap
    // and forgetTap.
    m_registerTap = new TapGesture(m_register);
    m_forgetTap = new TapGesture(m_forget);

    // The caption's bottom sits the 0.03 * W gap above the external buttons' top, which is itself
    // 70 + 36 above the form bottom.
    const qreal captionBottom = H - Style::quickBottom - W * Style::captionGap - Style::quickSide;
    const QRectF caption((W - Style::captionWidth) / 2, captionBottom - Style::captionHeight,
                         Style::captionWidth, Style::captionHeight);
    m_caption = new Label(QStringLiteral("学生用户快捷登录"), this);
    m_caption->setFont(Fonts::system(Style::fontSize));
    m_caption->setTextColor(AccountStyle::lightGrey);
    m_caption->setTextAlignment(Qt::AlignHCenter);
    m_caption->setGeometry(rounded(caption));

    // The lines sit 7 points higher than the caption's bottom. They run from the link inset to the
    // caption's left edge, and from the caption's right edge to the same inset on the right.
    const qreal lineBottom =
        H - Style::lineRaise - W * Style::captionGap - Style::quickBottom - Style::quickSide;
    m_leftLine = new BoxView(AccountStyle::lightGrey, this);
    m_leftLine->setGeometry(
        rounded(QRectF(Style::linkInset, lineBottom - 0.8, caption.left() - Style::linkInset, 0.8)));
    m_rightLine = new BoxView(AccountStyle::lightGrey, this);
    m_rightLine->setGeometry(
        rounded(QRectF(caption.right(), lineBottom - 1, width() - Style::linkInset - caption.right(), 1)));

    createKuaiJieDengluButton();
}

Button *LoginView::makeQuickButton(const QString &picture)
{
    auto *button = new Button(this);
    button->resize(int(Style::quickSide), int(Style::quickSide));
    // The picture is requested at 36 by 36 with scale 2, and a corner radius of half the side
    // makes the button round.
    button->setImage(ImageNamed::pixmap(picture, QSizeF(Style::quickSide, Style::quickSide), 2));
    button->setCornerRadius(Style::quickSide / 2);
    return button;
}

void LoginView::createKuaiJieDengluButton()
{
    // The buttons are made only once, so later calls only recompute which ones show and where.
    if (!m_qq) {
        m_qq = makeQuickButton(QStringLiteral("qq_1.png"));
        m_weChat = makeQuickButton(QStringLiteral("微信_1.png"));
        m_weibo = makeQuickButton(QStringLiteral("微博_1.png"));
    }
    const ShareKit &kit = Kits::share();
    const bool qq = kit.isClientInstalled(SharePlatform::QQ);
    const bool weChat = kit.isClientInstalled(SharePlatform::WeChat);
    // Sina Weibo needs no client check, so it shows in every case.
    if (qq && weChat)
        layoutQuickButtons(QuickButtons::All);
    else if (!qq && !weChat)
        layoutQuickButtons(QuickButtons::WeiboOnly);
    else if (qq)
        layoutQuickButtons(QuickButtons::QQAndWeibo);
    else
        layoutQuickButtons(QuickButtons::WeChatAndWeibo);
}

void LoginView::layoutQuickButtons(QuickButtons kind)
{
    const qreal side = Style::quickSide;
    const qreal top = height() - Style::quickBottom - side;
    const qreal mid = ScreenMetrics::W() / 2;
    // Hidden buttons still get a position, so every button is moved in each case.
    auto place = [top](Button *button, qreal x, bool shown) {
        button->move(QPointF(x, top).toPoint());
        button->setVisible(shown);
    };
    switch (kind) {
    case QuickButtons::All:
        // With mid = 187.5 for W = 375, WeChat sits at 169.5, QQ at 169.5 - 20 - 36 = 113.5, and
        // Sina Weibo at 187.5 + 18 + 20 = 225.5, all 20 points apart.
        place(m_weChat, mid - side / 2, true);
        place(m_qq, mid - side / 2 - Style::quickGap - side, true);
        place(m_weibo, mid + side / 2 + Style::quickGap, true);
        break;
    case QuickButtons::WeiboOnly:
        place(m_weibo, mid - side / 2, true);
        place(m_qq, mid - side / 2 - Style::quickGap - side, false);
        place(m_weChat, mid + side / 2 + Style::quickGap, false);
        break;
    case QuickButtons::QQAndWeibo:
        // The pair is centred on mid with a 20-point gap: QQ at 187.5 - 10 - 36 = 141.5 and Sina
        // Weibo at 197.5.
        place(m_qq, mid - Style::quickGap / 2 - side, true);
        place(m_weibo, mid + Style::quickGap / 2, true);
        place(m_weChat, mid - side / 2, false);
        break;
    case QuickButtons::WeChatAndWeibo:
        place(m_weChat, mid - Style::quickGap / 2 - side, true);
        place(m_weibo, mid + Style::quickGap / 2, true);
        place(m_qq, mid - side / 2, false);
        break;
    }
}
