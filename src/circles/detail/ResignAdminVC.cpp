/*
 * The screen where a circle administrator resigns: a phone field, a code field with a send-code
 * button and countdown, and a confirm button. `sendCodeClick` checks the phone text, remembers it,
 * asks for a code and starts the countdown. `okClick` sends the circle ID, the session's user, the
 * remembered phone and the typed code. Both answers come to `answered`, whose `codeStep` flag
 * chooses which message to show. Because the phone is taken from the code step, the confirm step
 * uses the number last sent for a code, not the field's current text.
 */
#include "ResignAdminVC.h"

#include "account/VerifyCodeCountdown.h"
#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CircleRequests.h"
#include "core/common/CommonHelper.h"
#include "kit/ui/MyTapGesture.h"
#include "kit/ui/Palette.h"
#include "kit/ui/UIButtonExtend.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/util/VariantText.h"

#include <QPalette>

namespace {
constexpr double kResignToast = 0.7;
// The idle grey is shared by the button's own background and the countdown's idle look, so both
// agree.
const QColor kIdle = QColor::fromRgbF(0.788f, 0.792f, 0.792f);
} // namespace

ResignAdminVC::ResignAdminVC(QObject *parent)
    : MasterWithPublicController(parent), m_requests(new CircleRequests(this))
{
}

ResignAdminVC::~ResignAdminVC() = default;

// Builds a borderless white text field in the scroll content. A 100-wide centred label serves as
// its left view.
LimitedTextField *ResignAdminVC::field(const QString &label, qreal y, qreal width, qreal rowHeight)
{
    QWidget *content = backScrollerView()->contentLayer();
    auto *edit = new LimitedTextField(0, 0, content);
    edit->setGeometry(QRectF(0, y, width, rowHeight).toRect());
    edit->setFont(Fonts::system(14));
    edit->setFrame(false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    edit->setAutoFillBackground(true);
    auto *left = new Label(label);
    left->resize(100, qRound(rowHeight));
    left->setFont(Fonts::system(15));
    left->setTextColor(Palette::textGrey);
    left->setTextAlignment(Qt::AlignCenter);
    edit->setLeftView(left);
    return edit;
}

void ResignAdminVC::viewDidLoad()
{
    MasterWithPublicController::viewDidLoad();
    SetNavStateTitle(QStringLiteral("辞去管理员"), Palette::barGrey, Qt::white, QStringLiteral("<"),
                     Palette::salmon, Qt::white, QString(), QColor(), QColor(), false);
    const qreal w = ScreenMetrics::W();
    // Rows are 40 high on screens 320 wide or narrower, and 50 otherwise.
    const qreal r = w <= 320 ? 40 : 50;
    QWidget *content = backScrollerView()->contentLayer();

    m_phone = field(QStringLiteral("手机号"), 20, w, r);
    m_phone->setPlaceholderText(QStringLiteral("请输入您的手机号码"));
    m_phone->setKeyboard(LimitedTextField::Keyboard::NumberPad);
    // The code field stops where the button's white cell starts, so its text and its clear glyph
    // stay left of "获取验证码" while the label keeps the room it reserved.
    const qreal codeTop = m_phone->geometry().bottom() + 1 + 1;
    m_code = field(QStringLiteral("验证码"), codeTop, w - Style::codeCellWidth, r);

    auto *holder = new QWidget(content);
    // The white holder fills the right `codeCellWidth` of the code row, beside the code field.
    holder->setGeometry(QRectF(w - Style::codeCellWidth, codeTop, Style::codeCellWidth, r).toRect());
    View::setBackgroundColor(holder, Qt::white);
    m_codeButton = new Button(holder);
    // The button sits inside the holder, 10 from its left and 5 from its top and bottom.
    m_codeButton->setGeometry(QRectF(10, 5, 100, r - 10).toRect());
    m_codeButton->setTitle(VerifyCodeCountdown::idleTitle());
    m_codeButton->setTitleFont(Fonts::system(12));
    m_codeButton->setCornerRadius(2);
    m_codeButton->setBackgroundColor(kIdle);
    QPixmap pressed(2, 2);
    pressed.fill(Palette::barGrey);
    m_codeButton->setBackgroundImage(pressed, Button::Highlighted);
    VerifyCodeCountdown::Look look;
    look.countingFontSize = 12;
    look.idleFontSize = 12;
    look.resetFontSize = 12;
    look.countingBackground = Palette::barGrey;
    look.idleBackground = kIdle;
    // The countdown runs the button's title and background from here on.
    m_countdown = new VerifyCodeCountdown(m_codeButton, VerifyCodeCountdown::Rule::DownToZero, look, this);
    connect(m_codeButton, &Button::clicked, this, [this] { sendCodeClick(); });

    m_ok = UIButtonExtend::buttonWithBackGroundColor();
    // Qt hides a widget when its parent changes, so the reparented confirm button needs the
    // explicit show below.
    m_ok->setParent(content);
    m_ok->setGeometry(QRectF(15, m_code->geometry().bottom() + 1 + 20, w - 30, r).toRect());
    m_ok->setTitle(QStringLiteral("确定"));
    m_ok->setCornerRadius(3);
    m_ok->show();
    connect(m_ok, &Button::clicked, this, [this] { okClick(); });

    m_hint = new Label(QStringLiteral("辞去管理员后成为艺圈普通成员"), content);
    m_hint->setGeometry(QRectF(0, m_ok->geometry().bottom() + 1 + 20, w, 20).toRect());
    m_hint->setFont(Fonts::system(13));
    m_hint->setTextColor(Palette::barGrey);
    m_hint->setTextAlignment(Qt::AlignCenter);

    // A tap beside the fields puts the keyboard away; one on a field (or the code's button cell)
    // is the field's.
    auto *tap = new MyTapGesture(backScrollerView());
    tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF at) {
        // The point is mapped from scroller to content coordinates, because the fields are placed
        // in the content layer and that layer scrolls.
        const QPoint point = at.toPoint();
        for (QWidget *edit :
             {static_cast<QWidget *>(m_phone), static_cast<QWidget *>(m_code), m_codeButton->parentWidget()})
            if (edit->geometry().contains(
                    backScrollerView()->contentLayer()->mapFrom(backScrollerView(), point)))
                return false;
        return true;
    };
    // Editing ends across the whole view, which puts away whichever field's keyboard is up.
    connect(tap, &GestureRecognizer::triggered, this, [this] { View::endEditing(view()); });
}

