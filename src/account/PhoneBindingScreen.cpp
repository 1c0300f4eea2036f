/*
 * Carries the flow shared by the two phone screens, with each subclass supplying rows, tags,
 * "SetType", colours and password checks through virtual hooks. viewDidLoad builds the form from
 * rows(), attaches a countdown to the code button and wires the two buttons to SendVerCode and
 * OkClick. Both requests pass through answered(), which ends the waiting state and drops missing
 * replies before codeReply or bindReply reads the code. A successful binding writes the phone into
 * the signed-in user's profile file and pops the screen.
 */
#include "PhoneBindingScreen.h"

#include "AccountFormView.h"
#include "AccountStyle.h"
#include "VerifyCodeCountdown.h"
#include "core/common/CommonHelper.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/WriteHelper.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

PhoneBindingScreen::PhoneBindingScreen(const QString &title, QObject *parent)
    : MasterForMyController(parent), m_title(title)
{
    m_requests = new AccountRequests(this);
    setTitle(title);
}

// Default hook: no screen-specific codes, so bindReply goes on to its generic ones.
bool PhoneBindingScreen::handleBindCode(int code)
{
    Q_UNUSED(code);
    return false;
}

void PhoneBindingScreen::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    AccountStyle::applyBar(this, m_title);
    // The form must exist before the countdown, because the countdown is handed m_codeButton,
    // which createView creates.
    createView();
    VerifyCodeCountdown::Look look;
    look.countingBackground = countingBackground();
    look.idleBackground = AccountStyle::pinkButton;
    m_countdown = new VerifyCodeCountdown(m_codeButton, VerifyCodeCountdown::Rule::DownToZero, look, this);
    connect(m_codeButton, &Button::clicked, this, [this] { SendVerCode(); });
    connect(m_completeButton, &Button::clicked, this, [this] { OkClick(); });
}

void PhoneBindingScreen::createView()
{
    m_form = new AccountFormView(QColor(Qt::transparent), view());
    m_form->setGeometry(view()->rect());
    m_form->show();
    const qreal W = view()->width();
    const qreal boxWidth = W + 2 * Style::border;
    qreal top = Style::firstTop;
    const QList<Row> table = rows();
    for (int i = 0; i < table.size(); ++i) {
        const Row &row = table.at(i);
        // Each row first moves up by its overlap, then down by rowHeight after it. On the binding
        // screen the tops are 30, 80, 130 and 180; on the change screen row 2 moves up 1, giving
        // 30, 80 and 129.
        top -= overlapAbove(i);
        auto *box = new BoxView(Qt::white, m_form);
        box->setBorder(Style::border, AccountStyle::rowBorder);
        box->setGeometry(QRectF(-Style::border, top, boxWidth, Style::rowHeight).toRect());

        auto *label = new Label(row.label, box);
        label->setFont(Fonts::system(Style::fontSize, 1.0));
        label->setTextColor(Style::label);
        label->setGeometry(QRectF(Style::labelLeft, 0, Style::labelWidth, Style::rowHeight).toRect());

        // Only the row whose tag equals codeTag() gets the 90-wide field and the code button; the
        // other rows take the box width less 97.
        const bool codeRow = row.tag == codeTag();
        auto *field = new LimitedTextField(row.tag, row.limit, box);
        field->setPlaceholderText(row.placeholder);
        field->setKeyboard(row.keyboard);
        field->setSecure(row.secure);
        field->setTextColor(AccountStyle::fieldText);
        field->setAdjustsFontSizeToFitWidth(true);
        const qreal fieldWidth = codeRow ? Style::codeFieldWidth : boxWidth - Style::fieldInset;
        field->setGeometry(
            QRectF(Style::labelLeft + Style::labelWidth, 0, fieldWidth, Style::rowHeight).toRect());
        connect(field, &LimitedTextField::shouldReturn, this, [this] { View::endEditing(view()); });
        // Fields are found later by tag through field(); a duplicate tag in rows() would replace
        // the earlier entry in the map.
        m_fields.insert(row.tag, field);

        if (codeRow) {
            // The button is two thirds of the row high and centred, about 33.3 high with its top
            // about 8.3, rounded by toRect, and it ends 10 before the box's right edge.
            const qreal height = Style::rowHeight * 2 / 3;
            m_codeButton = new Button(box);
            m_codeButton->setGeometry(QRectF(boxWidth - Style::codeButtonRight - Style::codeButtonWidth,
                                             (Style::rowHeight - height) / 2, Style::codeButtonWidth, height)
                                          .toRect());
            m_codeButton->setTitle(VerifyCodeCountdown::idleTitle());
            m_codeButton->setTitleColor(Qt::white);
            m_codeButton->setTitleFont(Fonts::system(Style::fontSize));
            m_codeButton->setBackgroundColor(AccountStyle::pinkButton);
            m_codeButton->setCornerRadius(Style::radius);
        }
        top += Style::rowHeight;
    }
    m_completeButton = new Button(m_form);
    m_completeButton->setGeometry(
        QRectF(Style::okInset, top + Style::okGap, W - 2 * Style::okInset, Style::okHeight).toRect());
    m_completeButton->setTitle(QStringLiteral("完成"));
    m_completeButton->setTitleColor(Qt::white);
    m_completeButton->setBackgroundColor(AccountStyle::pinkButton);
    m_completeButton->setCornerRadius(Style::radius);
}

