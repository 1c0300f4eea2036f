/*
 * Drives the registration screen: it builds a RegisterView, seeds the identity and subject from a
 * cached choice, and wires the form's controls. It validates input, sends the code and
 * registration requests through AccountRequests, and routes their replies. m_status ("1" to "3")
 * and m_techangID (a 1-based subject ID as text) are shared by the picker preset, the radio
 * handlers and the registration call. On narrow windows the form follows the keyboard: listening
 * starts when the view appears and stops when it disappears. A successful registration stores the
 * user, then asks whether to complete the profile before replacing the window's root shell.
 */
#include "RegisterViewController.h"

#include "AccountSetUp.h"
#include "AccountStyle.h"
#include "RegisterView.h"
#include "VerifyCodeCountdown.h"
#include "core/app/StartupExchanges.h"
#include "core/common/CommonHelper.h"
#include "core/shell/MytabBarViewController.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "core/web/WebBrowserController.h"
#include "net/convert/MD5Encypt.h"
#include "net/session/CacheController.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/RadioButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include <QPropertyAnimation>

namespace {
// Registration and removal of the keyboard observer must use this same key.
const QString kKeyboardFrameChange = QStringLiteral("UIKeyboardWillChangeFrameNotification");
const QString kCompleteProfile = QStringLiteral("是否完善资料？");
} // namespace

RegisterViewController::RegisterViewController(QObject *login, QObject *parent)
    : PublicController(parent), m_loginController(login)
{
    m_requests = new AccountRequests(this);
    setTitle(QStringLiteral("注册"));
}

QList<RadioButton *> RegisterViewController::buttomRadioButtons() const
{
    // Empty until CreateView has made the form.
    return m_regsterV ? m_regsterV->rdb_Student()->otherButtons() : QList<RadioButton *>{};
}

void RegisterViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    AccountStyle::applyBar(this, QStringLiteral("注册"));
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(false);
    // The form takes view()'s size at this point.
    CreateView();
}

void RegisterViewController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Each time the form comes on screen (again after the agreement, say), as leaving it stops
    // listening.
    if (isNarrowWindow())
        regNotification();
}

void RegisterViewController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    if (isNarrowWindow())
        NotificationCenter::defaultCenter().removeObserver(this, kKeyboardFrameChange);
}

bool RegisterViewController::isNarrowWindow()
{
    const Window *window = Window::keyWindow();
    // Only a key window whose width fuzzy-equals Style::narrowWidth gets the keyboard handling; on
    // other widths the form stays put.
    return window && qFuzzyCompare(qreal(window->width()), Style::narrowWidth);
}

void RegisterViewController::applyStoredChoice()
{
    // Cached identities use 0 to 2, while m_status uses "1" to "3". With no cached choice the form
    // starts as a student with subject ID "5".
    const std::optional<QVariantMap> stored = CacheController::MySelectDic();
    if (!stored) {
        m_status = QStringLiteral("1");
        m_regsterV->rdb_Student()->setChecked(true);
        m_techangID = QStringLiteral("5");
        return;
    }
    m_techangID = CommonHelper::professionalNum(stored->value(QStringLiteral("professional")).toString());
    const int status = stored->value(QStringLiteral("status")).toInt();
    // A stored status outside 0 to 2 leaves m_status and the radio buttons unchanged.
    if (status == 0) {
        m_regsterV->rdb_Student()->setChecked(true);
        m_status = QStringLiteral("1");
    } else if (status == 1) {
        m_regsterV->rdb_Teacher()->setChecked(true);
        m_status = QStringLiteral("2");
    } else if (status == 2) {
        // No visible button stands for an institution.
        m_status = QStringLiteral("3");
    }
}