void ResignAdminVC::sendCodeClick()
{
    const QString phone = m_phone->text();
    // The number is remembered before the checks, so even a rejected number replaces the one the
    // confirm step will send.
    m_phoneNumber = phone;
    if (phone.contains(QLatin1Char(' '))) {
        CommonHelper::showAlertWithMsg(QStringLiteral("手机号码不能含有空格等特殊字符串"), kResignToast);
        return;
    }
    // Any text other than exactly 11 characters is turned away. A number with a space was already
    // stopped above.
    if (phone.size() != 11) {
        CommonHelper::showAlertWithMsg(QStringLiteral("手机号码只能是11位数字"), kResignToast);
        return;
    }
    m_requests->sendResignCode(
        phone, [this](const CircleRequests::ResignResult &result) { answered(result, true); });
    // The countdown starts as soon as the request goes out, whatever the answer.
    m_countdown->start();
}

void ResignAdminVC::okClick()
{
    // Confirm taps are ignored while `m_requests` reports a request under way.
    if (m_requests->underWay())
        return;
    const QString code = m_code->text();
    // Only a code containing a space is stopped here. Its length is not checked.
    if (code.contains(QLatin1Char(' '))) {
        CommonHelper::showAlertWithMsg(QStringLiteral("请输入您收到的验证码"), kResignToast);
        return;
    }
    // The server learns who resigns from the session's own user, never from the circle record.
    const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    m_requests->resignAdministration(
        m_acscm ? m_acscm->circleID.value_or(QString()) : QString(), user.value_or(QString()), m_phoneNumber,
        code, [this](const CircleRequests::ResignResult &result) { answered(result, false); });
}

void ResignAdminVC::answered(const CircleRequests::ResignResult &result, bool codeStep)
{
    // With no reply the network alert is shown, and the countdown keeps running.
    if (!result.replied) {
        CommonHelper::showAlertWithMsg(QStringLiteral("请求失败，请在良好的网络环境下重试"), 1.0);
        return;
    }
    const QString code = result.code;
    // 10004 is checked before the general success test, so a wrong code gets its own message at
    // either step.
    if (code == QLatin1String("10004")) {
        CommonHelper::showAlertWithMsg(QStringLiteral("验证码错误"), kResignToast);
        return;
    }
    // A success code with a null payload still counts as a failure.
    if (code != QLatin1String("10000") || result.payload.valueIsNull) {
        CommonHelper::showAlertWithMsg(QStringLiteral("操作失败"), kResignToast);
        return;
    }
    if (codeStep) {
        const std::optional<QVariantMap> &value = result.payload.value;
        // The code step counts as sent only when the payload map is non-empty and its "CodeIsPush"
        // reads "1".
        const bool pushed =
            value && !value->isEmpty() &&
            VariantText::text(value->value(QStringLiteral("CodeIsPush"))) == QLatin1String("1");
        CommonHelper::showAlertWithMsg(
            pushed ? QStringLiteral("短短信验证码已发送") : QStringLiteral("操作失败"), kResignToast);
        return;
    }
    CommonHelper::showAlertWithMsg(QStringLiteral("操作成功"), kResignToast);
    // The countdown is reset only after a successful resignation, and the page then returns to the
    // root of the stack.
    m_countdown->resetTimer();
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}

void ResignAdminVC::viewDidDisappear(bool animated)
{
    MasterWithPublicController::viewDidDisappear(animated);
    // A page that is gone hears no answer.
    m_requests->stop();
}

void ResignAdminVC::NavButtonClick(Button *sender)
{
    // Only the left navigation button pops the page.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