void PhoneBindingScreen::alert(const QString &text)
{
    (new AlertView(QStringLiteral("提示"), text, QStringLiteral("确定")))->show();
}

void PhoneBindingScreen::refuse(LimitedTextField *field, const QString &text)
{
    if (field)
        field->setFocus();
    alert(text);
}

bool PhoneBindingScreen::VerPhoneNum()
{
    // Checks in order: empty, contains a space, length other than 11. Only the first failing one
    // is shown.
    const QString phone = mobilePhoneNumberText()->text();
    if (phone.isEmpty())
        alert(QStringLiteral("请输入手机号码"));
    else if (phone.contains(QLatin1Char(' ')))
        alert(QStringLiteral("手机号码不能含有空格等特殊字符串"));
    else if (phone.size() != 11)
        alert(QStringLiteral("手机号码只能为11位数字"));
    else
        return true;
    return false;
}

void PhoneBindingScreen::SendVerCode()
{
    // Stops before any request when the phone check fails or the host check reports unreachable;
    // both show their own message.
    if (!VerPhoneNum() || CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    // One code request at a time: a second tap while it is under way sends nothing.
    if (!m_requests->sendRegistrationCode(mobilePhoneNumberText()->text(),
                                          [this](const AccountRequests::PlainResult &result) {
                                              if (answered(result))
                                                  codeReply(result.code.toInt());
                                          }))
        return;
    // The countdown and the waiting state start only once a request was actually sent.
    m_countdown->start();
    hiddenActivity(false);
}

void PhoneBindingScreen::timeFire()
{
    m_countdown->timeFire();
}

void PhoneBindingScreen::resetTimer()
{
    m_countdown->resetTimer();
}

void PhoneBindingScreen::OkClick()
{
    if (!VerPhoneNum())
        return;
    // The code must be exactly 6 characters, the same as the code row's limit in both subclasses.
    if (verificationCodeText()->text().size() != 6) {
        refuse(verificationCodeText(), QStringLiteral("验证码未输入完整"));
        return;
    }
    // verifyPasswords runs after the code check and reachability last, so a form error is shown
    // before any network message.
    if (!verifyPasswords() || CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    hiddenActivity(false);
    // Kept so storePhone writes the number that was sent, even if the field is edited while the
    // request is out.
    m_phone = mobilePhoneNumberText()->text();
    m_requests->bindPhoneOrChangePhoneWithPhone(m_phone, verificationCodeText()->text(), passwordToSend(),
                                                setType(),
                                                [this](const AccountRequests::PlainResult &result) {
                                                    if (answered(result))
                                                        bindReply(result.code.toInt());
                                                });
}

bool PhoneBindingScreen::answered(const AccountRequests::PlainResult &result)
{
    // Both callbacks call this first, so the waiting state ends on any reply. A missing reply gets
    // a toast and false, so no code is read.
    hiddenActivity(true);
    m_completeButton->setEnabled(true);
    if (!result.replied)
        CommonHelper::showAlertWithMsg(QStringLiteral("操作失败，请稍后再试"), AccountStyle::toastSeconds);
    return result.replied;
}

void PhoneBindingScreen::codeReply(int code)
{
    // 10005 also resets the countdown that SendVerCode started.
    if (code == 10005) {
        CommonHelper::showAlertWithMsg(QStringLiteral("该手机号码已被注册"), AccountStyle::toastSeconds);
        resetTimer();
    } else if (code == 10000) {
        alert(QStringLiteral("系统已发送验证码"));
    } else {
        alert(QStringLiteral("系统未发送验证码，请稍后再试"));
    }
}

void PhoneBindingScreen::bindReply(int code)
{
    // On success the phone is stored and the screen pops without animation while the alert shows.
    if (code == 10000) {
        alert(QStringLiteral("恭喜你绑定成功，下次登录可以直接用手机号码和密码登录"));
        storePhone();
        View::endEditing(view());
        if (NavigationController *nav = navigationController())
            nav->popViewController(false);
        return;
    }
    // The subclass hook has first say on non-success codes; codes that neither it nor the two
    // below handle show no message.
    if (handleBindCode(code))
        return;
    if (code == 10004)
        alert(QStringLiteral("验证码错误"));
    else if (code == 10005)
        alert(QStringLiteral("绑定失败，该手机已被注册或已经被其他账号绑定"));
}

void PhoneBindingScreen::storePhone()
{
    // Needs both a signed-in user ID and its profile path; if either is missing nothing is
    // written. When the profile read returns nothing, an empty map is used, so only "Phone" would
    // be written.
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
    const std::optional<QString> path = userId ? WriteHelper::profileFilePath(*userId) : std::nullopt;
    if (!path)
        return;
    QVariantMap profile = WriteHelper::getUserInfosFromFileWithUserID().value_or(QVariantMap());
    profile.insert(QStringLiteral("Phone"), m_phone);
    // The profile carries the sign-in's unique text: it stays readable by its owner only.
    PlistIO::write(*path, profile, true);
}

void PhoneBindingScreen::NavButtonClick(Button *sender)
{
    // Only kLeftTag pops, animated; other buttons and a null sender are ignored.
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}