void RegisterViewController::CreateView()
{
    m_regsterV = new RegisterView(QRect(0, 0, view()->width(), view()->height()), view());
    m_regsterV->show();
    // This must follow the form's creation because it checks radio buttons. The subject label then
    // shows the name for the resulting m_techangID.
    applyStoredChoice();
    m_regsterV->lbl_Subject()->setText(CommonHelper::getZhuanye(m_techangID));

    const auto countdownLook = VerifyCodeCountdown::Look{12, 16, 14, QColor(), QColor()};
    m_countdown = new VerifyCodeCountdown(m_regsterV->btn_VerifyCode(), VerifyCodeCountdown::Rule::DownToZero,
                                          countdownLook, this);

    connect(m_regsterV->rdb_Student(), &Button::clicked, this, [this] { studentClick(); });
    connect(m_regsterV->rdb_Teacher(), &Button::clicked, this, [this] { teacherClick(); });
    connect(m_regsterV->btn_VerifyCode(), &Button::clicked, this, [this] { SendVerCode(); });
    connect(m_regsterV->btn_Subject(), &Button::clicked, this, [this] { ChooseSubject(); });
    connect(m_regsterV->btn_Ok(), &Button::clicked, this, [this] { okClick(); });
    connect(m_regsterV->btnCK_Checkbox(), &Button::clicked, this, [this] { ckboxClick(); });
    connect(m_regsterV->agreeTap(), &GestureRecognizer::triggered, this, [this] { ckboxClick(); });
    connect(m_regsterV->agreementTap(), &GestureRecognizer::triggered, this, [this] { readDetailClick(); });
    // Pressing return in any field ends editing on the whole view.
    for (LimitedTextField *field : m_regsterV->fields())
        connect(field, &LimitedTextField::shouldReturn, this, [this] { View::endEditing(view()); });
    // The agreement starts ticked, so OK starts enabled, matching ckboxClick's rule.
    m_regsterV->btnCK_Checkbox()->setSelected(true);
    m_regsterV->btn_Ok()->setEnabled(true);
}

void RegisterViewController::regNotification()
{
    // A back swipe given up shows the form again without its disappearance: listen once.
    NotificationCenter::defaultCenter().removeObserver(this, kKeyboardFrameChange);
    NotificationCenter::defaultCenter().addObserver(
        this, kKeyboardFrameChange, [this](const Notification &note) { keyboardWillChangeFrame(note); });
}

void RegisterViewController::keyboardWillChangeFrame(const Notification &note)
{
    if (!m_regsterV)
        return;
    const QRectF end = note.userInfo.value(QStringLiteral("frame")).toRectF();
    const QRectF begin = note.userInfo.value(QStringLiteral("beginFrame")).toRectF();
    // A rising keyboard gives a negative d, so the form moves up; the allowance shrinks the shift
    // either way. A keyboard top going from 667 to 451 gives d = -216, and the form rises 216 less
    // the allowance. Closing the keyboard moves it back down by the same amount.
    qreal d = end.y() - begin.y();
    // Only part of the keyboard's height is needed to keep the fields in sight.
    if (d < 0)
        d += Style::keyboardAllowance;
    else if (d > 0)
        d -= Style::keyboardAllowance;
    // The move is animated over the keyboard's own duration.
    const double seconds = note.userInfo.value(QStringLiteral("duration")).toDouble();
    RegisterView *form = m_regsterV;
    const QPoint to = form->pos() + QPoint(0, int(d));
    Animations::run(Animations::property(form, "pos", to, seconds));
}

// ---- identity and subject

void RegisterViewController::studentClick()
{
    m_status = QStringLiteral("1");
}

void RegisterViewController::teacherClick()
{
    m_status = QStringLiteral("2");
}

void RegisterViewController::organizationClick()
{
    m_status = QStringLiteral("3");
}

void RegisterViewController::ChooseSubject()
{
    Window *window = Window::keyWindow();
    // While m_perfessionsView is set, further taps on the subject row are ignored.
    if (!window || m_perfessionsView)
        return;
    // The dimming overlay and the picker are both added to the key window rather than to this
    // view.
    auto *overlay = new BoxView(QColor(0, 0, 0, int(255 * Style::overlayAlpha)));
    window->addOverlay(overlay);
    m_professionalBackView = overlay;
    // The picker is inset on both sides and starts one sixth of the window height down. Its
    // geometry is applied again after it is added.
    const QRect frame = QRectF(Style::pickerInset, window->height() / 6.0,
                               view()->width() - 2 * Style::pickerInset, Style::pickerHeight)
                            .toRect();
    auto *picker = new ProfessionalChoiceChoose(frame);
    window->addOverlay(picker, false);
    picker->setGeometry(frame);
    // Presetting from m_techangID marks the current subject, e.g. "5" marks the fifth button.
    picker->setSingeChose(true);
    picker->setingSelectedProfessionals(m_techangID);
    picker->setDelegate(this);
    m_perfessionsView = picker;
}

void RegisterViewController::removeSelf()
{
    // Serves as the picker's cancel answer and also runs before a confirmed choice is applied.
    if (m_professionalBackView)
        View::removeFromSuperview(m_professionalBackView);
    if (m_perfessionsView)
        View::removeFromSuperview(m_perfessionsView);
}

void RegisterViewController::backChooseData(const QStringList &data)
{
    // The picker closes even when nothing was chosen; the label and m_techangID then keep their
    // values.
    removeSelf();
    if (data.isEmpty())
        return;
    const QString name = data.first();
    m_regsterV->lbl_Subject()->setText(name);
    // The ID is the name's 1-based position in the picker's list, e.g. "美术" at index 4 gives "5".
    m_techangID = QString::number(ProfessionalChoiceChoose::dataArr().indexOf(name) + 1);
}

// ---- agreement

QUrl RegisterViewController::agreementUrl()
{
    const QVariant address =
        StartupExchanges::settings().value_or(QVariantMap()).value(QStringLiteral("Agreement"));
    // An empty QUrl when no settings were fetched or they hold no "Agreement" entry.
    return address.isNull() ? QUrl() : QUrl(address.toString());
}

void RegisterViewController::ckboxClick()
{
    Button *box = m_regsterV->btnCK_Checkbox();
    box->setSelected(!box->isSelected());
    // OK is enabled exactly when the box is ticked; the agree label's tap toggles the same box.
    m_regsterV->btn_Ok()->setEnabled(box->isSelected());
}

// ---- SMS code

void RegisterViewController::SendVerCode()
{
    const QString phone = m_regsterV->txt_PhoneNum()->text();
    // The space check runs before the length check, so "138 1234567" gets the space message.
    if (phone.contains(QLatin1Char(' '))) {
        CommonHelper::showAlertWithMsg(QStringLiteral("手机号码不能含有空格等特殊字符串"),
                                       AccountStyle::toastSeconds);
        return;
    }
    if (phone.size() != 11) {
        CommonHelper::showAlertWithMsg(QStringLiteral("手机号码只能是11位数字"), AccountStyle::toastSeconds);
        return;
    }
    // One code request at a time: a second tap while it is under way sends nothing.
    if (!m_requests->sendRegistrationCode(phone, [this](const AccountRequests::PlainResult &result) {
            m_regsterV->btn_Ok()->setEnabled(true);
            if (result.replied)
                codeReply(result.code.toInt());
            else
                requestFailed();
        }))
        return;
    // The countdown starts only once the request has actually been sent.
    m_countdown->start();
}

void RegisterViewController::timeFire()
{
    m_countdown->timeFire();
}

// ---- submitting

void RegisterViewController::alert(const QString &text)
{
    (new AlertView(QStringLiteral("系统提示"), text, QStringLiteral("确定")))->show();
}

void RegisterViewController::okClick()
{
    // Editing ends first so the texts are final. The checks stop at the first failure with an
    // alert, in the order shown.
    View::endEditing(view());
    const QString phone = m_regsterV->txt_PhoneNum()->text();
    const QString code = m_regsterV->txt_VerifyCode()->text();
    const QString password = m_regsterV->txt_Password()->text();
    if (phone.contains(QLatin1Char(' ')))
        return alert(QStringLiteral("手机号码不能有空格"));
    if (phone.isEmpty())
        return alert(QStringLiteral("请输入手机号码"));
    if (phone.size() != 11)
        return alert(QStringLiteral("手机号码长度为11位"));
    if (code.isEmpty())
        return alert(QStringLiteral("请输入验证码"));
    // Fewer than 6 characters or a blank password is refused; the field's limit caps it at 16.
    if (password.size() < 6 || CommonHelper::stringIsBlankString(password))
        return alert(QStringLiteral("密码应由6-16个字符组成，且不包含空格"));
    if (m_regsterV->txt_PasswordRepet()->text() != password)
        return alert(QStringLiteral("两次密码不一致"));
    if (!m_regsterV->btnCK_Checkbox()->isSelected())
        return alert(QStringLiteral("请仔细阅读塔墨维用户协议并勾选同意"));
    // An unreachable host stops the submission with no alert from here.
    if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        return;
    // OK stays disabled while the request runs, so a second tap cannot submit twice; the reply
    // handler enables it again.
    m_regsterV->btn_Ok()->setEnabled(false);
    m_requests->registerAccount(phone, code, password, m_status, m_techangID,
                                m_regsterV->txt_YaoQingCode()->text(),
                                [this](const AccountRequests::RecordResult &result) {
                                    m_regsterV->btn_Ok()->setEnabled(true);
                                    if (result.replied)
                                        registerReply(result.code.toInt(), result.payload);
                                    else
                                        requestFailed();
                                });
}

// ---- replies

void RegisterViewController::requestFailed()
{
    CommonHelper::showAlertWithMsg(QStringLiteral("请在网络好的环境下重试"), AccountStyle::toastSeconds);
}

void RegisterViewController::codeReply(int code)
{
    // 10000 means the code was sent. 10005 means the number is already registered, and the
    // countdown started by SendVerCode is reset.
    if (code == 10000) {
        CommonHelper::showAlertWithMsg(
            QStringLiteral("系统已发送验证码到手机号码%1上").arg(m_regsterV->txt_PhoneNum()->text()),
            AccountStyle::toastSeconds);
    } else if (code == 10005) {
        CommonHelper::showAlertWithMsg(QStringLiteral("该手机号码已被注册"), AccountStyle::toastSeconds);
        m_countdown->resetTimer();
    } else {
        CommonHelper::showAlertWithMsg(QStringLiteral("系统未发送验证码，请稍后再试"),
                                       AccountStyle::toastSeconds);
    }
}

void RegisterViewController::registerReply(int code, const QVariantMap &record)
{
    // 10000 is success, 10004 a wrong code and 10005 an already registered number; any other code
    // gets a generic failure message.
    if (code == 10000)
        registered(record);
    else if (code == 10004)
        CommonHelper::showAlertWithMsg(QStringLiteral("验证码错误"), AccountStyle::toastSeconds);
    else if (code == 10005)
        CommonHelper::showAlertWithMsg(QStringLiteral("该手机已被注册"), AccountStyle::toastSeconds);
    else
        CommonHelper::showAlertWithMsg(QStringLiteral("注册失败，请稍后再试"), AccountStyle::toastSeconds);
}

void RegisterViewController::registered(QVariantMap record)
{
    // The record is marked as signed in before it is stored. m_status is turned back into the
    // cached 0-to-2 form, e.g. "2" becomes "1".
    record.insert(QStringLiteral("islogined"), QStringLiteral("1"));
    const QString status = QString::number(m_status.toInt() - 1);
    AccountSetUp::storeSignedInUser(record, status, AccountSetUp::professionalForSubjectID(m_techangID),
                                    std::nullopt);
    alertConfirm();
}

void RegisterViewController::alertConfirm()
{
    auto *confirm = new AlertView(QStringLiteral("注册成功"), kCompleteProfile, QStringLiteral("取消"),
                                  {QStringLiteral("确定")});
    // The guarded pointer skips navigation if this controller is gone before the alert is
    // answered. Index 1 is passed on as 1, any other index as 0.
    QPointer<RegisterViewController> self(this);
    connect(confirm, &AlertView::clickedButtonAtIndex, this, [self](AlertView *alert, int index) {
        if (self && alert->message() == kCompleteProfile)
            self->toHomePageOrMyPage(index == 1 ? 1 : 0);
    });
    confirm->show();
}

void RegisterViewController::toHomePageOrMyPage(int index)
{
    CommonHelper::registerPushHubSDK(std::nullopt);
    // The window is taken before the controller is dismissed, falling back to the key window.
    Window *window = this->window() ? this->window() : Window::keyWindow();
    dismissViewController(false);

    const QString title = m_status == QLatin1String("2")   ? QStringLiteral("老师")
                          : m_status == QLatin1String("3") ? QStringLiteral("机构")
                                                           : QStringLiteral("学生");
    // Institutions land on tab 2, students and teachers on tab 3. An index of 0 then switches
    // straight on to tab 0.
    const int tab = m_status == QLatin1String("3") ? 2 : 3;
    if (!window)
        return;
    // The old root is cleared before the new shell is installed.
    window->setRootViewController(nullptr);
    if (title == QStringLiteral("学生")) {
        m_statusType = new StatusType(window);
        MytabBarViewController *shell = m_statusType->rootViewController(title);
        window->setRootViewController(shell);
        shell->changeController(tab);
        if (index == 0)
            shell->changeController(0);
        return;
    }
    // The picture shell has tabs only for students; teachers and institutions get the everyday
    // five-tab shell, on which the same tab can be chosen.
    QDTabBarController *shell = StatusType::createWindController();
    window->setRootViewController(shell);
    shell->changeController(tab);
    if (index == 0)
        shell->changeController(0);
}

void RegisterViewController::NavButtonClick(Button *sender)
{
    // Only the left bar button (kLeftTag) pops back; other tags do nothing.
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}

void RegisterViewController::readDetailClick()
{
    auto *browser = new WebBrowserController(agreementUrl());
    browser->setSourceName(QStringLiteral("塔墨维用户协议"));
    browser->setShowsLoadingBar(true);
    // Without a navigation controller the browser is never shown, so it is deleted here.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(browser, true);
    else
        delete browser;
}
